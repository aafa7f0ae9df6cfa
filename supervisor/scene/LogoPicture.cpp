/*
 * Draws the logo mark with GDI+. It lays the mark out on a square as wide as logoPicture::size and
 * lets the transform scale that square into `place`. The disc, the rim and the letter are painted
 * in that order, each over the one before. The saved graphics state is restored at the end, so the
 * caller's transform is left unchanged.
 */
#include "LogoPicture.h"

#include "LogoMark.h"

namespace {

Gdiplus::Color toColor(logoMark::Colour colour)
{
    return Gdiplus::Color(255, colour.red, colour.green, colour.blue);
}

Gdiplus::PointF at(logoMark::Point point, Gdiplus::REAL side)
{
    return Gdiplus::PointF(static_cast<Gdiplus::REAL>(point.x) * side, static_cast<Gdiplus::REAL>(point.y) * side);
}

// Returns the square that bounds a circle, which is the form GDI+'s ellipse and arc calls take;
// the radius is scaled by `side` just like the coordinates.
Gdiplus::RectF circleBounds(logoMark::Point centre, double radius, Gdiplus::REAL side)
{
    const auto r = static_cast<Gdiplus::REAL>(radius) * side;
    const Gdiplus::PointF c = at(centre, side);
    return Gdiplus::RectF(c.X - r, c.Y - r, 2 * r, 2 * r);
}

} // namespace

void paintLogoPicture(Gdiplus::Graphics& graphics, const SceneRect& place)
{
    using namespace logoMark;
    const Gdiplus::GraphicsState saved = graphics.Save();
    graphics.TranslateTransform(static_cast<Gdiplus::REAL>(place.x), static_cast<Gdiplus::REAL>(place.y));
    graphics.ScaleTransform(static_cast<Gdiplus::REAL>(place.width / logoPicture::size.width),
                            static_cast<Gdiplus::REAL>(place.height / logoPicture::size.height));
    // The mark's coordinates are fractions of one side, so the width serves for both axes of this
    // square picture.
    const auto side = static_cast<Gdiplus::REAL>(logoPicture::size.width);

    const Gdiplus::RectF disc = circleBounds(discCentre, discRadius, side);
    // A pixel beyond the disc at each end, so GDI+'s repeat never shows at its edge.
    Gdiplus::LinearGradientBrush discFill(Gdiplus::PointF(0, disc.Y - 1), Gdiplus::PointF(0, disc.GetBottom() + 1),
                                          toColor(discTop), toColor(discBottom));
    graphics.FillEllipse(&discFill, disc);

    const Gdiplus::Pen rim(toColor(white), static_cast<Gdiplus::REAL>(rimWidth) * side);
    // A pen's stroke is centred on its path, so drawing at the radius less half the rim width
    // keeps the whole rim inside the disc.
    graphics.DrawEllipse(&rim, circleBounds(discCentre, discRadius - rimWidth / 2, side));

    // The letter's parts as outlines of one path, filled at once, so that no
    // seam shows where they meet. All run clockwise: with the winding rule
    // their overlaps fill.
    const auto half = static_cast<Gdiplus::REAL>(strokeWidth / 2) * side;
    const Gdiplus::PointF top = at(stemTop, side);
    const Gdiplus::PointF bottom = at(stemBottom, side);
    const Gdiplus::PointF topBar = at(topBarEnd, side);
    const Gdiplus::PointF lowerBar = at(lowerBarStart, side);
    Gdiplus::GraphicsPath letter(Gdiplus::FillModeWinding);
    letter.AddEllipse(top.X - half, top.Y - half, 2 * half, 2 * half);
    letter.AddEllipse(bottom.X - half, bottom.Y - half, 2 * half, 2 * half);
    letter.AddRectangle(Gdiplus::RectF(top.X - half, top.Y, 2 * half, bottom.Y - top.Y));
    letter.AddRectangle(Gdiplus::RectF(top.X, topBar.Y - half, topBar.X - top.X, 2 * half));
    letter.AddRectangle(Gdiplus::RectF(top.X, lowerBar.Y - half, lowerBar.X - top.X, 2 * half));
    letter.StartFigure();
    // The bowl's half ring runs along the outer arc from the top (-90 degrees), clockwise through
    // 180 to the bottom, then back along the inner arc counterclockwise. The closed figure is the
    // ring between the two arcs.
    letter.AddArc(circleBounds(bowlCentre, bowlRadius + strokeWidth / 2, side), -90, 180);
    letter.AddArc(circleBounds(bowlCentre, bowlRadius - strokeWidth / 2, side), 90, -180);
    letter.CloseFigure();
    const Gdiplus::SolidBrush letterFill(toColor(white));
    graphics.FillPath(&letterFill, &letter);

    graphics.Restore(saved);
}
