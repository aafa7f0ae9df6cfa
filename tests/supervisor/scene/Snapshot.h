#pragma once

#include "supervisor/scene/Argb.h"
#include "supervisor/scene/MainScene.h"

#include <windows.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// A picture of what the scene or a window showed, pixel by pixel, to look at
// and to save for a person to look at.
class Snapshot {
public:
    Snapshot(int width, int height);

    int width() const noexcept { return width_; }
    int height() const noexcept { return height_; }
    Argb at(int x, int y) const;
    void set(int x, int y, std::uint32_t argb);
    // Saved as PNG in the working folder (the test's build folder); returns
    // the full path, in UTF-8, for the test's output.
    std::string savePng(const std::wstring& fileName) const;

    // The scene rendered from (margin, margin) in a picture `margin` pixels
    // larger on every side, the margin first filled with `marginColour`.
    static Snapshot ofScene(const MainScene& scene, int margin, std::uint32_t marginColour);
    // What a window's client area shows on the screen, once it has painted.
    static Snapshot ofClientArea(HWND window);

private:
    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_; // 0xAARRGGBB, top row first
};

// True when two colours differ by at most `tolerance` in each channel.
bool colourNear(Argb a, Argb b, int tolerance);

// Shows colours as #AARRGGBB in failure messages.
void PrintTo(Argb colour, std::ostream* out);
