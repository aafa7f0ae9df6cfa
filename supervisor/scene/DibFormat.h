#pragma once

#include <windows.h>

// A 32-bit device-independent picture whose top row comes first in memory.
inline BITMAPINFO topDown32BitFormat(int width, int height) noexcept
{
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    return format;
}
