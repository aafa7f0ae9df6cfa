#include "stop_all/stopPellorinAllU.h"

#include <algorithm>
#include <climits>
#include <new>
#include <string>

void FailureLine::append(std::wstring_view text) noexcept
{
    const std::size_t count = std::min(text.size(), capacity - length_);
    std::copy_n(text.begin(), count, text_.begin() + length_);
    length_ += count;
}

void FailureLine::appendAnsi(std::string_view text) noexcept
{
    // No code page makes more UTF-16 characters than it has bytes, so cutting
    // the bytes to the room left keeps the conversion within the buffer.
    const std::size_t count = std::min({text.size(), capacity - length_, std::size_t{INT_MAX}});
    if (count == 0)
        return;
    const int made = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(count),
                                         text_.data() + length_, static_cast<int>(capacity - length_));
    length_ += static_cast<std::size_t>(std::max(made, 0));
}

FailureLine describeFailure(const std::exception& failure) noexcept
{
    FailureLine line;
    if (dynamic_cast<const std::bad_alloc*>(&failure)) {
        line.append(L"EOutOfMemory");
        line.append(L": ");
        line.append(L"Out of memory");
    } else {
        line.append(L"Exception");
        line.append(L": ");
        line.appendAnsi(failure.what());
    }
    return line;
}

std::optional<FailureLine> runStopAllCommands(const CommandRunner& run) noexcept
{
    try {
        // The command being run; the commands are plain ASCII, so widening
        // each character is their UTF-16 form.
        std::wstring command;
        for (std::string_view commandLine : stopAllCommandLines) {
            command.assign(commandLine.begin(), commandLine.end());
            run(command, SW_HIDE);
        }
    } catch (const std::exception& failure) {
        return describeFailure(failure);
    }
    return std::nullopt;
}

bool writeFailureLine(HANDLE output, const FailureLine& line) noexcept
{
    if (output == nullptr || output == INVALID_HANDLE_VALUE)
        return false;
    // At most three bytes per UTF-16 character, in any ANSI code page
    // (UTF-8 included), then CR LF.
    std::array<char, FailureLine::capacity * 3 + 2> bytes;
    int length = 0;
    if (!line.text().empty()) {
        length = WideCharToMultiByte(CP_ACP, 0, line.text().data(), static_cast<int>(line.text().size()),
                                     bytes.data(), static_cast<int>(bytes.size() - 2), nullptr, nullptr);
        if (length == 0)
            return false;
    }
    bytes[length++] = '\r';
    bytes[length++] = '\n';

    for (const char* next = bytes.data(); length > 0;) {
        DWORD written = 0;
        if (!WriteFile(output, next, static_cast<DWORD>(length), &written, nullptr) || written == 0)
            return false;
        next += written;
        length -= static_cast<int>(written);
    }
    return true;
}

int stopPellorinAll(const CommandRunner& run, HANDLE output) noexcept
{
    const std::optional<FailureLine> failure = runStopAllCommands(run);
    if (failure && !writeFailureLine(output, *failure))
        return 1;
    return 0;
}
