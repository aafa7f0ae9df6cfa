/*
 * Tests checkWorkflows, one pass of the workflow check, against a real workflow table and a
 * starter that records command lines instead of running them. The fixture hands the check three
 * lists (start, stop, wipe), which it fills from the table at its start, and a walk context whose
 * message callback records "messages" in events. The tests cover the order of stops, removals and
 * starts, message handling before each start, the quoting and skipping of identifiers, a request
 * written during a start surviving, and a failing start or failing record ending the check with
 * the remaining requests kept.
 */
#include "supervisor/check/workflowCheck.h"

#include "workflow_store/sqlite/ESQLite3.h"

#include "tests/support/productConstants.h"
#include "tests/supervisor/recordingStarter.h"
#include "tests/workflow_store/workflowTableFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using testsupport::Row;
using testsupport::Value;

// The path is quoted because it holds a blank; line() appends identifiers after it.
const std::u16string program = u"\"C:\\Program Files\\Pellorin\\" + product::u16(product::processingImage) + u"\"";

class WorkflowCheck : public WorkflowTable {
protected:
    // One check as the main window runs it: refill, stops, removals, starts.
    void check() { checkWorkflows(start, stop, wipe, walkContext()); }

    WalkContext walkContext()
    {
        // The message callback lets tests see when the check handles messages relative to each
        // start.
        return {client(), starter, program, [this] { events.push_back(u"messages"); }};
    }

    std::u16string line(const std::u16string& id, const std::u16string& switchText)
    {
        // switchText brings its own leading blank, as in " /start"; callers pass the identifier
        // already quoted wherever the command line needs quotes.
        return program + u" " + id + switchText;
    }

    // configID and state of every row, in row order.
    std::vector<Row> states()
    {
        return raw().rows("SELECT configID, state FROM workflows ORDER BY id");
    }

    RecordingStarter starter;
    StringList start, stop, wipe;
    std::vector<std::u16string> events;
};

TEST_F(WorkflowCheck, StopsThenRemovesThenStartsAndRecordsEachOutcome)
{
    insertRows({{"start-1", "TRUE", "WF_STATE_START"},
                {"wipe-1", "TRUE", "WF_STATE_DELETED"},
                {"stop-1", "TRUE", "WF_STATE_STOP"},
                {"idle", "TRUE", "WF_STATE_STARTED"},
                {"start-2", "FALSE", "WF_STATE_START"}});

    check();

    // Stops come first, then removals (also run with /stop), then starts. The inactive start-2 is
    // started as well, so isActive does not hold back a start here.
    EXPECT_EQ(starter.started, (std::vector<std::u16string>{line(u"stop-1", u" /stop"), line(u"wipe-1", u" /stop"),
                                                            line(u"start-1", u" /start"),
                                                            line(u"start-2", u" /start")}));
    // The removed row is gone from the table, while the stopped and started rows record their new
    // states.
    EXPECT_EQ(states(), (std::vector<Row>{{"start-1", "WF_STATE_STARTED"},
                                          {"stop-1", "WF_STATE_STOPPED"},
                                          {"idle", "WF_STATE_STARTED"},
                                          {"start-2", "WF_STATE_STARTED"}}));
}

TEST_F(WorkflowCheck, ACheckWithNothingToDoStartsNothingAndHandlesNoMessage)
{
    insertRows({{"a", "TRUE", "WF_STATE_STARTED"}, {"b", "FALSE", "WF_STATE_STOPPED"}});
    const auto before = snapshot();

    check();

    EXPECT_TRUE(starter.started.empty());
    EXPECT_TRUE(events.empty());
    // snapshot covers the whole table, so this shows that a check with nothing to do writes
    // nothing.
    EXPECT_EQ(snapshot(), before);
}

TEST_F(WorkflowCheck, MessagesAreHandledBeforeEveryStart)
{
    insertRows({{"a", "TRUE", "WF_STATE_START"}, {"b", "TRUE", "WF_STATE_START"}});
    starter.onStart = [this](const std::u16string&) { events.push_back(u"start"); };

    check();

    // Messages are handled once before each start, not once for the whole check.
    EXPECT_EQ(events, (std::vector<std::u16string>{u"messages", u"start", u"messages", u"start"}));
}

TEST_F(WorkflowCheck, IdentifiersGoOnTheCommandLineQuotedOnlyWhenTheyHoldABlank)
{
    insertRows({{"with blank", "TRUE", "WF_STATE_START"},
                {"C:\\configs\\", "TRUE", "WF_STATE_START"},
                {"shared", "TRUE", "WF_STATE_START"},
                {"shared", "FALSE", "WF_STATE_START"}});

    check();

    // Only "with blank" is quoted. The trailing backslash without a blank goes through as is, and
    // the two "shared" rows each start once.
    EXPECT_EQ(starter.started, (std::vector<std::u16string>{line(u"\"with blank\"", u" /start"),
                                                            line(u"C:\\configs\\", u" /start"),
                                                            line(u"shared", u" /start"),
                                                            line(u"shared", u" /start")}));
    // The store finds each row again by the identifier as it is, unquoted.
    for (const Row& row : states())
        EXPECT_EQ(row[1], Value("WF_STATE_STARTED")) << *row[0];
}

