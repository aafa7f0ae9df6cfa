// Another program keeps requesting starts, stops and removals while the tray
// program runs its checks: every request must be carried out exactly once,
// none lost and none doubled, whatever the interleaving of the two programs'
// statements on the shared registry.
#include "tests/robustness/longRun.h"
#include "tests/robustness/robustnessFixture.h"
#include "tests/robustness/writerLog.h"

#include "tests/e2e/support/hostPath.h"
#include "tests/e2e/support/otherWindows.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace robustness {
namespace {

using namespace std::chrono_literals;

class RobustnessConcurrentWriter : public RobustnessTest {
protected:
    // What the writer asked for, as the processing program's runs it must cause.
    ProgramRuns requestedRuns(const std::filesystem::path& writerLog)
    {
        std::ifstream file(writerLog, std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        const auto requests = parseWriterLog(bytes.str());
        EXPECT_TRUE(requests) << "the writer's log is torn";
        ProgramRuns runs;
        for (const LoggedRequest& logged : requests.value_or(std::vector<LoggedRequest>{})) {
            // A removal stops the workflow's program before its row goes.
            const std::wstring switchText = logged.request == Request::start ? L"/start" : L"/stop";
            ++runs[{std::wstring(logged.id.begin(), logged.id.end()), switchText}];
        }
        return runs;
    }
};

TEST_F(RobustnessConcurrentWriter, CarriesOutEveryRequestExactlyOnce)
{
    const int workflows = shortOrLong(6, 16);
    const int requests = shortOrLong(80, 1500);
    const unsigned seed = GetTickCount();
    RecordProperty("seed", std::to_string(seed));
    SCOPED_TRACE("writer seed " + std::to_string(seed));

    e2e::WorkflowsDb db = createRegistry();
    const e2e::ChildProcess tray = startPollingHelper();
    const std::filesystem::path writerLog = folder.path() / L"writer.log";
    const e2e::ChildProcess writer = e2e::ChildProcess::start(
        e2e::quoted(e2e::windowsPathOfBuildFile(PELLORIN_REQUEST_WRITER_EXE)) + L" " +
        e2e::quoted(e2e::workflowsDbPath()) + L" " + e2e::quoted(writerLog) + L" " + std::to_wstring(workflows) +
        L" " + std::to_wstring(requests) + L" " + std::to_wstring(seed));

    // The writer ends once it has seen every outcome; it gives up on a request
    // that is not carried out within a minute.
    EXPECT_EQ(writer.waitForExit(shortOrLong(5min, 15min)), std::optional<DWORD>(0))
        << "a request was lost, or the writer failed (its output says which)";

    // Each request's outcome shows in the registry only after the processing
    // program has logged its start, so the logs are complete here.
    const ProgramRuns requested = requestedRuns(writerLog);
    int total = 0;
    for (const auto& [run, count] : requested)
        total += count;
    EXPECT_EQ(total, requests);
    EXPECT_EQ(processingRuns(), requested);

    // Nothing is left waiting: every row holds an outcome.
    for (const e2e::WorkflowRow& row : db.rows())
        EXPECT_TRUE(row.state == L"WF_STATE_NEW" || row.state == L"WF_STATE_STARTED" ||
                    row.state == L"WF_STATE_STOPPED")
            << testing::PrintToString(row.configID) << " holds " << testing::PrintToString(row.state);
    EXPECT_TRUE(tray.running());
    EXPECT_EQ(shownMessages(tray.id()), L"");
}

} // namespace
} // namespace robustness
