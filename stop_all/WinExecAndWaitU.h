#pragma once

#include <cstddef>
#include <string_view>

// The longest command line WinExecAndWait takes: its buffer holds this many
// UTF-16 characters and the terminating zero.
inline constexpr std::size_t winExecMaxCommandLine = 20000;

// Runs commandLine as a new process, in a new console window shown as
// showWindow says (SW_HIDE hides it), waits without a time limit until that
// process has ended, and returns true. The exit code is not read.
//
// Returns false, raising and writing nothing, when the process cannot be
// created, and when the command line is longer than 20,000 characters: it
// would not fit the buffer, and running a cut-off command is worse than
// running none.
bool WinExecAndWait(std::wstring_view commandLine, int showWindow) noexcept;
