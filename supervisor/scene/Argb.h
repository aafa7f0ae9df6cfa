#pragma once

#include <cmath>
#include <cstdint>

// A colour as alpha, red, green and blue, 8 bits each, in the order the scene
// writes its colours ("#AARRGGBB"). Alpha is straight, not premultiplied.
struct Argb {
    std::uint8_t alpha = 0;
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    static constexpr Argb fromValue(std::uint32_t value) noexcept
    {
        return {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
                static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
    }
    constexpr std::uint32_t value() const noexcept
    {
        return std::uint32_t{alpha} << 24 | std::uint32_t{red} << 16 | std::uint32_t{green} << 8 | blue;
    }
    friend constexpr bool operator==(Argb, Argb) = default;
};

// The colour with its alpha multiplied by `opacity` (0 to 1): how a disabled
// or half-faded part is drawn.
inline Argb fadedBy(Argb colour, double opacity) noexcept
{
    const double clamped = opacity < 0 ? 0 : opacity > 1 ? 1 : opacity;
    colour.alpha = static_cast<std::uint8_t>(std::lround(colour.alpha * clamped));
    return colour;
}
