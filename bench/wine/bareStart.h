#pragma once

// The baseline start: CreateProcessW and WaitForInputIdle alone, with the
// start-up information and flags the tray program uses for the processing
// program (hidden, at 0,0, 0 x 0), and nothing around them.

#include <string>

namespace bench {

// Starts the command line, waits until the program is ready for input and
// closes the handles; throws std::runtime_error when it cannot be started.
void startBare(const std::wstring& commandLine);

} // namespace bench
