#include "bench/wine/standInLogTail.h"

#include "supervisor/runtime/UniqueHandle.h"

#include <windows.h>

namespace bench {

std::vector<standin::Record> StandInLogTail::readNew()
{
    const UniqueFileHandle file(CreateFileW(log_.c_str(), GENERIC_READ,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
        nullptr));
    if (!file)
        return {};
    LARGE_INTEGER at;
    at.QuadPart = LONGLONG(offset_);
    SetFilePointerEx(file.get(), at, nullptr, FILE_BEGIN);
    std::string bytes = std::move(partialLine_);
    char buffer[65536];
    DWORD read = 0;
    while (ReadFile(file.get(), buffer, sizeof buffer, &read, nullptr) && read > 0) {
        bytes.append(buffer, read);
        offset_ += read;
    }
    // A stand-in may be halfway through its line: keep that part for later.
    const std::size_t complete = bytes.rfind('\n') + 1;
    partialLine_ = bytes.substr(complete);
    bytes.resize(complete);
    return standin::parseLog(bytes);
}

} // namespace bench
