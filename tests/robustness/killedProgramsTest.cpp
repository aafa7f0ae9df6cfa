// Programs that die at the worst moment. The processing program killed before
// it is ready for input: the tray program's start of it returns, the outcome
// is recorded once, and the checks go on. The tray program itself killed in
// the middle of a check and started again: the registry holds what was
// requested, and the new start handles every pending request as the start-up
// defines it: an active workflow is started whatever it had requested, an
// inactive one keeps its request and has it carried out.
#include "tests/robustness/longRun.h"
#include "tests/robustness/robustnessFixture.h"

#include "tests/e2e/support/otherWindows.h"
#include "tests/e2e/support/waitUntil.h"

#include <gtest/gtest.h>

namespace robustness {
namespace {

const e2e::DbText start = L"WF_STATE_START";
const e2e::DbText stop = L"WF_STATE_STOP";
const e2e::DbText removal = L"WF_STATE_DELETED";
const e2e::DbText started = L"WF_STATE_STARTED";
const e2e::DbText stopped = L"WF_STATE_STOPPED";
const std::optional<e2e::DbText> gone = std::nullopt;

class RobustnessKilledPrograms : public RobustnessTest {};

TEST_F(RobustnessKilledPrograms, AProcessingProgramKilledBeforeItIsReadyIsRecordedOnceAndChecksGoOn)
{
    e2e::WorkflowsDb db = createRegistry();
    const std::wstring dies = L"dies while starting";
    const std::wstring next = L"asked next";
    const std::wstring bystander = L"bystander";
    const std::int64_t diesRow = db.insert({.configID = dies, .isActive = L"FALSE", .state = stopped});
    const std::int64_t nextRow = db.insert({.configID = next, .isActive = L"FALSE", .state = stopped});
    db.insert({.configID = bystander, .isActive = L"FALSE", .status = L"WF_STATUS_IDLE", .state = started});
    const e2e::ChildProcess tray = startPollingHelper();

    const int rounds = shortOrLong(1, 5);
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        installNeverIdleProgram();
        db.setState(diesRow, start);
        const DWORD starting = waitForRun(dies, L"/start", round);
        ASSERT_NE(starting, 0u) << "the processing program was not started";
        // The outcome is recorded only once the program is ready, and it never will be.
        EXPECT_EQ(stateOf(db, dies), start);
        kill(starting);
        EXPECT_TRUE(waitForState(db, dies, started));

        installStandIn();
        const e2e::DbText asked = round % 2 == 0 ? start : stop;
        db.setState(nextRow, asked);
        EXPECT_TRUE(waitForState(db, next, asked == start ? started : stopped));
    }

    ProgramRuns expected{{{dies, L"/start"}, rounds}, {{next, L"/start"}, (rounds + 1) / 2}};
    if (rounds > 1)
        expected[{next, L"/stop"}] = rounds / 2;
    EXPECT_EQ(processingRuns(), expected);
    const auto rows = db.rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].status, L"WF_STATUS_IDLE");
    EXPECT_EQ(rows[2].state, started);
    EXPECT_TRUE(tray.running());
    EXPECT_EQ(shownMessages(tray.id()), L"");
}

// One row of the registry at the moment the tray program is killed, and what
// the started-again tray program must make of it.
struct PendingCase {
    const wchar_t* id;
    const wchar_t* isActive;
    e2e::DbText before;                    // its state while the first tray program runs
    std::optional<e2e::DbText> requested;  // written just before the kill
    std::optional<e2e::DbText> after;      // once the new tray program has handled it
    const wchar_t* switchText;             // its one run after the restart, if any
};

const std::vector<PendingCase> pendingCases{
    // Listed first among the stops: the killed check hangs on this one.
    {L"stop hangs", L"FALSE", started, stop, stopped, L"/stop"},
    {L"active asks stop", L"TRUE", started, stop, started, L"/start"},
    {L"active asks removal", L"TRUE", started, removal, started, L"/start"},
    {L"active asks start", L"TRUE", stopped, start, started, L"/start"},
    {L"active asks nothing", L"TRUE", started, std::nullopt, started, L"/start"},
    {L"inactive asks stop", L"FALSE", started, stop, stopped, L"/stop"},
    {L"inactive asks removal", L"FALSE", stopped, removal, gone, L"/stop"},
    {L"inactive asks start", L"FALSE", stopped, start, started, L"/start"},
    {L"inactive asks nothing", L"FALSE", stopped, std::nullopt, stopped, nullptr},
};

TEST_F(RobustnessKilledPrograms, ATrayProgramKilledInTheMiddleOfACheckHandlesEveryRequestWhenStartedAgain)
{
    e2e::WorkflowsDb db = createRegistry();
    const std::wstring holds = L"holds the check";
    const std::int64_t holdsRow =
        db.insert({.configID = holds, .isActive = L"FALSE", .status = L"WF_STATUS_IDLE", .state = stopped});
    e2e::ChildProcess tray = startPollingHelper();

    const int rounds = shortOrLong(1, 4);
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::wstring suffix = L" #" + std::to_wstring(round);
        std::vector<std::pair<std::int64_t, e2e::DbText>> requests;
        for (const PendingCase& row : pendingCases) {
            const std::int64_t id = db.insert({.configID = row.id + suffix, .isActive = row.isActive,
                                               .status = L"WF_STATUS_IDLE", .state = row.before});
            if (row.requested)
                requests.emplace_back(id, *row.requested);
        }

        // The requests are written while a check waits for a start of its
        // own, its lists read before: all of them go to the next check,
        // which hangs on its first stop. Written while a check reads its
        // lists, some could be carried out by that check, before the hang.
        ASSERT_TRUE(waitForNoProgramBesides(tray.id()));
        installNeverIdleProgram();
        db.setState(holdsRow, start);
        const DWORD holding = waitForRun(holds, L"/start", round);
        ASSERT_NE(holding, 0u) << "no check started the processing program";
        db.setStates(requests);
        kill(holding);
        const DWORD hanging = waitForRun(L"stop hangs" + suffix, L"/stop", 0);
        ASSERT_NE(hanging, 0u) << "the check did not start the processing program";
        tray.terminate();
        kill(hanging);

        // Killed before it could record anything: every request is still there.
        for (const PendingCase& row : pendingCases)
            EXPECT_EQ(stateOf(db, row.id + suffix), row.requested.value_or(row.before)) << row.id;

        installStandIn();
        const ProgramRuns before = processingRuns();
        tray = startPollingHelper();
        ExpectedStates outcomes;
        ProgramRuns expected;
        for (const PendingCase& row : pendingCases) {
            outcomes[row.id + suffix] = row.after;
            if (row.switchText)
                expected[{row.id + suffix, row.switchText}] = 1;
        }
        EXPECT_EQ(waitForStates(db, outcomes), std::vector<std::wstring>{}) << "these rows lack their outcome";
        // Rows of earlier rounds that are active are started again at every start.
        ProgramRuns thisRound = runsBetween(before, processingRuns());
        std::erase_if(thisRound, [&](const auto& run) { return !run.first.first.ends_with(suffix); });
        EXPECT_EQ(thisRound, expected);
    }

    // The start-up marks the active rows' status too; nothing else changes a status.
    for (const e2e::WorkflowRow& row : db.rows())
        EXPECT_EQ(row.status, row.isActive == L"TRUE" ? L"WF_STATUS_STARTING" : L"WF_STATUS_IDLE") << *row.configID;
    EXPECT_EQ(shownMessages(tray.id()), L"");
}

} // namespace
} // namespace robustness
