// Another program holds the registry locked for 10 seconds while the tray
// program is in the middle of a check: the tray program waits for it instead
// of failing, loses none of its own records and none of the requests written
// under the lock, shows no error, and goes on checking afterwards.
#include "tests/robustness/longRun.h"
#include "tests/robustness/registryLock.h"
#include "tests/robustness/robustnessFixture.h"

#include "tests/e2e/support/otherWindows.h"
#include "tests/e2e/support/waitUntil.h"

#include <gtest/gtest.h>

namespace robustness {
namespace {

using namespace std::chrono_literals;

// Starts enough programs in one check for the lock to land inside it.
constexpr int batchSize = 20;
constexpr auto lockHeld = 10s;

std::wstring batchId(int n)
{
    return L"locked " + std::to_wstring(n);
}

class RobustnessLockedRegistry : public RobustnessTest {};

TEST_F(RobustnessLockedRegistry, ALockHeldForTenSecondsInTheMiddleOfACheckLosesNothing)
{
    e2e::WorkflowsDb db = createRegistry();
    std::vector<std::pair<std::int64_t, e2e::DbText>> startBatch;
    for (int n = 0; n < batchSize; ++n) {
        const std::int64_t row =
            db.insert({.configID = batchId(n), .isActive = L"FALSE", .state = L"WF_STATE_STOPPED"});
        startBatch.emplace_back(row, L"WF_STATE_START");
    }
    // Asked to stop and start by turns, each time under the lock.
    const std::wstring underLock = L"requested under the lock";
    db.insert({.configID = underLock, .isActive = L"FALSE", .state = L"WF_STATE_STARTED"});
    const e2e::ChildProcess tray = startPollingHelper();
    const auto batchStarts = [this] {
        const ProgramRuns runs = processingRuns();
        int starts = 0;
        for (int n = 0; n < batchSize; ++n)
            if (const auto found = runs.find({batchId(n), L"/start"}); found != runs.end())
                starts += found->second;
        return starts;
    };

    const int rounds = shortOrLong(1, 6);
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // One transaction: a single check lists the whole batch.
        db.setStates(startBatch);
        const bool stopThisRound = round % 2 == 0;

        // The first program of the batch has started: the check is under way.
        ASSERT_TRUE(e2e::waitUntil([&] { return batchStarts() > round * batchSize; }));
        {
            RegistryLock lock(e2e::workflowsDbPath());
            ASSERT_GT(lock.rowsInState(L"WF_STATE_START"), 0) << "the check was over before the lock was taken";
            lock.setState(underLock, stopThisRound ? L"WF_STATE_STOP" : L"WF_STATE_START");
            // The whole time the lock is held, the tray program shows nothing.
            EXPECT_FALSE(e2e::waitUntil([&] { return !e2e::messageBoxesOf(tray.id()).empty(); }, lockHeld, 100ms));
            lock.release();
        }

        ExpectedStates outcomes{{underLock, stopThisRound ? L"WF_STATE_STOPPED" : L"WF_STATE_STARTED"}};
        for (int n = 0; n < batchSize; ++n)
            outcomes[batchId(n)] = L"WF_STATE_STARTED";
        EXPECT_EQ(waitForStates(db, outcomes), std::vector<std::wstring>{}) << "these rows lack their outcome";
    }

    ProgramRuns expected;
    for (int n = 0; n < batchSize; ++n)
        expected[{batchId(n), L"/start"}] = rounds;
    expected[{underLock, L"/stop"}] = (rounds + 1) / 2;
    if (rounds > 1)
        expected[{underLock, L"/start"}] = rounds / 2;
    EXPECT_EQ(processingRuns(), expected);
    EXPECT_TRUE(tray.running());
    EXPECT_EQ(shownMessages(tray.id()), L"");
}

} // namespace
} // namespace robustness
