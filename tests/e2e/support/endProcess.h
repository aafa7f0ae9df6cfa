#pragma once

// Ending the programs that a test started, by their handles or by the folder
// they run from, and under Wine without leaving the test's output held open.
//
// A program killed with TerminateProcess while it has windows keeps Wine's
// desktop process (explorer.exe /desktop) alive for a minute or two, and
// that process holds the output of the test that started it, so ctest waits
// for it. So a program is first asked to quit the way its message loop
// understands (WM_QUIT to each of its threads) and only killed when it has
// not ended within the grace period.

#include <windows.h>

#include <chrono>
#include <span>
#include <string>
#include <vector>

namespace e2e {

inline constexpr std::chrono::milliseconds quitGrace{5'000};

struct ProcessToEnd {
    HANDLE handle; // with SYNCHRONIZE and PROCESS_TERMINATE access
    DWORD id;
};

// Asks all of them at once and kills those still running after the grace;
// returns once they have ended (or, should even the kill not end one, after
// waiting for that too).
void endProcesses(std::span<const ProcessToEnd> processes, std::chrono::milliseconds grace = quitGrace) noexcept;

// The full path of a process's program file (the handle needs
// PROCESS_QUERY_LIMITED_INFORMATION access); empty when it cannot be read.
std::wstring imagePath(HANDLE process);

// Ids of the running processes whose program file's path begins with
// `pathPrefix` (without regard to case): a folder's path with a backslash at
// its end gives the programs in that folder.
std::vector<DWORD> processesRunningFrom(const std::wstring& pathPrefix);

// Ends them (endProcesses) and what they start meanwhile; true once none
// runs, false when some still run at the deadline.
bool endProcessesRunningFrom(const std::wstring& pathPrefix);

} // namespace e2e
