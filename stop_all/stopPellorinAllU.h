#pragma once

#include <windows.h>

#include <array>
#include <cstddef>
#include <exception>
#include <functional>
#include <optional>
#include <string_view>

// The program entry of stopPellorinAll, apart from main(): the four task-kill
// commands, the guard around them and the failure line. main() hands it
// WinExecAndWait and standard output; the tests hand it their own.

// The four command lines, in the order they run. The first image name begins
// with a capital letter; taskkill matches image names without regard to case.
inline constexpr std::array<std::string_view, 4> stopAllCommandLines{
    "cmd.exe /ctaskkill.exe /F /IM QuillmerePellorinProcess.exe",
    "cmd.exe /ctaskkill.exe /F /IM quillmereEnginePellorin.exe",
    "cmd.exe /ctaskkill.exe /F /IM quillmerePellorin.exe",
    "cmd.exe /ctaskkill.exe /F /IM quillmerePellorinHelper.exe",
};

// Runs one command line with a show-window value: WinExecAndWait in the tool.
using CommandRunner = std::function<bool(std::wstring_view commandLine, int showWindow)>;

// The failure line without its line end: the failure's class name, ": " and
// its message. It lives in a buffer of fixed size, so that putting an
// out-of-memory failure into words needs no memory; a longer text is cut off.
class FailureLine {
public:
    static constexpr std::size_t capacity = 1024;

    void append(std::wstring_view text) noexcept;
    // Appends text held in the system's ANSI code page, as the C++ runtime's
    // messages are.
    void appendAnsi(std::string_view text) noexcept;
    std::wstring_view text() const noexcept { return {text_.data(), length_}; }

private:
    std::array<wchar_t, capacity> text_{};
    std::size_t length_ = 0;
};

// The class name and message that the failure line gives an exception:
// "EOutOfMemory: Out of memory" for std::bad_alloc and its kin, and
// "Exception: " with what() for any other.
FailureLine describeFailure(const std::exception& failure) noexcept;

// Runs each command line, widened to UTF-16, through run with SW_HIDE, in
// order and whatever each result. When a failure is raised, the commands not
// yet run are skipped and its line is returned. Only std::exception and its
// kin are caught: nothing that the tool calls raises anything else.
std::optional<FailureLine> runStopAllCommands(const CommandRunner& run) noexcept;

// Writes the line and CR LF, encoded in the system's ANSI code page (not the
// console's output code page), to output. False when it is not all written.
bool writeFailureLine(HANDLE output, const FailureLine& line) noexcept;

// The whole entry: runs the commands and writes the failure line, if any, to
// output. Exit code 0, also after a failure line; 1 only when a failure line
// could not be written (there is nowhere else to report it).
int stopPellorinAll(const CommandRunner& run, HANDLE output) noexcept;
