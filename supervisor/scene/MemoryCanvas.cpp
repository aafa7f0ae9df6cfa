#include "MemoryCanvas.h"

#include "DibFormat.h"

MemoryCanvas::MemoryCanvas(HDC compatibleWith, int width, int height) noexcept
    : dc_(CreateCompatibleDC(compatibleWith)), width_(width), height_(height)
{
    if (!dc_)
        return;
    // 32 bits, whatever the target's format: GDI+ draws into it at full
    // colour and the copy converts once.
    const BITMAPINFO info = topDown32BitFormat(width, height);
    void* bits = nullptr;
    bitmap_.reset(CreateDIBSection(dc_.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (bitmap_)
        previousBitmap_ = SelectObject(dc_.get(), bitmap_.get());
}

MemoryCanvas::~MemoryCanvas()
{
    // A bitmap still selected into a device context cannot be deleted.
    if (previousBitmap_)
        SelectObject(dc_.get(), previousBitmap_);
}

void MemoryCanvas::copyTo(HDC target) const noexcept
{
    if (bitmap_)
        BitBlt(target, 0, 0, width_, height_, dc_.get(), 0, 0, SRCCOPY);
}
