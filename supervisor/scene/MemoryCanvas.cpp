#include "MemoryCanvas.h"

#include "DibFormat.h"

#include <utility>

MemoryCanvas::MemoryCanvas(HDC compatibleWith, int width, int height) noexcept
    : width_(width), height_(height)
{
    dc_ = CreateCompatibleDC(compatibleWith);
    if (!dc_)
        return;
    // 32 bits, whatever the target's format: GDI+ draws into it at full
    // colour and the copy converts once.
    const BITMAPINFO info = topDown32BitFormat(width, height);
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap_) {
        release();
        return;
    }
    previousBitmap_ = SelectObject(dc_, bitmap_);
}

MemoryCanvas::~MemoryCanvas()
{
    release();
}

MemoryCanvas::MemoryCanvas(MemoryCanvas&& other) noexcept
    : dc_(std::exchange(other.dc_, nullptr)), bitmap_(std::exchange(other.bitmap_, nullptr)),
      previousBitmap_(std::exchange(other.previousBitmap_, nullptr)), width_(other.width_),
      height_(other.height_)
{
}

MemoryCanvas& MemoryCanvas::operator=(MemoryCanvas&& other) noexcept
{
    if (this != &other) {
        release();
        dc_ = std::exchange(other.dc_, nullptr);
        bitmap_ = std::exchange(other.bitmap_, nullptr);
        previousBitmap_ = std::exchange(other.previousBitmap_, nullptr);
        width_ = other.width_;
        height_ = other.height_;
    }
    return *this;
}

void MemoryCanvas::copyTo(HDC target) const noexcept
{
    if (dc_)
        BitBlt(target, 0, 0, width_, height_, dc_, 0, 0, SRCCOPY);
}

void MemoryCanvas::release() noexcept
{
    if (dc_ && previousBitmap_)
        SelectObject(dc_, previousBitmap_);
    if (bitmap_)
        DeleteObject(bitmap_);
    if (dc_)
        DeleteDC(dc_);
    dc_ = nullptr;
    bitmap_ = nullptr;
    previousBitmap_ = nullptr;
}
