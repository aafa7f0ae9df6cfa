#pragma once

// The scene is laid out at 96 pixels per inch and scaled to the display.
constexpr int sceneDpi = 96;

// The screen's pixels per inch as this process sees them: the system setting
// when the program declares itself DPI aware, 96 when it does not (Windows
// then scales the window's pixels itself).
int systemDpi() noexcept;
