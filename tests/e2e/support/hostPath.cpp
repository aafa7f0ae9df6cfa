// Turns build-tree paths into paths a Windows program under Wine can open, and quotes them.
#include "tests/e2e/support/hostPath.h"

#include <windows.h>

#include <memory>
#include <string>

namespace e2e {
namespace {

std::wstring fromUtf8(std::string_view text)
{
    if (text.empty())
        return {};
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring result(size_t(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), result.data(), size);
    return result;
}

// Wine's kernel32 exports the mapping it uses itself; it returns a buffer
// from the process heap.
std::wstring wineDosPath(const std::string& unixPath)
{
    using ToDos = LPWSTR(CDECL*)(LPCSTR);
    const auto toDos = reinterpret_cast<ToDos>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_dos_file_name")));
    if (!toDos)
        return {};
    const std::unique_ptr<wchar_t, decltype([](wchar_t* p) { HeapFree(GetProcessHeap(), 0, p); })> dos(
        toDos(unixPath.c_str()));
    return dos ? std::wstring(dos.get()) : std::wstring();
}

} // namespace

std::filesystem::path windowsPathOfBuildFile(std::string_view buildPath)
{
    std::wstring path;
    if (buildPath.starts_with('/'))
        path = wineDosPath(std::string(buildPath));
    if (path.empty()) {
        path = fromUtf8(buildPath);
        if (buildPath.starts_with('/'))
            path.insert(0, L"Z:");
        for (wchar_t& c : path)
            if (c == L'/')
                c = L'\\';
    }
    return std::filesystem::path(path);
}

std::wstring quoted(const std::filesystem::path& path)
{
    return L"\"" + path.wstring() + L"\"";
}

} // namespace e2e
