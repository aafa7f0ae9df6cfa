#include "IcoFile.h"

#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace {

// The icon format is little-endian throughout.
class LittleEndianBytes {
public:
    void u8(std::uint32_t value) { bytes_.push_back(static_cast<char>(value & 0xFF)); }
    void u16(std::uint32_t value)
    {
        u8(value);
        u8(value >> 8);
    }
    void u32(std::uint32_t value)
    {
        u16(value);
        u16(value >> 16);
    }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

constexpr std::uint32_t directorySize = 6;
constexpr std::uint32_t entrySize = 16;
constexpr std::uint32_t bitmapHeaderSize = 40;

std::uint32_t maskRowBytes(int side)
{
    return static_cast<std::uint32_t>((side + 31) / 32 * 4);
}

std::uint32_t imageSize(int side)
{
    const auto s = static_cast<std::uint32_t>(side);
    return bitmapHeaderSize + s * s * 4 + maskRowBytes(side) * s;
}

// A device-independent bitmap as icons hold it: its height counts the colour
// rows and the mask rows together, and rows run from the bottom up.
void writeImage(LittleEndianBytes& out, const SquarePicture& picture)
{
    const int side = picture.side;
    out.u32(bitmapHeaderSize);
    out.u32(static_cast<std::uint32_t>(side));
    out.u32(static_cast<std::uint32_t>(side * 2));
    out.u16(1);  // planes
    out.u16(32); // bits per pixel
    out.u32(0);  // no compression
    out.u32(imageSize(side) - bitmapHeaderSize);
    out.u32(0);
    out.u32(0);
    out.u32(0);
    out.u32(0);
    for (int y = side - 1; y >= 0; --y)
        for (int x = 0; x < side; ++x) {
            const std::uint32_t argb = picture.pixels[static_cast<std::size_t>(y) * side + x];
            out.u8(argb);       // blue
            out.u8(argb >> 8);  // green
            out.u8(argb >> 16); // red
            out.u8(argb >> 24); // alpha
        }
    // The mask: a set bit is a transparent pixel.
    for (int y = side - 1; y >= 0; --y) {
        std::uint32_t written = 0;
        for (int x = 0; x < side; x += 8) {
            std::uint32_t bits = 0;
            for (int bit = 0; bit < 8 && x + bit < side; ++bit)
                if ((picture.pixels[static_cast<std::size_t>(y) * side + x + bit] >> 24) == 0)
                    bits |= 0x80u >> bit;
            out.u8(bits);
            ++written;
        }
        for (; written < maskRowBytes(side); ++written)
            out.u8(0);
    }
}

} // namespace

void writeIcoFile(const std::string& path, const std::vector<SquarePicture>& pictures)
{
    LittleEndianBytes out;
    out.u16(0); // reserved
    out.u16(1); // an icon, not a cursor
    out.u16(static_cast<std::uint32_t>(pictures.size()));
    std::uint32_t offset = directorySize + entrySize * static_cast<std::uint32_t>(pictures.size());
    for (const SquarePicture& picture : pictures) {
        if (picture.side < 1 || picture.side > 256)
            throw std::runtime_error("an icon image is 1 to 256 pixels wide");
        // 256 is written as 0: the field has one byte.
        out.u8(picture.side == 256 ? 0 : static_cast<std::uint32_t>(picture.side));
        out.u8(picture.side == 256 ? 0 : static_cast<std::uint32_t>(picture.side));
        out.u8(0); // no palette
        out.u8(0);
        out.u16(1);
        out.u16(32);
        out.u32(imageSize(picture.side));
        out.u32(offset);
        offset += imageSize(picture.side);
    }
    for (const SquarePicture& picture : pictures)
        writeImage(out, picture);

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(out.bytes().data(), static_cast<std::streamsize>(out.bytes().size()));
    file.close();
    if (!file)
        throw std::runtime_error("cannot write " + path);
}
