#pragma once

// The product's mark: a blue disc with a white rim and a white letter P drawn
// as one stroke. The logo in the window and the application icon are both
// drawn from these numbers, so they always match. Coordinates are fractions
// of the picture's side, from its top-left corner.
//
// Plain numbers only: the icon generator, built for the build machine,
// includes this file too.
namespace logoMark {

struct Point {
    double x;
    double y;
};

struct Colour {
    unsigned char red;
    unsigned char green;
    unsigned char blue;
};

constexpr Point discCentre{0.5, 0.5};
constexpr double discRadius = 0.47;
// The disc's fill runs from the top colour at its top to the bottom colour at
// its bottom.
constexpr Colour discTop{0x9C, 0xC8, 0xE4};
constexpr Colour discBottom{0x2C, 0x5F, 0x87};
// The rim lies inside the disc's edge.
constexpr double rimWidth = 0.025;
constexpr Colour white{0xFF, 0xFF, 0xFF};

// The letter, as if written with one round pen: up the stem, right along the
// top bar, round the bowl (the right half of a circle) and back along the
// lower bar to the stem. Its outline is therefore the stem with round ends,
// the two bars, and a half ring for the bowl.
constexpr double strokeWidth = 0.12;
constexpr Point stemBottom{0.37, 0.74};
constexpr Point stemTop{0.37, 0.26};
constexpr Point bowlCentre{0.50, 0.395};
constexpr double bowlRadius = 0.135;
constexpr Point topBarEnd{bowlCentre.x, bowlCentre.y - bowlRadius};
constexpr Point lowerBarStart{bowlCentre.x, bowlCentre.y + bowlRadius};
constexpr Point lowerBarEnd{stemTop.x, lowerBarStart.y};

} // namespace logoMark
