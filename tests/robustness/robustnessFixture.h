#pragma once

// What the robustness tests add to the tray-program fixture: stand-ins that end
// once idle (hundreds of starts leave nothing running), swapping the
// processing program for one that never gets ready, the programs running from
// the install folder, and the stand-in's log counted by workflow and switch.

#include "tests/e2e/trayProgram.h"

#include <windows.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace robustness {

// How often the processing program ran for one identifier with one switch.
using ProgramRuns = std::map<std::pair<std::wstring, std::wstring>, int>;

// The state each row should come to hold, by identifier; nullopt: the row is gone.
using ExpectedStates = std::map<std::wstring, std::optional<e2e::DbText>>;

class RobustnessTest : public e2e::TrayProgramTest {
protected:
    // The tray program, started with stand-ins that end once they are idle,
    // and running its checks.
    e2e::ChildProcess startPollingHelper();

    // Puts `program` in place of the processing program; waits while the file
    // is still held by a program that has just ended.
    void installProcessingProgram(const std::filesystem::path& program);
    void installNeverIdleProgram();
    void installStandIn();

    // Waits until no program from the install folder runs besides the tray program.
    bool waitForNoProgramBesides(DWORD trayProcessId) const;

    // The processing program's runs so far, from the stand-in's log.
    ProgramRuns processingRuns();
    // Waits until the processing program has logged one more run for the
    // identifier and switch than `earlierRuns`; the process id of that run,
    // 0 at the deadline.
    DWORD waitForRun(const std::wstring& configID, const std::wstring& switchText, int earlierRuns);

    // The state of the row with this identifier; nullopt once it is gone.
    static std::optional<e2e::DbText> stateOf(e2e::WorkflowsDb& db, const std::wstring& configID);
    static bool waitForState(e2e::WorkflowsDb& db, const std::wstring& configID,
                             const std::optional<e2e::DbText>& state);
    // Waits, with one deadline for all, until each row holds its state
    // (nullopt: gone); returns the identifiers of those that do not.
    static std::vector<std::wstring> waitForStates(e2e::WorkflowsDb& db, const ExpectedStates& expected);
};

// The caption and text of every message box the process shows; empty when none.
std::wstring shownMessages(DWORD processId);

// Kills a process by id (TerminateProcess) and waits until it has gone.
void kill(DWORD processId);

// What is in `after` and not in `before`: the runs in between.
ProgramRuns runsBetween(const ProgramRuns& before, const ProgramRuns& after);

} // namespace robustness
