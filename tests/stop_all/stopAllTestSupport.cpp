/*
 * Small helpers for the stop-all tests: locating programs built next to the test program, owning
 * file handles, quoting text and reading files.
 */
#include "tests/stop_all/stopAllTestSupport.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

std::wstring builtProgram(std::string_view relativePath)
{
    std::vector<wchar_t> own(MAX_PATH);
    DWORD length = 0;
    // GetModuleFileNameW returns the buffer size when the path was cut short, so the buffer
    // doubles until the whole path fits, for example 260 then 520.
    while ((length = GetModuleFileNameW(nullptr, own.data(), static_cast<DWORD>(own.size()))) == own.size())
        own.resize(own.size() * 2);
    const std::filesystem::path folder = std::filesystem::path(std::wstring(own.data(), length)).parent_path();
    return (folder / std::filesystem::path(relativePath).make_preferred()).lexically_normal().wstring();
}

UniqueHandle ownFile(HANDLE file)
{
    return UniqueHandle(file == INVALID_HANDLE_VALUE ? nullptr : file);
}

std::wstring inQuotes(std::wstring_view text)
{
    return L"\"" + std::wstring(text) + L"\"";
}

std::string readFileBytes(const std::wstring& path)
{
    std::ifstream file(std::filesystem::path(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

bool fileExists(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}
