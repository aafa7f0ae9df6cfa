#pragma once

#include "ProgramStarter.h"

#include <string>

// Starts a program from a command line, the way the tray program starts the
// product's programs: no inherited handles, normal priority, the tray
// program's environment and current folder. It never waits for the program
// to end; it waits until the program is ready for input, then releases the
// process handles. A program that cannot be started raises EOSError.
class ProcessLauncher : public ProgramStarter {
public:
    enum class Window {
        // No show-window, position or size request: the program places and
        // shows its own window.
        Default,
        // Asks the program to show its first window hidden, at 0,0 and 0 x 0.
        Hidden,
    };
    static constexpr unsigned waitWithoutLimit = 0xFFFFFFFF;

    explicit ProcessLauncher(Window window, unsigned inputIdleTimeoutMs = waitWithoutLimit)
        : window_(window), inputIdleTimeoutMs_(inputIdleTimeoutMs) {}

    std::u16string CommandLine;
    void Run();

    void start(const std::u16string& commandLine) override
    {
        CommandLine = commandLine;
        Run();
    }

private:
    Window window_;
    unsigned inputIdleTimeoutMs_;
};
