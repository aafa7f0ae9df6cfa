#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

// Owns one kernel handle and closes it once: move-only, as unique_ptr is. The
// stop-all tool shares no code with the tray program, so it keeps an owner of
// its own. Never give it INVALID_HANDLE_VALUE: only null means "no handle".
struct HandleCloser {
    void operator()(HANDLE handle) const noexcept { CloseHandle(handle); }
};
using UniqueHandle = std::unique_ptr<std::remove_pointer_t<HANDLE>, HandleCloser>;
