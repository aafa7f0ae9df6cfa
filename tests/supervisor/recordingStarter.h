#pragma once

// A process starter for the native tests: it records each command line and
// when it came, and can run a step of the test's choosing at each start (to fail it, or to
// write to the registry as another program would while the start is under way).

#include "supervisor/runtime/ProgramStarter.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

class RecordingStarter : public ProgramStarter {
public:
    void start(const std::u16string& commandLine) override
    {
        if (onStart)
            onStart(commandLine);
        started.push_back(commandLine);
        startedAt.push_back(std::chrono::steady_clock::now());
    }

    std::vector<std::u16string> started;
    std::vector<std::chrono::steady_clock::time_point> startedAt;
    std::function<void(const std::u16string&)> onStart;
};
