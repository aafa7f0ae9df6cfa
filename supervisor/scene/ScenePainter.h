#pragma once

#include "GdiplusApi.h"
#include "MainSceneModel.h"

struct SceneView {
    // The time the fades are drawn at.
    double now = 0;
    // Whether the window has the keyboard focus, so the focused control shows it.
    bool windowFocused = false;
};

// Paints the whole scene in scene pixels, from the graphics' current origin
// and at its current scale, clipped to the client area: nothing lands outside
// it.
void paintScene(Gdiplus::Graphics& graphics, const MainSceneModel& scene, const SceneView& view);
