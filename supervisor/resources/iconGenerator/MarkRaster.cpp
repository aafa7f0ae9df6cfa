/*
 * Rasterises the logo mark into a square picture. rasteriseMark splits each pixel into 8×8 sample
 * points, mapped into a unit square where 0 is the picture's top or left edge and 1 its bottom or
 * right. sample colours each point from the logoMark geometry: transparent outside the disc, white
 * on the rim and letter, and a vertical gradient elsewhere. The samples are summed premultiplied,
 * averaged, and toArgb turns the average back into straight-alpha 0xAARRGGBB.
 */
#include "MarkRaster.h"

#include "supervisor/scene/LogoMark.h"

#include <algorithm>
#include <cmath>

namespace {

using logoMark::Point;

// Channels run from 0 to 1; the same type holds straight colours from sample and premultiplied
// sums in rasteriseMark.
struct Rgba {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 0;
};

double distance(Point a, Point b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

double distanceToSegment(Point p, Point a, Point b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    // t places p's projection along a→b, clamped to the segment, so points beyond an end measure
    // to that end and the stem gets round caps. Example: a=(0,0), b=(0,1), p=(0,1.5) gives t=1.5,
    // clamped to 1, so the distance is 0.5.
    const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return distance(p, {a.x + t * dx, a.y + t * dy});
}

// The same outline the window's logo fills: the stem with round ends, the
// two bars, and the bowl as the right half of a ring.
bool insideLetter(Point p)
{
    using namespace logoMark;
    const double half = strokeWidth / 2;
    if (distanceToSegment(p, stemTop, stemBottom) <= half)
        return true;
    // The bars are horizontal bands centred on the y of topBarEnd and lowerBarStart, running only
    // from the stem's x to the bowl's centre.
    const bool betweenStemAndBowl = p.x >= stemTop.x && p.x <= bowlCentre.x;
    if (betweenStemAndBowl && (std::fabs(p.y - topBarEnd.y) <= half || std::fabs(p.y - lowerBarStart.y) <= half))
        return true;
    // The bowl is a ring of stroke width around bowlRadius, kept only at or right of the bowl's
    // centre.
    return p.x >= bowlCentre.x && std::fabs(distance(p, bowlCentre) - bowlRadius) <= half;
}

Rgba opaque(logoMark::Colour colour)
{
    // The mark's colours are given as 0 to 255 per channel.
    return {colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0, 1};
}

// The colour of one point of the mark; transparent outside the disc.
Rgba sample(Point p)
{
    using namespace logoMark;
    const double fromCentre = distance(p, discCentre);
    if (fromCentre > discRadius)
        return {};
    // A band rimWidth wide inside the disc's edge is painted white, like the letter.
    if (fromCentre >= discRadius - rimWidth || insideLetter(p))
        return opaque(white);
    // t is 0 at the disc's top and 1 at its bottom, so the disc's centre row takes the colour
    // midway between discTop and discBottom.
    const double t = (p.y - (discCentre.y - discRadius)) / (2 * discRadius);
    const Rgba top = opaque(discTop);
    const Rgba bottom = opaque(discBottom);
    return {top.red + (bottom.red - top.red) * t, top.green + (bottom.green - top.green) * t,
            top.blue + (bottom.blue - top.blue) * t, 1};
}

std::uint32_t toArgb(const Rgba& premultiplied)
{
    const auto channel = [](double value) {
        // The clamp keeps rounding drift past 1 from overflowing a byte.
        return static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255));
    };
    // Zero coverage becomes fully transparent black, and the colour is never divided by zero.
    if (premultiplied.alpha <= 0)
        return 0;
    // Dividing by alpha restores straight colour. Example: white over half the samples gives alpha
    // 0.5 and premultiplied red 0.5, so red is 255 and alpha is lround(127.5) = 128.
    return channel(premultiplied.alpha) << 24 | channel(premultiplied.red / premultiplied.alpha) << 16 |
           channel(premultiplied.green / premultiplied.alpha) << 8 | channel(premultiplied.blue / premultiplied.alpha);
}

} // namespace

SquarePicture rasteriseMark(int side)
{
    constexpr int samplesPerAxis = 8;
    // Pixels are row-major, y * side + x.
    SquarePicture picture{side, std::vector<std::uint32_t>(static_cast<std::size_t>(side) * side)};
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // Colours are averaged premultiplied, so transparent samples add
            // no colour to an edge pixel.
            Rgba sum;
            for (int sy = 0; sy < samplesPerAxis; ++sy)
                for (int sx = 0; sx < samplesPerAxis; ++sx) {
                    const Point p{(x + (sx + 0.5) / samplesPerAxis) / side, (y + (sy + 0.5) / samplesPerAxis) / side};
                    const Rgba s = sample(p);
                    sum.red += s.red * s.alpha;
                    sum.green += s.green * s.alpha;
                    sum.blue += s.blue * s.alpha;
                    sum.alpha += s.alpha;
                }
            constexpr double count = samplesPerAxis * samplesPerAxis;
            picture.pixels[static_cast<std::size_t>(y) * side + x] =
                toArgb({sum.red / count, sum.green / count, sum.blue / count, sum.alpha / count});
        }
    return picture;
}
