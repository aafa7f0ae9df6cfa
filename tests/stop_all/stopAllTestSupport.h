#pragma once

#include "stop_all/UniqueHandle.h"

#include <windows.h>

#include <string>
#include <string_view>

// The full path of a program of this build, given relative to the running test
// program's folder (CMake hands the tests these relative paths, so they hold
// on Windows and under Wine alike).
std::wstring builtProgram(std::string_view relativePath);

// The owner of a handle that CreateFileW gave: empty when the file did not open.
UniqueHandle ownFile(HANDLE file);

// The text between double quotes.
std::wstring inQuotes(std::wstring_view text);

// The bytes of a file; empty when it cannot be read.
std::string readFileBytes(const std::wstring& path);

bool fileExists(const std::wstring& path);
