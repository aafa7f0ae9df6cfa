#pragma once

#include <string>

// Starts one program from a command line and returns once it is ready for
// input; raises when it cannot be started. The checks and the shutdown start
// the processing program through it.
class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    virtual void start(const std::u16string& commandLine) = 0;

protected:
    ProgramStarter() = default;
    ProgramStarter(const ProgramStarter&) = default;
    ProgramStarter& operator=(const ProgramStarter&) = default;
};
