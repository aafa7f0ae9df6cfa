/*
 * Paints the main scene with GDI+. paintScene saves the graphics state, turns on anti-aliasing and
 * half-pixel offsets, clips to the background's box and draws each object of the model back to
 * front in a fixed order, then restores the state so the caller's settings survive. Each helper
 * makes its own brushes, pens and fonts on every call. Disabled controls are drawn at reduced
 * opacity, and a focus frame appears only when the window has the focus and the control is the
 * model's focused one.
 */
#include "ScenePainter.h"

#include "GdiplusConvert.h"
#include "LogoPicture.h"
#include "RadioButtonStyle.h"
#include "SceneFont.h"
#include "SwitchPicture.h"

#include "supervisor/runtime/WindowsText.h"

namespace {

// A disabled control is drawn faded.
constexpr double disabledOpacity = 0.6;
constexpr Argb textColour = Argb::fromValue(0xFF000000);
constexpr Argb focusColour = Argb::fromValue(0xFF000000);
constexpr float textPixels = 11;

void paintBackground(Gdiplus::Graphics& graphics, const TvgBackground& background)
{
    const Gdiplus::RectF box = toRectF(background.Bounds);
    GradientAxis axis;
    if (!gradientAxisFor(background.Fill, background.Bounds, axis)) {
        const Gdiplus::SolidBrush flat(toColor(background.Fill.stopColour));
        graphics.FillRectangle(&flat, box);
        return;
    }
    const Gdiplus::Color start = toColor(background.Fill.startColour);
    const Gdiplus::Color stop = toColor(background.Fill.stopColour);
    Gdiplus::LinearGradientBrush fill(toPointF(axis.from), toPointF(axis.to), start, stop);
    // Four stops keep the start colour from 0 up to the axis's start offset and the stop colour
    // from its stop offset to 1, so the blend runs only between the two offsets; with offsets 0.2
    // and 0.8 the first and last fifths are flat.
    const Gdiplus::Color colours[] = {start, start, stop, stop};
    const Gdiplus::REAL offsets[] = {0, static_cast<Gdiplus::REAL>(axis.startOffset),
                                     static_cast<Gdiplus::REAL>(axis.stopOffset), 1};
    fill.SetInterpolationColors(colours, offsets, 4);
    graphics.FillRectangle(&fill, box);
}

// A dotted frame just inside `rect`.
void paintFocus(Gdiplus::Graphics& graphics, const SceneRect& rect)
{
    Gdiplus::Pen pen(toColor(focusColour), 1);
    pen.SetDashStyle(Gdiplus::DashStyleDot);
    graphics.DrawRectangle(&pen, toRectF(insetBy(rect, 0.5, 0.5, 0.5, 0.5)));
}

void paintOnOffButton(Gdiplus::Graphics& graphics, const TvgBitmapStateButton& button, bool focused)
{
    // The normal and the mouse-over picture are the same switch, labelled ON.
    const bool on = button.ShownPicture() != TvgBitmapStateButton::Picture::BitmapDown;
    // The switch keeps its 76 x 30 size unless the button's box is smaller, in which case it
    // shrinks to fit, centred on whole pixels.
    const SceneRect place = centredFit(button.Bounds(), switchPicture::size);
    paintSwitchPicture(graphics, place, on, button.Enabled() ? 1.0 : disabledOpacity);
    // The focus frame goes two pixels outside the switch picture, not around the button's whole
    // box.
    if (focused)
        paintFocus(graphics, insetBy(place, -2, -2, -2, -2));
}

void paintImage(Gdiplus::Graphics& graphics, const TvgImage& image)
{
    // The logo keeps its own size from the box's top-left corner; the clip cuts off whatever
    // overhangs a smaller box instead of scaling it, and Restore lifts the clip for the objects
    // drawn after it.
    const SceneRect place{image.Bounds.x, image.Bounds.y, logoPicture::size.width, logoPicture::size.height};
    const Gdiplus::GraphicsState saved = graphics.Save();
    graphics.IntersectClip(toRectF(image.Bounds));
    paintLogoPicture(graphics, place);
    graphics.Restore(saved);
}

void paintRadioButton(Gdiplus::Graphics& graphics, const TvgRadioButton& button, double now, bool focused)
{
    using namespace radioButtonStyle;
    const double opacity = button.Enabled() ? 1.0 : disabledOpacity;
    const RadioButtonLayout layout = radioButtonLayout(button.Bounds());

    const Gdiplus::SolidBrush circle(toColor(fadedBy(circleFill, opacity)));
    graphics.FillEllipse(&circle, toRectF(layout.circle));
    const Gdiplus::Pen outline(toColor(fadedBy(circleOutline, opacity)), 1);
    // Inset by half a pixel so the one-pixel pen lies inside the circle's box.
    graphics.DrawEllipse(&outline, toRectF(insetBy(layout.circle, 0.5, 0.5, 0.5, 0.5)));
    // The dot's fading colour is multiplied by the disabled opacity too, so a fade and a disabled
    // look combine.
    const Gdiplus::SolidBrush dot(toColor(fadedBy(button.DotColourAt(now), opacity)));
    graphics.FillEllipse(&dot, toRectF(layout.dot));

    // On one line from the box's left edge, centred on its middle line. Laid
    // out from a point, not in the box: a face wider than Tahoma then runs
    // past the box instead of losing letters.
    Gdiplus::StringFormat format;
    format.SetAlignment(Gdiplus::StringAlignmentNear);
    format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    format.SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap);
    const auto font = makeSceneFont(textPixels);
    const Gdiplus::SolidBrush brush(toColor(fadedBy(textColour, opacity)));
    graphics.DrawString(wide(button.Text()), -1, font.get(), toPointF({layout.text.x, layout.text.centre().y}),
                        &format, &brush);
    // A focused radio button frames its whole box, text included.
    if (focused)
        paintFocus(graphics, button.Bounds());
}

void paintLabel(Gdiplus::Graphics& graphics, const TvgText& label)
{
    // Without the no-wrap flag the text wraps inside the box, centred both ways.
    Gdiplus::StringFormat format;
    format.SetAlignment(Gdiplus::StringAlignmentCenter);
    format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    const auto font = makeSceneFont(textPixels);
    const Gdiplus::SolidBrush brush(toColor(textColour));
    graphics.DrawString(wide(label.Text), -1, font.get(), toRectF(label.Bounds), &format, &brush);
}

} // namespace

void paintScene(Gdiplus::Graphics& graphics, const MainSceneModel& scene, const SceneView& view)
{
    const Gdiplus::GraphicsState saved = graphics.Save();
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    // Pixel edges on whole numbers: a box at whole coordinates fills whole pixels.
    graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
    // Everything drawn afterwards stays inside the background's box.
    graphics.IntersectClip(toRectF(scene.Root1.Bounds));

    const auto focused = [&](const SceneControl& control) {
        // True only when the window has the keyboard focus and the model's focused control is this
        // very object, compared by address.
        return view.windowFocused && scene.Focused() == &control;
    };
    // In the scene's drawing order.
    paintBackground(graphics, scene.Root1);
    paintOnOffButton(graphics, scene.BitmapStateButton2, focused(scene.BitmapStateButton2));
    paintImage(graphics, scene.Image1);
    paintRadioButton(graphics, scene.RadioButton1, view.now, focused(scene.RadioButton1));
    paintRadioButton(graphics, scene.RadioButton2, view.now, focused(scene.RadioButton2));
    paintLabel(graphics, scene.Text1);

    graphics.Restore(saved);
}
