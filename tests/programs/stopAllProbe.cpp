// A console program that WinExecAndWait's tests start.
//
//   stopAllProbe report <report file> <mapping handle> [padding...]
//       writes what it finds about its own start to the report file (UTF-16,
//       one "key=value" a line) and ends.
//   stopAllProbe block <started event> <release event>
//       sets the first event and ends only once the second is set (or after
//       two minutes, so that a failed test leaves nothing running).
#include "stop_all/UniqueHandle.h"

#include <windows.h>
#include <shellapi.h>

#include <cstdint>
#include <cstring>
#include <cwchar>
#include <string>

namespace {

// The text the test writes into the mapping whose handle it makes inheritable.
constexpr char mappingMark[] = "stopAllProbe inheritable mapping";

// 1 when the handle value names, in this process, the test's mapping: the
// handle was inherited.
int inheritedMapping(const wchar_t* value)
{
    const auto handle = reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(std::wcstoull(value, nullptr, 10)));
    const void* view = MapViewOfFile(handle, FILE_MAP_READ, 0, 0, sizeof mappingMark);
    if (!view)
        return 0;
    const bool same = std::memcmp(view, mappingMark, sizeof mappingMark) == 0;
    UnmapViewOfFile(view);
    return same ? 1 : 0;
}

int report(const wchar_t* reportFile, const wchar_t* mappingHandle)
{
    STARTUPINFOW startup{};
    GetStartupInfoW(&startup);
    DWORD consoleProcesses[16];
    const DWORD attached = GetConsoleProcessList(consoleProcesses, 16);

    std::wstring text;
    text += L"commandLine=" + std::wstring(GetCommandLineW()) + L"\n";
    text += L"useShowWindow=" + std::to_wstring((startup.dwFlags & STARTF_USESHOWWINDOW) ? 1 : 0) + L"\n";
    text += L"showWindow=" + std::to_wstring(startup.wShowWindow) + L"\n";
    text += L"inheritedMapping=" + std::to_wstring(inheritedMapping(mappingHandle)) + L"\n";
    text += L"priorityClass=" + std::to_wstring(GetPriorityClass(GetCurrentProcess())) + L"\n";
    text += L"consoleProcesses=" + std::to_wstring(attached) + L"\n";

    const HANDLE file = CreateFileW(reportFile, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 3;
    const UniqueHandle owned(file);
    DWORD written = 0;
    return WriteFile(file, text.data(), static_cast<DWORD>(text.size() * sizeof(wchar_t)), &written, nullptr) ? 0 : 3;
}

int block(const wchar_t* startedName, const wchar_t* releaseName)
{
    const UniqueHandle started(OpenEventW(EVENT_MODIFY_STATE, FALSE, startedName));
    const UniqueHandle release(OpenEventW(SYNCHRONIZE, FALSE, releaseName));
    if (!started || !release)
        return 3;
    SetEvent(started.get());
    return WaitForSingleObject(release.get(), 120000) == WAIT_OBJECT_0 ? 0 : 2;
}

} // namespace

int main()
{
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!arguments)
        return 3;
    int result = 3;
    if (count >= 4 && std::wcscmp(arguments[1], L"report") == 0)
        result = report(arguments[2], arguments[3]);
    else if (count == 4 && std::wcscmp(arguments[1], L"block") == 0)
        result = block(arguments[2], arguments[3]);
    LocalFree(arguments);
    return result;
}
