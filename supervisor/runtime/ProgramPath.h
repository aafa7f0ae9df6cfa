#pragma once

#include <string>

// The full path of the running program file.
std::u16string programPath();
// Its folder, with the trailing backslash.
std::u16string programFolder();
