#include "ProgramPath.h"

#include "WindowsText.h"

#include <windows.h>

#include <vector>

std::u16string programPath()
{
    // Long paths are allowed: grow the buffer until the whole path fits.
    std::vector<wchar_t> buffer(MAX_PATH + 1);
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length < buffer.size())
            return fromWide(buffer.data(), length);
        buffer.resize(buffer.size() * 2);
    }
}

std::u16string programFolder()
{
    const std::u16string path = programPath();
    return path.substr(0, path.find_last_of(u'\\') + 1);
}
