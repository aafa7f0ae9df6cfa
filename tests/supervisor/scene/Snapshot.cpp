/*
 * Captures pixels from two sources into a Snapshot, an ARGB grid stored top row first. ofScene
 * draws the scene with GDI+ into a bitmap offset by a margin and copies the locked rows.
 * ofClientArea copies the window's on-screen client area into a memory canvas and reads it back
 * with GetDIBits. savePng writes a snapshot through the GDI+ PNG encoder and returns its full
 * path. colourNear and PrintTo support comparisons and failure messages.
 */
#include "Snapshot.h"

#include "supervisor/scene/DibFormat.h"
#include "supervisor/scene/GdiplusApi.h"
#include "supervisor/scene/MemoryCanvas.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <stdexcept>

namespace {

CLSID pngEncoder()
{
    UINT count = 0;
    UINT bytes = 0;
    // GDI+ first reports how many encoders there are and their total size in bytes; the entries'
    // strings share the same buffer, so the buffer is sized in bytes, not entries.
    Gdiplus::GetImageEncodersSize(&count, &bytes);
    std::vector<unsigned char> buffer(bytes);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    Gdiplus::GetImageEncoders(count, bytes, codecs);
    for (UINT i = 0; i < count; ++i)
        if (std::wcscmp(codecs[i].MimeType, L"image/png") == 0)
            return codecs[i].Clsid;
    // Throws when no encoder reports the PNG MIME type.
    throw std::runtime_error("GDI+ has no PNG encoder");
}

// What a memory canvas holds, read back whole.
Snapshot snapshotOf(const MemoryCanvas& canvas, int width, int height)
{
    Snapshot picture(width, height);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    BITMAPINFO format = topDown32BitFormat(width, height);
    const auto bitmap = static_cast<HBITMAP>(GetCurrentObject(canvas.dc(), OBJ_BITMAP));
    // GetDIBits returns the number of scan lines it copied, and anything other than `height`
    // counts as failure. The loop below reads pixels[y * width + x] as row y, so the format must
    // deliver rows top first.
    if (GetDIBits(canvas.dc(), bitmap, 0, height, pixels.data(), &format, DIB_RGB_COLORS) != height)
        throw std::runtime_error("the canvas cannot be read");
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.set(x, y, pixels[static_cast<std::size_t>(y) * width + x] | 0xFF000000u); // GDI leaves alpha unset
    return picture;
}

} // namespace

Snapshot::Snapshot(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height)
{
}

Argb Snapshot::at(int x, int y) const
{
    // Both coordinates are checked, so a test that reads off the picture gets std::out_of_range
    // rather than a neighbouring pixel.
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        throw std::out_of_range("pixel outside the snapshot");
    return Argb::fromValue(pixels_[static_cast<std::size_t>(y) * width_ + x]);
}

void Snapshot::set(int x, int y, std::uint32_t argb)
{
    pixels_.at(static_cast<std::size_t>(y) * width_ + x) = argb;
}

std::string Snapshot::savePng(const std::wstring& fileName) const
{
    // The bitmap takes a writable pointer to the pixels, which this const method cannot pass from
    // pixels_, so it is given a copy; the stride is width_ × 4 bytes, one 32-bit pixel per column.
    std::vector<std::uint32_t> copy = pixels_;
    Gdiplus::Bitmap bitmap(width_, height_, width_ * 4, PixelFormat32bppARGB,
                           reinterpret_cast<BYTE*>(copy.data()));
    const CLSID encoder = pngEncoder();
    if (bitmap.Save(fileName.c_str(), &encoder, nullptr) != Gdiplus::Ok)
        throw std::runtime_error("the PNG could not be saved");
    // The name is resolved against the working folder, then converted to UTF-8 with its NUL; four
    // bytes for each UTF-16 unit cover any path that fits in MAX_PATH.
    wchar_t full[MAX_PATH] = {};
    GetFullPathNameW(fileName.c_str(), MAX_PATH, full, nullptr);
    char utf8[4 * MAX_PATH] = {};
    WideCharToMultiByte(CP_UTF8, 0, full, -1, utf8, sizeof utf8, nullptr, nullptr);
    return utf8;
}

Snapshot Snapshot::ofScene(const MainScene& scene, int margin, std::uint32_t marginColour)
{
    const SIZE client = scene.clientSize();
    // For example, a 300 × 200 client with a margin of 4 gives a 308 × 208 picture.
    const int width = client.cx + 2 * margin;
    const int height = client.cy + 2 * margin;
    Gdiplus::Bitmap bitmap(width, height, PixelFormat32bppARGB);
    {
        Gdiplus::Graphics graphics(&bitmap);
        graphics.Clear(Gdiplus::Color(marginColour));
        graphics.TranslateTransform(static_cast<Gdiplus::REAL>(margin), static_cast<Gdiplus::REAL>(margin));
        scene.render(graphics);
    }
    Snapshot picture(width, height);
    Gdiplus::BitmapData data{};
    Gdiplus::Rect all(0, 0, width, height);
    if (bitmap.LockBits(&all, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &data) != Gdiplus::Ok)
        throw std::runtime_error("the rendering cannot be read");
    for (int y = 0; y < height; ++y) {
        // Stride is the byte length of a row and need not equal width × 4, so each row is located
        // from Scan0 by y × Stride.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const BYTE*>(data.Scan0) + y * data.Stride);
        for (int x = 0; x < width; ++x)
            picture.set(x, y, row[x]);
    }
    bitmap.UnlockBits(&data);
    return picture;
}

Snapshot Snapshot::ofClientArea(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    // Any pending paint is handled first, so the copy shows the latest state.
    UpdateWindow(window);
    const HDC screen = GetDC(window);
    const MemoryCanvas canvas(screen, client.right, client.bottom);
    // Copies from the window's DC, that is, what the screen shows, into a memory canvas of the
    // client's size.
    BitBlt(canvas.dc(), 0, 0, client.right, client.bottom, screen, 0, 0, SRCCOPY);
    ReleaseDC(window, screen);
    return snapshotOf(canvas, client.right, client.bottom);
}

bool colourNear(Argb a, Argb b, int tolerance)
{
    // Each channel is compared on its own. With a tolerance of 2, 0xFF102030 and 0xFF122131 are
    // near, but 0xFF102030 and 0xFF102033 are not.
    return std::abs(a.alpha - b.alpha) <= tolerance && std::abs(a.red - b.red) <= tolerance &&
           std::abs(a.green - b.green) <= tolerance && std::abs(a.blue - b.blue) <= tolerance;
}

void PrintTo(Argb colour, std::ostream* out)
{
    // "#", eight hex digits and the NUL fill the ten chars exactly.
    char text[10];
    std::snprintf(text, sizeof text, "#%08X", static_cast<unsigned>(colour.value()));
    *out << text;
}
