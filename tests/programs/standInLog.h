#pragma once

// The stand-in's log: what one start of a stand-in records, the line format
// it is written in, and the parser that tests and benchmarks read it with.
//
// A log is UTF-8 text with one record a line, ending in LF. A record is a
// fixed sequence of fields separated by TAB; each field is `key=value`:
//
//   pid qpc qpf utc image path cwd cmdline flags show x y xsize ysize argc arg...
//
// with `argc` followed by exactly that many `arg` fields. Inside a value a
// backslash, TAB, CR and LF are written as \\ \t \r \n; nothing else is
// escaped, so a value never holds a raw TAB or line break. A line that does
// not have exactly this shape is an error: two records mixed into one line
// cannot pass for one.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace standin {

// Environment variables the stand-in reads.
// The log to append to; no record is written when it is unset.
inline constexpr const wchar_t* logVariable = L"PELLORIN_STANDIN_LOG";
// How long to stay up, in milliseconds from the start; 0 ends the program as
// soon as it is idle (its first pass through the message loop found nothing to
// do); unset means until it is ended (WM_CLOSE, WM_QUIT, taskkill).
inline constexpr const wchar_t* lifetimeVariable = L"PELLORIN_STANDIN_LIFETIME_MS";

// Every stand-in appends under this mutex, whatever its log.
inline constexpr const wchar_t* logMutexName = L"Local\\PellorinStandInLogMutex";

// The stand-in's window class; its caption is the stand-in's image name.
inline constexpr const wchar_t* windowClass = L"PellorinStandIn";

// Exit codes besides 0 (ended normally).
inline constexpr int exitBadLifetime = 2; // the lifetime variable is not a number
inline constexpr int exitLogFailed = 3;   // the log could not be written

struct Record {
    std::uint32_t processId = 0;
    // QueryPerformanceCounter as the program's entry read it, and the counter's
    // frequency. The counter is system-wide and monotonic, so another process
    // can compare it with its own readings; this is the start time to use.
    std::int64_t performanceCounter = 0;
    std::int64_t performanceFrequency = 0;
    // GetSystemTimePreciseAsFileTime at the same moment (100 ns since 1601,
    // UTC): for people reading a log; wall-clock time may be adjusted.
    std::uint64_t systemTime = 0;
    std::wstring image;         // file name of the program's own module
    std::wstring modulePath;    // full path of the program's own module
    std::wstring currentFolder; // current folder at start
    std::wstring commandLine;   // GetCommandLineW, exactly as received
    // GetStartupInfoW
    std::uint32_t startupFlags = 0;
    std::uint16_t showWindow = 0;
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    std::uint32_t xSize = 0;
    std::uint32_t ySize = 0;
    std::vector<std::wstring> arguments; // CommandLineToArgvW, program name first

    bool operator==(const Record&) const = default;
};

// The record as one log line, LF included.
std::string formatRecord(const Record& record);

// One line, without its LF. Throws std::invalid_argument when the line does
// not have the record's shape.
Record parseRecord(std::string_view line);

// Every complete line of a log's bytes. A last line without its LF is being
// written right now and is left out.
std::vector<Record> parseLog(std::string_view bytes);

} // namespace standin
