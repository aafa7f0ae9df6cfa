#pragma once

// What a stand-in program records of its own start, and how it appends that
// record to the shared log. Every program that logs as a stand-in (the
// stand-in itself and the test programs that imitate it) goes through here,
// so their records are alike and never mix.

#include "tests/programs/standInLog.h"

#include <windows.h>

#include <optional>
#include <string>

namespace standin {

// The value of an environment variable; nullopt when it is unset.
std::optional<std::wstring> environmentValue(const wchar_t* name);

// This process as the record describes it; startCounter is the
// QueryPerformanceCounter reading the program took first thing.
Record describeThisProcess(LARGE_INTEGER startCounter);

// One WriteFile in append mode under logMutexName; false when the record
// could not be written whole.
bool appendRecord(const std::wstring& logPath, const Record& record);

} // namespace standin
