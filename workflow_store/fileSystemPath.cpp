/*
 * Converts a UTF-16 path: on Windows each unit is copied into a wide string, elsewhere toUtf8
 * turns it into UTF-8.
 */
#include "workflow_store/fileSystemPath.h"

#ifndef _WIN32
#include "workflow_store/utf8Text.h"
#endif

#include <string>

std::filesystem::path fileSystemPath(std::u16string_view path)
{
#ifdef _WIN32
    static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows paths are UTF-16");
    return std::filesystem::path(std::wstring(path.begin(), path.end()));
#else
    return std::filesystem::path(toUtf8(path));
#endif
}
