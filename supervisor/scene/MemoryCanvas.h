#pragma once

#include "supervisor/runtime/UniqueHandle.h"

#include <windows.h>

// An off-screen picture of a window's size, drawn whole and then copied to
// the window in one go, so the window never shows a half-drawn frame.
class MemoryCanvas {
public:
    // Empty (false) when Windows has no room for it.
    MemoryCanvas(HDC compatibleWith, int width, int height) noexcept;
    ~MemoryCanvas();
    MemoryCanvas(const MemoryCanvas&) = delete;
    MemoryCanvas& operator=(const MemoryCanvas&) = delete;

    explicit operator bool() const noexcept { return bool(bitmap_); }
    HDC dc() const noexcept { return dc_.get(); }
    void copyTo(HDC target) const noexcept;

private:
    // Declared before the bitmap, so it goes after it.
    UniqueMemoryDc dc_;
    UniqueGdiObject<HBITMAP> bitmap_;
    HGDIOBJ previousBitmap_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};
