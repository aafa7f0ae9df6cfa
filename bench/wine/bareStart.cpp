/*
 * Starts one program for the baseline: it copies the command line into a writable buffer, starts
 * the program hidden, waits for it to go idle and lets owners close both handles.
 */
#include "bench/wine/bareStart.h"

#include "supervisor/runtime/UniqueHandle.h"

#include <windows.h>

#include <stdexcept>
#include <vector>

namespace bench {

void startBare(const std::wstring& commandLine)
{
    // CreateProcessW may write into its command line, so it gets a NUL-terminated copy instead of
    // the string's own buffer.
    std::vector<wchar_t> writable(commandLine.begin(), commandLine.end());
    writable.push_back(L'\0');
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USEPOSITION | STARTF_USESIZE | STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, writable.data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS, nullptr, nullptr,
                        &startup, &started))
        throw std::runtime_error("CreateProcessW failed with error " + std::to_string(GetLastError()));
    const UniqueHandle process(started.hProcess);
    const UniqueHandle thread(started.hThread);
    WaitForInputIdle(process.get(), INFINITE);
}

} // namespace bench
