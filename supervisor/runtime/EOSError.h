#pragma once

#include "common/Exception.h"

#include <cstdint>

// An operating-system failure, with the system's own text for its code.
class EOSError : public Exception {
public:
    explicit EOSError(std::uint32_t errorCode, const void* address = raiseAddress());
    std::uint32_t ErrorCode() const noexcept { return errorCode_; }

private:
    std::uint32_t errorCode_;
};

// Raises the calling thread's last Windows error as an EOSError:
// "System Error.  Code: %d.\r\n%s", or "A call to an OS function failed"
// when the system recorded no error.
[[noreturn]] void RaiseLastOSError(const void* address = raiseAddress());

// The system's text for an error code, without its trailing line break.
std::u16string systemErrorText(std::uint32_t errorCode);
