#pragma once

#include "GdiplusApi.h"
#include "SceneGeometry.h"

// The product's logo for the window: the mark of LogoMark.h on a picture of
// 142 x 142 pixels, transparent around the disc.
namespace logoPicture {
constexpr SceneSize size{142, 142};
}

// Draws the logo into `place`, scaled to it.
void paintLogoPicture(Gdiplus::Graphics& graphics, const SceneRect& place);