TEST_F(WorkflowCheck, IdentifiersThatCannotGoOnACommandLineAreLeftAlone)
{
    // A double quote, a tab, or a last backslash inside the quotes would
    // change the processing program's arguments; an empty identifier (also
    // what a NULL configID reads as) would put none there and be started
    // again at every check.
    insertRows({{"say \"hi\"", "TRUE", "WF_STATE_START"},
                {"", "TRUE", "WF_STATE_STOP"},
                {std::nullopt, "TRUE", "WF_STATE_DELETED"},
                {"tab\there", "TRUE", "WF_STATE_START"},
                {"line\nbreak", "TRUE", "WF_STATE_STOP"},
                {"C:\\my configs\\", "TRUE", "WF_STATE_START"},
                {"after", "TRUE", "WF_STATE_START"}});
    const auto rowsBefore = states();

    // A second check shows whether a skipped row would be tried again; a retried row would appear
    // as a repeated start.
    check();
    check();

    EXPECT_EQ(starter.started,
              (std::vector<std::u16string>{line(u"after", u" /start")}));
    auto expected = rowsBefore;
    // Only "after", at index 6, changes. The skipped rows keep their states, including the deleted
    // row whose configID is NULL.
    expected[6][1] = "WF_STATE_STARTED";
    EXPECT_EQ(states(), expected);
}

TEST_F(WorkflowCheck, ARequestWrittenWhileTheProgramStartsIsNotOverwritten)
{
    insertRows({{"busy", "TRUE", "WF_STATE_START"}, {"calm", "TRUE", "WF_STATE_START"}});
    // The hook writes a stop request into the table while the start is under way, before the check
    // records "busy" as started.
    starter.onStart = [this](const std::u16string& commandLine) {
        if (commandLine == line(u"busy", u" /start"))
            raw().exec("UPDATE workflows SET state = 'WF_STATE_STOP' WHERE configID = 'busy'");
    };

    check();

    // The stop written during the start outlives the check's record of that start, while "calm" is
    // recorded as usual.
    EXPECT_EQ(states(), (std::vector<Row>{{"busy", "WF_STATE_STOP"}, {"calm", "WF_STATE_STARTED"}}));
    // The next check acts on the stop that would otherwise have been lost.
    starter.onStart = nullptr;
    check();
    EXPECT_EQ(starter.started.back(), line(u"busy", u" /stop"));
    EXPECT_EQ(states()[0][1], Value("WF_STATE_STOPPED"));
}

TEST_F(WorkflowCheck, TheListsAreFilledOnceAtTheStartOfTheCheck)
{
    // The stop walk records "b" stopped; the start walk still starts it, as
    // its list says.
    insertRows({{"b", "TRUE", "WF_STATE_STOP"}, {"b", "TRUE", "WF_STATE_START"}});

    check();

    EXPECT_EQ(starter.started,
              (std::vector<std::u16string>{line(u"b", u" /stop"), line(u"b", u" /start")}));
    // Each row is recorded on its own, although both share the identifier "b".
    EXPECT_EQ(states(), (std::vector<Row>{{"b", "WF_STATE_STOPPED"}, {"b", "WF_STATE_STARTED"}}));
}

TEST_F(WorkflowCheck, AProgramThatCannotStartEndsTheCheckAndKeepsTheRequests)
{
    insertRows({{"stop-1", "TRUE", "WF_STATE_STOP"},
                {"stop-2", "TRUE", "WF_STATE_STOP"},
                {"stop-3", "TRUE", "WF_STATE_STOP"},
                {"start-1", "TRUE", "WF_STATE_START"}});
    starter.onStart = [](const std::u16string& commandLine) {
        if (commandLine.find(u"stop-2") != std::u16string::npos)
            throw std::runtime_error("cannot start");
    };

    EXPECT_THROW(check(), std::runtime_error);

    // stop-1 was recorded before stop-2 failed. stop-3 and the start request are left in place for
    // a later check.
    EXPECT_EQ(states(), (std::vector<Row>{{"stop-1", "WF_STATE_STOPPED"},
                                          {"stop-2", "WF_STATE_STOP"},
                                          {"stop-3", "WF_STATE_STOP"},
                                          {"start-1", "WF_STATE_START"}}));
}

TEST_F(WorkflowCheck, AFailedRecordLeavesTheProgramStartedAndTheRequestInPlace)
{
    insertRows({{"a", "TRUE", "WF_STATE_START"}, {"b", "TRUE", "WF_STATE_START"}});
    // The lists read as usual; only the record of a new state fails.
    raw().exec("CREATE TRIGGER refuseRecords BEFORE UPDATE ON workflows BEGIN SELECT RAISE(ABORT, 'refused'); END");

    try {
        check();
        ADD_FAILURE() << "the failed record raised nothing";
    } catch (const ESQLite3& error) {
        // 19 is SQLite's constraint error code, followed by the message given to RAISE.
        EXPECT_EQ(error.Message(), u"SQLite Error 19 - refused");
    }

    // "a" was started before its record failed, and the start of "b" was never tried.
    EXPECT_EQ(starter.started, std::vector<std::u16string>{line(u"a", u" /start")});
    EXPECT_EQ(states(), (std::vector<Row>{{"a", "WF_STATE_START"}, {"b", "WF_STATE_START"}}));
}

TEST(ProcessingCommandLine, JoinsPathIdentifierAndSwitchWithOneBlankEach)
{
    struct Case {
        std::u16string program, id, switchText, expected;
    } cases[] = {
        {u"C:\\P\\" + product::u16(product::processingImage), u"wf1", u" /start",
         u"C:\\P\\" + product::u16(product::processingImage) + u" wf1 /start"},
        {u"\"C:\\P Q\\p.exe\"", u"wf 1", u" /stop", u"\"C:\\P Q\\p.exe\" \"wf 1\" /stop"},
        {u"p.exe", u" ", u" /stop", u"p.exe \" \" /stop"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(processingCommandLine(c.program, c.id, c.switchText), c.expected);
}

} // namespace
