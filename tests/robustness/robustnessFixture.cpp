#include "tests/robustness/robustnessFixture.h"

#include "supervisor/runtime/UniqueHandle.h"
#include "tests/e2e/support/hostPath.h"
#include "tests/e2e/support/otherWindows.h"
#include "tests/e2e/support/waitUntil.h"

#include <system_error>

namespace robustness {

using namespace std::chrono_literals;

e2e::ChildProcess RobustnessTest::startPollingHelper()
{
    e2e::ChildProcess tray =
        e2e::ChildProcess::start(e2e::quoted(helper), {.environment = e2e::standInEnvironment(log, 0ms)});
    // The main window's handle comes after its creation handler, which
    // starts the polling thread as its last step.
    EXPECT_NE(waitForMainWindow(tray.id()), nullptr) << "the tray program did not get going";
    return tray;
}

void RobustnessTest::installProcessingProgram(const std::filesystem::path& program)
{
    std::error_code error;
    // copy_file fails while a program that has just ended still holds the file, so the copy is
    // retried until it succeeds or the deadline passes; error keeps the last failure for the
    // message.
    const bool copied = e2e::waitUntil([&] {
        std::filesystem::copy_file(program, processingProgram, std::filesystem::copy_options::overwrite_existing,
                                   error);
        return !error;
    });
    ASSERT_TRUE(copied) << "cannot replace the processing program: " << error.message();
}

void RobustnessTest::installNeverIdleProgram()
{
    installProcessingProgram(e2e::windowsPathOfBuildFile(PELLORIN_NEVER_IDLE_EXE));
}

void RobustnessTest::installStandIn()
{
    installProcessingProgram(e2e::windowsPathOfBuildFile(PELLORIN_STAND_IN_EXE));
}

bool RobustnessTest::waitForNoProgramBesides(DWORD trayProcessId) const
{
    return e2e::waitUntil([&] {
        std::vector<DWORD> running = folder.runningProcesses();
        // The tray program's own id is taken out, so only other programs from the folder count.
        std::erase(running, trayProcessId);
        return running.empty();
    });
}

ProgramRuns RobustnessTest::processingRuns()
{
    ProgramRuns runs;
    for (const standin::Record& record : recordsOf(processingProgram.filename().wstring())) {
        // Program, identifier, switch: anything else is a command line the
        // tray program must never build.
        EXPECT_EQ(record.arguments.size(), 3u) << "odd command line: " << testing::PrintToString(record.commandLine);
        if (record.arguments.size() == 3)
            ++runs[{record.arguments[1], record.arguments[2]}];
    }
    return runs;
}

DWORD RobustnessTest::waitForRun(const std::wstring& configID, const std::wstring& switchText, int earlierRuns)
{
    DWORD processId = 0;
    e2e::waitUntil([&] {
        int runs = 0;
        for (const standin::Record& record : recordsOf(processingProgram.filename().wstring())) {
            // runs counts matching records in log order and is compared before it is incremented:
            // with earlierRuns 1 the first match is skipped (0 != 1) and the second (1 == 1) gives
            // its process id.
            if (record.arguments.size() == 3 && record.arguments[1] == configID && record.arguments[2] == switchText &&
                runs++ == earlierRuns) {
                processId = record.processId;
                return true;
            }
        }
        return false;
    });
    return processId;
}

std::optional<e2e::DbText> RobustnessTest::stateOf(e2e::WorkflowsDb& db, const std::wstring& configID)
{
    for (const e2e::WorkflowRow& row : db.rows())
        if (row.configID == configID)
            return row.state;
    return std::nullopt;
}

bool RobustnessTest::waitForState(e2e::WorkflowsDb& db, const std::wstring& configID,
                                  const std::optional<e2e::DbText>& state)
{
    return waitForStates(db, {{configID, state}}).empty();
}

std::vector<std::wstring> RobustnessTest::waitForStates(e2e::WorkflowsDb& db, const ExpectedStates& expected)
{
    std::vector<std::wstring> differing;
    e2e::waitUntil([&] {
        std::map<std::wstring, e2e::DbText> states;
        for (const e2e::WorkflowRow& row : db.rows())
            if (row.configID)
                states[*row.configID] = row.state;
        differing.clear();
        for (const auto& [configID, state] : expected) {
            const auto found = states.find(configID);
            // A missing row compares as nullopt, so an expected nullopt is met only once the row
            // is gone, and a present row only when its state equals the expected one.
            if ((found == states.end() ? std::nullopt : std::optional<e2e::DbText>(found->second)) != state)
                differing.push_back(configID);
        }
        return differing.empty();
    });
    return differing;
}

std::wstring shownMessages(DWORD processId)
{
    std::wstring shown;
    for (const e2e::MessageBoxView& box : e2e::messageBoxesOf(processId))
        shown += box.caption + L": " + box.text + L"\n";
    return shown;
}

void kill(DWORD processId)
{
    const UniqueHandle process(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, processId));
    ASSERT_TRUE(process) << "cannot open process " << processId;
    // The wait is bounded by the tests' patience, so a process that does not go fails the
    // expectation instead of hanging the test.
    TerminateProcess(process.get(), 1);
    EXPECT_EQ(WaitForSingleObject(process.get(), DWORD(e2e::patience.count())), WAIT_OBJECT_0);
}

ProgramRuns runsBetween(const ProgramRuns& before, const ProgramRuns& after)
{
    ProgramRuns between;
    for (const auto& [run, count] : after) {
        const auto earlier = before.find(run);
        // A run absent from before counts in full; before 2 and after 5 gives 3. Runs found only
        // in before, or with no change, are left out.
        const int added = count - (earlier == before.end() ? 0 : earlier->second);
        if (added != 0)
            between[run] = added;
    }
    return between;
}

} // namespace robustness
