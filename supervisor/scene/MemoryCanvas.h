#pragma once

#include <windows.h>

// An off-screen picture of a window's size, drawn whole and then copied to
// the window in one go, so the window never shows a half-drawn frame.
class MemoryCanvas {
public:
    // Empty (false) when Windows has no room for it.
    MemoryCanvas(HDC compatibleWith, int width, int height) noexcept;
    ~MemoryCanvas();
    MemoryCanvas(MemoryCanvas&& other) noexcept;
    MemoryCanvas& operator=(MemoryCanvas&& other) noexcept;
    MemoryCanvas(const MemoryCanvas&) = delete;
    MemoryCanvas& operator=(const MemoryCanvas&) = delete;

    explicit operator bool() const noexcept { return dc_ != nullptr; }
    HDC dc() const noexcept { return dc_; }
    void copyTo(HDC target) const noexcept;

private:
    void release() noexcept;

    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previousBitmap_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};
