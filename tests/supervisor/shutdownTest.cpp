/*
 * Tests shutDownProduct against a real workflow table and a starter that records command lines and
 * their times. Each test fills rows, runs the shutdown, then compares the recorded command lines,
 * their timing and the stored states. Active rows are stopped in row order whatever their state,
 * and a forced task kill of the main application comes last. Without a store, only the kill runs,
 * and only after a pause. A stop that throws ends the shutdown: earlier rows are recorded stopped,
 * later ones stay untouched, and the kill never runs.
 */
#include "supervisor/check/shutdown.h"

#include "tests/support/productConstants.h"
#include "tests/supervisor/recordingStarter.h"
#include "tests/workflow_store/workflowTableFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

namespace {

using namespace std::chrono_literals;
using testsupport::Row;

// The path holds no blank, so it goes onto each command line unquoted.
const std::u16string program = u"C:\\Pellorin\\" + product::u16(product::processingImage);

class Shutdown : public WorkflowTable {
protected:
    // Gives configID and state for each row in insertion order, so expectations can be written row
    // by row.
    std::vector<Row> states() { return raw().rows("SELECT configID, state FROM workflows ORDER BY id"); }
    RecordingStarter starter;
};

TEST_F(Shutdown, StopsEveryActiveWorkflowWhateverItsStateThenEndsTheMainApplication)
{
    // Each row gives configID, isActive and state. The inactive row, the identifier with a double
    // quote and the empty identifier are the ones expected to be left alone.
    insertRows({{"running", "TRUE", "WF_STATE_STARTED"},
                {"asked to start", "TRUE", "WF_STATE_START"},
                {"inactive", "FALSE", "WF_STATE_STARTED"},
                {"shared", "TRUE", "WF_STATE_STOPPED"},
                {"shared", "TRUE", "WF_STATE_NEW"},
                {"quote\"d", "TRUE", "WF_STATE_STARTED"},
                {"", "TRUE", "WF_STATE_STARTED"}});

    shutDownProduct(&client(), starter, program);

    // Each of the two "shared" rows gets its own stop, and the task kill follows all the stops.
    EXPECT_EQ(starter.started, (std::vector<std::u16string>{
                                   program + u" running /stop",
                                   program + u" \"asked to start\" /stop",
                                   program + u" shared /stop",
                                   program + u" shared /stop",
                                   u"taskkill /F /IM quillmerePellorin.exe",
                               }));
    // The rows that were stopped record WF_STATE_STOPPED, whatever state they held before; the
    // skipped rows keep theirs.
    EXPECT_EQ(states(), (std::vector<Row>{{"running", "WF_STATE_STOPPED"},
                                          {"asked to start", "WF_STATE_STOPPED"},
                                          {"inactive", "WF_STATE_STARTED"},
                                          {"shared", "WF_STATE_STOPPED"},
                                          {"shared", "WF_STATE_STOPPED"},
                                          {"quote\"d", "WF_STATE_STARTED"},
                                          {"", "WF_STATE_STARTED"}}));
    // The stopped programs get a moment before the main application goes.
    EXPECT_GE(starter.startedAt[4] - starter.startedAt[3], 100ms);
}

TEST_F(Shutdown, WithoutAStoreOnlyTheMainApplicationIsEnded)
{
    const auto begun = std::chrono::steady_clock::now();
    shutDownProduct(nullptr, starter, program);
    EXPECT_EQ(starter.started, std::vector<std::u16string>{u"taskkill /F /IM quillmerePellorin.exe"});
    // Even with nothing to stop, the kill waits at least 100 ms after the call.
    EXPECT_GE(starter.startedAt[0] - begun, 100ms);
}

TEST_F(Shutdown, AStopThatCannotStartEndsTheShutdownBeforeTheTaskKill)
{
    insertRows({{"a", "TRUE", "WF_STATE_STARTED"}, {"b", "TRUE", "WF_STATE_STARTED"}, {"c", "TRUE", "WF_STATE_STARTED"}});
    starter.onStart = [](const std::u16string& commandLine) {
        if (commandLine == program + u" b /stop")
            throw std::runtime_error("cannot start");
    };

    EXPECT_THROW(shutDownProduct(&client(), starter, program), std::runtime_error);

    // The refused stop for "b" is not among the recorded starts, and no task kill follows it.
    EXPECT_EQ(starter.started, std::vector<std::u16string>{program + u" a /stop"});
    // The record for "a" was written before the stop for "b" was tried; "c" is never reached.
    EXPECT_EQ(states(), (std::vector<Row>{{"a", "WF_STATE_STOPPED"}, {"b", "WF_STATE_STARTED"}, {"c", "WF_STATE_STARTED"}}));
}

} // namespace
