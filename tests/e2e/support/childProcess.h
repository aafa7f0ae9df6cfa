#pragma once

// A program a test starts and owns: started with extra environment
// variables and, optionally, its own working folder and start-up information;
// waited for with a deadline; ended (endProcess.h) when its owner goes
// while it still runs.

#include "supervisor/runtime/UniqueHandle.h"
#include "tests/e2e/support/hostPath.h"
#include "tests/e2e/support/waitUntil.h"

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

// Sets (or, with no value, removes) one variable of the test's environment
// for the started program.
struct EnvironmentChange {
    std::wstring name;
    std::optional<std::wstring> value;
};

struct StartOptions {
    std::vector<EnvironmentChange> environment{};
    std::wstring workingFolder{}; // empty: the test's own
    STARTUPINFOW startupInfo{}; // cb is filled in; all zero gives the defaults
};

class ChildProcess {
public:
    // Starts the command line as CreateProcessW would with no application
    // name; throws std::runtime_error when it cannot be started.
    static ChildProcess start(const std::wstring& commandLine, const StartOptions& options = {});

    ~ChildProcess();
    ChildProcess(ChildProcess&&) noexcept = default;
    ChildProcess& operator=(ChildProcess&& other) noexcept;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    DWORD id() const noexcept { return id_; }
    HANDLE handle() const noexcept { return process_.get(); }
    bool running() const;

    // The exit code once the program has ended, nullopt if it still runs at
    // the deadline.
    std::optional<DWORD> waitForExit(std::chrono::milliseconds timeout = patience) const;

    // WaitForInputIdle's own result (0 once the program waits for input).
    DWORD waitForInputIdle(std::chrono::milliseconds timeout = patience) const;

    // Ends the program (endProcesses: WM_QUIT, then by force) and waits until
    // it has gone.
    void end() const noexcept;

    // Kills the program at once (TerminateProcess) and waits until it has
    // gone, for tests about a program that dies. Under Wine a program killed
    // while it has windows keeps the desktop process, and with it the test's
    // output, alive for a while (endProcess.h); prefer end().
    void terminate() const noexcept;

private:
    ChildProcess(UniqueHandle process, DWORD id) noexcept : process_(std::move(process)), id_(id) {}

    UniqueHandle process_;
    DWORD id_ = 0;
};

} // namespace e2e
