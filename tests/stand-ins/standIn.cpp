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
#include "supervisor/runtime/UniqueHandle.h"
#include "tests/stand-ins/standInLog.h"

#include <windows.h>
#include <shellapi.h>

#include <cwchar>
#include <optional>
#include <string>

namespace {

std::optional<std::wstring> environmentValue(const wchar_t* name)
{
    std::wstring value(256, L'\0');
    for (;;) {
        SetLastError(ERROR_SUCCESS);
        const DWORD length = GetEnvironmentVariableW(name, value.data(), DWORD(value.size()));
        if (length == 0 && GetLastError() == ERROR_ENVVAR_NOT_FOUND)
            return std::nullopt;
        if (length < value.size()) {
            value.resize(length);
            return value;
        }
        value.resize(length);
    }
}

std::wstring modulePath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

std::wstring currentFolder()
{
    const DWORD size = GetCurrentDirectoryW(0, nullptr);
    std::wstring folder(size, L'\0');
    folder.resize(GetCurrentDirectoryW(size, folder.data()));
    return folder;
}

std::uint64_t preciseSystemTime()
{
    // Windows 8 and later; Windows 7 gets the coarser clock.
    using Precise = void(WINAPI*)(LPFILETIME);
    static const auto precise = reinterpret_cast<Precise>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetSystemTimePreciseAsFileTime")));
    FILETIME now{};
    if (precise)
        precise(&now);
    else
        GetSystemTimeAsFileTime(&now);
    return (std::uint64_t(now.dwHighDateTime) << 32) | now.dwLowDateTime;
}

standin::Record describeThisProcess(LARGE_INTEGER startCounter)
{
    standin::Record record;
    record.processId = GetCurrentProcessId();
    record.performanceCounter = startCounter.QuadPart;
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    record.performanceFrequency = frequency.QuadPart;
    record.systemTime = preciseSystemTime();
    record.modulePath = modulePath();
    record.image = record.modulePath.substr(record.modulePath.find_last_of(L"\\/") + 1);
    record.currentFolder = currentFolder();
    record.commandLine = GetCommandLineW();

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    record.startupFlags = startup.dwFlags;
    record.showWindow = startup.wShowWindow;
    record.x = startup.dwX;
    record.y = startup.dwY;
    record.xSize = startup.dwXSize;
    record.ySize = startup.dwYSize;

    int count = 0;
    if (LPWSTR* arguments = CommandLineToArgvW(record.commandLine.c_str(), &count)) {
        record.arguments.assign(arguments, arguments + count);
        LocalFree(arguments);
    }
    return record;
}

// One WriteFile in append mode, under the mutex every stand-in shares, so
// records of concurrent stand-ins never mix.
bool appendRecord(const std::wstring& logPath, const std::string& line)
{
    const UniqueHandle mutex(CreateMutexW(nullptr, FALSE, standin::logMutexName));
    if (!mutex)
        return false;
    const DWORD waited = WaitForSingleObject(mutex.get(), INFINITE);
    // A stand-in killed while it held the mutex leaves it abandoned: ours all
    // the same, since its one WriteFile either happened or did not.
    if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED)
        return false;
    bool written = false;
    {
        const UniqueHandle file(CreateFileW(logPath.c_str(), FILE_APPEND_DATA,
            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
            FILE_ATTRIBUTE_NORMAL, nullptr));
        DWORD done = 0;
        written = file && WriteFile(file.get(), line.data(), DWORD(line.size()), &done, nullptr) &&
                  done == line.size();
    }
    ReleaseMutex(mutex.get());
    return written;
}

// Milliseconds to stay up, nullopt for "until ended"; false when the value is
// not a number.
bool readLifetime(std::optional<DWORD>& lifetime)
{
    const auto text = environmentValue(standin::lifetimeVariable);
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

    const standin::Record record = describeThisProcess(startCounter);
    if (const auto logPath = environmentValue(standin::logVariable))
        if (!appendRecord(*logPath, standin::formatRecord(record)))
            return standin::exitLogFailed;

    std::optional<DWORD> lifetime;
    if (!readLifetime(lifetime))
        return standin::exitBadLifetime;

    createWindow(instance, record.image);
    return runMessageLoop(lifetime, startTick);
}
