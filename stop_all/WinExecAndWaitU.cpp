#include "stop_all/WinExecAndWaitU.h"

#include "stop_all/UniqueHandle.h"

#include <windows.h>

#include <algorithm>
#include <array>

bool WinExecAndWait(std::wstring_view commandLine, int showWindow) noexcept
{
    if (commandLine.size() > winExecMaxCommandLine)
        return false;
    // CreateProcessW may write into the command line it is given, so it gets
    // a copy of its own.
    std::array<wchar_t, winExecMaxCommandLine + 1> buffer;
    *std::copy(commandLine.begin(), commandLine.end(), buffer.begin()) = L'\0';

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(showWindow);

    PROCESS_INFORMATION created{};
    if (!CreateProcessW(nullptr, buffer.data(), nullptr, nullptr, FALSE,
                        CREATE_NEW_CONSOLE | NORMAL_PRIORITY_CLASS, nullptr, nullptr,
                        &startup, &created))
        return false;
    UniqueHandle process(created.hProcess);
    UniqueHandle thread(created.hThread);

    WaitForSingleObject(process.get(), INFINITE);
    // The process handle first, then the thread's.
    process.reset();
    thread.reset();
    return true;
}
