#include "EOSError.h"

#include "WindowsText.h"

#include <windows.h>

#include <string>

namespace {

std::u16string osErrorMessage(std::uint32_t errorCode)
{
    if (errorCode == 0)
        return u"A call to an OS function failed";
    const std::string code = std::to_string(errorCode);
    return u"System Error.  Code: " + std::u16string(code.begin(), code.end()) + u".\r\n" +
           systemErrorText(errorCode);
}

} // namespace

EOSError::EOSError(std::uint32_t errorCode, const void* address)
    : Exception(u"EOSError", osErrorMessage(errorCode), address), errorCode_(errorCode)
{
}

void RaiseLastOSError(const void* address)
{
    throw EOSError(GetLastError(), address);
}

std::u16string systemErrorText(std::uint32_t errorCode)
{
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, errorCode, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::u16string text = length ? fromWide(buffer, length) : std::u16string();
    LocalFree(buffer);
    // The system ends its texts with a full stop and a line break; the boxes
    // that show them add their own full stop.
    while (!text.empty() && (text.back() <= u' ' || text.back() == u'.'))
        text.pop_back();
    return text;
}
