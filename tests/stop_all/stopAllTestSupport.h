#pragma once

#include "stop_all/UniqueHandle.h"

#include <windows.h>

#include <filesystem>
#include <string>
#include <string_view>

// The full path of a program of this build, given relative to the running test
// program's folder (CMake hands the tests these relative paths, so they hold
// on Windows and under Wine alike).
std::wstring builtProgram(std::string_view relativePath);

// A fresh folder under the system's temporary folder, removed with what it
// holds when the object goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::wstring file(std::wstring_view name) const { return (path_ / name).wstring(); }

private:
    std::filesystem::path path_;
};

// The owner of a handle that CreateFileW gave: empty when the file did not open.
UniqueHandle ownFile(HANDLE file);

// The text between double quotes.
std::wstring inQuotes(std::wstring_view text);

// The bytes of a file; empty when it cannot be read.
std::string readFileBytes(const std::wstring& path);

bool fileExists(const std::wstring& path);
