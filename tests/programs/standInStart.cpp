// A stand-in's record of its own start (see standInStart.h).
#include "tests/programs/standInStart.h"

#include "supervisor/runtime/UniqueHandle.h"

#include <shellapi.h>

#include <cstdint>

namespace standin {
namespace {

// When the buffer is too small, GetModuleFileNameW truncates and returns the buffer size. A length
// below the size therefore means the whole path fit; otherwise the buffer doubles from MAX_PATH
// and the call is retried.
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
    // With no buffer the call returns the size including the terminator. The second call returns
    // the length without it, which trims the string.
    const DWORD size = GetCurrentDirectoryW(0, nullptr);
    std::wstring folder(size, L'\0');
    folder.resize(GetCurrentDirectoryW(size, folder.data()));
    return folder;
}

std::uint64_t preciseSystemTime()
{
    // Windows 8 and later; Windows 7 gets the coarser clock.
    using Precise = void(WINAPI*)(LPFILETIME);
    // Static, so the lookup in kernel32 happens once per process.
    static const auto precise = reinterpret_cast<Precise>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetSystemTimePreciseAsFileTime")));
    FILETIME now{};
    if (precise)
        precise(&now);
    else
        GetSystemTimeAsFileTime(&now);
    // Joins the two halves into one count of 100 ns units.
    return (std::uint64_t(now.dwHighDateTime) << 32) | now.dwLowDateTime;
}

} // namespace

std::optional<std::wstring> environmentValue(const wchar_t* name)
{
    std::wstring value(256, L'\0');
    for (;;) {
        // A variable set to an empty value also returns 0, so the last error is cleared first to
        // tell "unset" apart from "empty".
        SetLastError(ERROR_SUCCESS);
        const DWORD length = GetEnvironmentVariableW(name, value.data(), DWORD(value.size()));
        if (length == 0 && GetLastError() == ERROR_ENVVAR_NOT_FOUND)
            return std::nullopt;
        if (length < value.size()) {
            value.resize(length);
            return value;
        }
        // When the buffer is too small, the call returns the size needed including the terminator;
        // the loop retries with that size.
        value.resize(length);
    }
}

Record describeThisProcess(LARGE_INTEGER startCounter)
{
    Record record;
    record.processId = GetCurrentProcessId();
    record.performanceCounter = startCounter.QuadPart;
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    record.performanceFrequency = frequency.QuadPart;
    record.systemTime = preciseSystemTime();
    record.modulePath = modulePath();
    // When there is no separator, npos + 1 wraps to 0 and the whole path is taken.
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
    // On failure arguments stays empty. On success the array is one allocation, freed with
    // LocalFree after copying.
    if (LPWSTR* arguments = CommandLineToArgvW(record.commandLine.c_str(), &count)) {
        record.arguments.assign(arguments, arguments + count);
        LocalFree(arguments);
    }
    return record;
}

bool appendRecord(const std::wstring& logPath, const Record& record)
{
    // The line is formatted before the mutex is taken, so the lock covers only the open and the
    // write.
    const std::string line = formatRecord(record);
    const UniqueHandle mutex(CreateMutexW(nullptr, FALSE, logMutexName));
    if (!mutex)
        return false;
    const DWORD waited = WaitForSingleObject(mutex.get(), INFINITE);
    // A program killed while it held the mutex leaves it abandoned: ours all
    // the same, since its one WriteFile either happened or did not.
    if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED)
        return false;
    bool written = false;
    {
        const UniqueFileHandle file(CreateFileW(logPath.c_str(), FILE_APPEND_DATA,
            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
            FILE_ATTRIBUTE_NORMAL, nullptr));
        DWORD done = 0;
        // A short write counts as a failure.
        written = file && WriteFile(file.get(), line.data(), DWORD(line.size()), &done, nullptr) &&
                  done == line.size();
    }
    // The file handle has already been closed by the end of the block above, so the next holder of
    // the mutex opens the file after this write is complete.
    ReleaseMutex(mutex.get());
    return written;
}

} // namespace standin
