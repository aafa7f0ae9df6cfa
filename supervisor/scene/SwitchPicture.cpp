/*
 * Draws the on/off switch as vector shapes: a pill-shaped track with a vertical gradient, a round
 * knob at one end and a bold ON or OFF label beside it. The shapes are laid out in the picture's
 * own 76 x 30 pixels under a translate-and-scale transform that is saved and restored around them,
 * and every colour is faded by the given opacity.
 */
#include "SwitchPicture.h"

#include "GdiplusConvert.h"
#include "SceneFont.h"

using namespace switchPicture;

namespace {

// A rounded bar whose ends are half circles.
void addPill(Gdiplus::GraphicsPath& path, const Gdiplus::RectF& bounds)
{
    const Gdiplus::REAL diameter = bounds.Height;
    // The left half circle starts at 90 degrees, the bottom, and sweeps 180 round the left; the
    // right one starts at 270, the top; CloseFigure adds the straight edges between them.
    path.AddArc(bounds.X, bounds.Y, diameter, diameter, 90, 180);
    path.AddArc(bounds.GetRight() - diameter, bounds.Y, diameter, diameter, 270, 180);
    path.CloseFigure();
}

Gdiplus::LinearGradientBrush verticalFill(const Gdiplus::RectF& bounds, Argb top, Argb bottom, double opacity)
{
    // One pixel taller than the shape, so GDI+'s repeat never shows at its edge.
    return Gdiplus::LinearGradientBrush(Gdiplus::PointF(0, bounds.Y - 1), Gdiplus::PointF(0, bounds.GetBottom() + 1),
                                        toColor(fadedBy(top, opacity)), toColor(fadedBy(bottom, opacity)));
}

} // namespace

void paintSwitchPicture(Gdiplus::Graphics& graphics, const SceneRect& place, bool on, double opacity)
{
    const Gdiplus::GraphicsState saved = graphics.Save();
    // Drawn in the picture's own pixels, then fitted to the place.
    graphics.TranslateTransform(static_cast<Gdiplus::REAL>(place.x), static_cast<Gdiplus::REAL>(place.y));
    // A 38 x 15 place gives a scale of 0.5 both ways; a place of the picture's own size gives 1.
    graphics.ScaleTransform(static_cast<Gdiplus::REAL>(place.width / size.width),
                            static_cast<Gdiplus::REAL>(place.height / size.height));

    // Outlines sit on pixel centres, half a pixel inside the picture.
    const Gdiplus::RectF track(0.5f, 0.5f, static_cast<Gdiplus::REAL>(size.width - 1),
                               static_cast<Gdiplus::REAL>(size.height - 1));
    Gdiplus::GraphicsPath trackPath;
    addPill(trackPath, track);
    auto trackFill = verticalFill(track, on ? onTrackTop : offTrackTop, on ? onTrackBottom : offTrackBottom, opacity);
    graphics.FillPath(&trackFill, &trackPath);
    const Gdiplus::Pen trackPen(toColor(fadedBy(trackOutline, opacity)), 1);
    graphics.DrawPath(&trackPen, &trackPath);

    const ScenePoint knobCentre = on ? knobCentreOn : knobCentreOff;
    // With the on centre at (61, 15) the knob box is 23 x 23 at (49.5, 3.5), so the one-pixel
    // outline runs along pixel centres of the 24-pixel circle.
    const Gdiplus::RectF knob(static_cast<Gdiplus::REAL>(knobCentre.x - knobDiameter / 2 + 0.5),
                              static_cast<Gdiplus::REAL>(knobCentre.y - knobDiameter / 2 + 0.5),
                              static_cast<Gdiplus::REAL>(knobDiameter - 1),
                              static_cast<Gdiplus::REAL>(knobDiameter - 1));
    auto knobFill = verticalFill(knob, knobTop, knobBottom, opacity);
    graphics.FillEllipse(&knobFill, knob);
    const Gdiplus::Pen knobPen(toColor(fadedBy(knobOutline, opacity)), 1);
    graphics.DrawEllipse(&knobPen, knob);

    // The label sits in the track beside the knob.
    const double knobLeft = knobCentre.x - knobDiameter / 2;
    const double knobRight = knobCentre.x + knobDiameter / 2;
    // Both label boxes are 45 pixels wide: ON spans 4 to 49, left of the knob; OFF spans 27 to 72,
    // right of it.
    const SceneRect labelBox = on ? SceneRect{knobMargin + 1, 0, knobLeft - knobMargin - 1, size.height}
                                  : SceneRect{knobRight, 0, size.width - knobMargin - 1 - knobRight, size.height};
    const auto font = makeSceneFont(11, Gdiplus::FontStyleBold);
    Gdiplus::StringFormat format;
    format.SetAlignment(Gdiplus::StringAlignmentCenter);
    format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    format.SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap);
    const Gdiplus::SolidBrush labelBrush(toColor(fadedBy(label, opacity)));
    graphics.DrawString(on ? L"ON" : L"OFF", -1, font.get(), toRectF(labelBox), &format, &labelBrush);

    graphics.Restore(saved);
}
