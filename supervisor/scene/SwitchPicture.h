#pragma once

#include "Argb.h"
#include "GdiplusApi.h"
#include "SceneGeometry.h"

// The on/off button's pictures: a switch of 76 x 30 pixels labelled ON, with
// its knob on the right over a green track, or labelled OFF, with its knob on
// the left over a grey one.
namespace switchPicture {

constexpr SceneSize size{76, 30};
constexpr double knobDiameter = 24;
constexpr double knobMargin = 3;
// Knob centres, from the picture's top-left corner.
constexpr ScenePoint knobCentreOn{size.width - knobMargin - knobDiameter / 2, size.height / 2};
constexpr ScenePoint knobCentreOff{knobMargin + knobDiameter / 2, size.height / 2};

constexpr Argb onTrackTop = Argb::fromValue(0xFF5DB87A);
constexpr Argb onTrackBottom = Argb::fromValue(0xFF2E7D4A);
constexpr Argb offTrackTop = Argb::fromValue(0xFF8C8C8C);
constexpr Argb offTrackBottom = Argb::fromValue(0xFF5E5E5E);
constexpr Argb trackOutline = Argb::fromValue(0xFF2B2B2B);
constexpr Argb knobTop = Argb::fromValue(0xFFFFFFFF);
constexpr Argb knobBottom = Argb::fromValue(0xFFDCDCDC);
constexpr Argb knobOutline = Argb::fromValue(0xFF7A7A7A);
constexpr Argb label = Argb::fromValue(0xFFFFFFFF);

} // namespace switchPicture

// Draws the switch into `place`, scaled to it, every colour at `opacity`.
void paintSwitchPicture(Gdiplus::Graphics& graphics, const SceneRect& place, bool on, double opacity);
