#include "ProcessLauncher.h"

#include "EOSError.h"
#include "UniqueHandle.h"
#include "WindowsText.h"

#include <windows.h>

#include <vector>

void ProcessLauncher::Run()
{
    // CreateProcessW may write into the command line, so it gets a copy.
    std::vector<wchar_t> commandLine(CommandLine.begin(), CommandLine.end());
    commandLine.push_back(L'\0');

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (window_ == Window::Hidden) {
        startup.dwFlags = STARTF_USEPOSITION | STARTF_USESIZE | STARTF_USESHOWWINDOW;
        startup.wShowWindow = SW_HIDE;
    }

    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS,
                        nullptr, nullptr, &startup, &started))
        RaiseLastOSError();
    const UniqueHandle process(started.hProcess);
    const UniqueHandle thread(started.hThread);
    // Never the program's end: only until it is ready for input. A console
    // program has no message queue, and the wait returns at once.
    WaitForInputIdle(process.get(), inputIdleTimeoutMs_);
}
