// The stand-in for the product's own programs in tests and benchmarks (never
// shipped). Tests copy it under the names the tray program starts
// (quillmerePellorinProcess.exe, QuillmerePellorin.exe, ...).
//
// At its start it appends one record to the log that PELLORIN_STANDIN_LOG
// names (standInLog.h): image name, command line as received and as parsed,
// start-up information, process id and start time. The record is on disk
// before the program calls any window function, so once WaitForInputIdle has
// returned the record can be read (Wine may count the program idle while it
// creates its window, before the message loop runs). Then it keeps a hidden
// top-level window and a message loop until PELLORIN_STANDIN_LIFETIME_MS has
// passed (0: as soon as it is idle; unset: until it is ended by WM_CLOSE,
// WM_QUIT or taskkill).
#include "tests/programs/standInLog.h"
#include "tests/programs/standInStart.h"

#include <windows.h>

#include <cwchar>
#include <optional>
#include <string>

namespace {

// Milliseconds to stay up, nullopt for "until ended"; false when the value is
// not a number.
bool readLifetime(std::optional<DWORD>& lifetime)
{
    const auto text = standin::environmentValue(standin::lifetimeVariable);
    if (!text)
        return true;
    wchar_t* end = nullptr;
    const unsigned long value = std::wcstoul(text->c_str(), &end, 10);
    if (text->empty() || *end != L'\0' || value >= INFINITE)
        return false;
    lifetime = DWORD(value);
    return true;
}

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// A real top-level window, never shown: taskkill without /F and the tests
// close the stand-in through it.
HWND createWindow(HINSTANCE instance, const std::wstring& caption)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = standin::windowClass;
    RegisterClassExW(&windowClass);
    return CreateWindowExW(0, standin::windowClass, caption.c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
}

// Handles messages until WM_QUIT or the end of the lifetime. Each pass first
// empties the queue; the system counts the program as idle (WaitForInputIdle
// returns) once a pass finds the queue empty.
int runMessageLoop(std::optional<DWORD> lifetime, ULONGLONG startTick)
{
    for (;;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT)
                return int(message.wParam);
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        DWORD timeout = INFINITE;
        if (lifetime) {
            const ULONGLONG elapsed = GetTickCount64() - startTick;
            if (elapsed >= *lifetime)
                return 0;
            timeout = DWORD(*lifetime - elapsed);
        }
        MsgWaitForMultipleObjectsEx(0, nullptr, timeout, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    // The start time is read first, so that it is as close to the start as
    // this program can see it.
    LARGE_INTEGER startCounter;
    QueryPerformanceCounter(&startCounter);
    const ULONGLONG startTick = GetTickCount64();

    const standin::Record record = standin::describeThisProcess(startCounter);
    if (const auto logPath = standin::environmentValue(standin::logVariable))
        if (!standin::appendRecord(*logPath, record))
            return standin::exitLogFailed;

    std::optional<DWORD> lifetime;
    if (!readLifetime(lifetime))
        return standin::exitBadLifetime;

    createWindow(instance, record.image);
    return runMessageLoop(lifetime, startTick);
}
