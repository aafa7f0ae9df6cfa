#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

// Owns one handle of some API and gives it back with that API's own function
// when the owner goes. Move-only. Each owner names its API's invalid value:
// null for most, -1 (INVALID_HANDLE_VALUE) for files and snapshots. In the
// style of WIL's unique_any<handle type, close function, invalid value>.
//
//   using UniqueHandle = UniqueAny<HANDLE, CloseHandle>;
//   using UniqueFileHandle = UniqueAny<HANDLE, CloseHandle, -1>;
template <class Handle, auto close, std::intptr_t invalidValue = 0>
class UniqueAny {
public:
    static Handle invalid() noexcept
    {
        if constexpr (std::is_pointer_v<Handle>)
            return reinterpret_cast<Handle>(invalidValue);
        else
            return static_cast<Handle>(invalidValue);
    }

    UniqueAny() noexcept = default;
    explicit UniqueAny(Handle handle) noexcept : handle_(handle) {}
    ~UniqueAny() { reset(); }
    UniqueAny(UniqueAny&& other) noexcept : handle_(other.release()) {}
    UniqueAny& operator=(UniqueAny&& other) noexcept
    {
        if (this != &other)
            reset(other.release());
        return *this;
    }
    UniqueAny(const UniqueAny&) = delete;
    UniqueAny& operator=(const UniqueAny&) = delete;

    Handle get() const noexcept { return handle_; }
    explicit operator bool() const noexcept { return handle_ != invalid(); }

    void reset(Handle handle = invalid()) noexcept
    {
        if (*this)
            close(handle_);
        handle_ = handle;
    }
    // Hands the handle over without giving it back.
    [[nodiscard]] Handle release() noexcept { return std::exchange(handle_, invalid()); }

private:
    Handle handle_ = invalid();
};
