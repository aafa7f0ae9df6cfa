#pragma once

#include "GdiplusApi.h"

#include <memory>

// The scene's typeface, Tahoma, at a size in pixels. Where Tahoma is not
// installed the system's sans-serif face stands in, so text never vanishes.
std::unique_ptr<Gdiplus::Font> makeSceneFont(float pixels, INT style = Gdiplus::FontStyleRegular);
