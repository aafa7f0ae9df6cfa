#pragma once

#include "LinearGradient.h"
#include "SceneGeometry.h"

#include <string>

// The scene's passive objects: drawn, never hit by the mouse or focused.

// The scene's root: fills its box with a gradient.
struct TvgBackground {
    SceneRect Bounds;
    LinearGradient Fill;
};

// A picture drawn at its own size from the box's top-left corner, never
// stretched.
struct TvgImage {
    SceneRect Bounds;
};

// A label in the scene's default text settings: Tahoma 11 pixels, black,
// centred in its box both ways, wrapped at word ends.
struct TvgText {
    SceneRect Bounds;
    std::u16string Text;
};
