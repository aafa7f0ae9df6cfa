// What the scene draws, checked on renderings as a person would look at the
// window: the background's corners, the switch's ON and OFF pictures, which
// radio button shows its dot, the logo's transparency, the labels, and that
// nothing lands outside the client area. The renderings of the window running,
// pressed and with "Automatic" chosen are left in the build folder as PNG
// files for a person to look at.
#include "Snapshot.h"

#include "supervisor/scene/RadioButtonStyle.h"
#include "supervisor/scene/SwitchPicture.h"
#include "tests/support/productConstants.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <iostream>

namespace {

// Snapshot::ofScene is given this value for the pixels the scene leaves alone. A pixel still
// holding it after rendering counts as untouched, so if the scene drew this exact value there, the
// coverage test would count it as uncovered.
constexpr std::uint32_t sentinel = 0xFFFF00FF;

Snapshot render(const MainScene& scene)
{
    // A margin of 0 makes snapshot pixels line up with scene coordinates, so bounds can index it
    // directly.
    return Snapshot::ofScene(scene, 0, sentinel);
}

Argb pixel(const Snapshot& picture, ScenePoint point)
{
    // floor rather than a plain cast maps a fractional point to the pixel containing it, for
    // example 126.9 to 126, and keeps negative coordinates from rounding towards zero.
    return picture.at(static_cast<int>(std::floor(point.x)), static_cast<int>(std::floor(point.y)));
}

bool isGrey(Argb c)
{
    // Channels within 2 of each other count as grey, which allows for blending in the gradient.
    return std::abs(c.red - c.green) <= 2 && std::abs(c.green - c.blue) <= 2;
}

// Where to look at the switch: inside each possible knob position, above the
// label's line of text.
struct SwitchSamples {
    ScenePoint right;
    ScenePoint left;
};

SwitchSamples switchSamples(const MainScene& scene)
{
    // The switch picture is placed in the button by centredFit, and the knob centres are offsets
    // from that placement. The samples sit 6 pixels below its top edge.
    const SceneRect place = centredFit(scene.BitmapStateButton2.Bounds(), switchPicture::size);
    return {{place.x + switchPicture::knobCentreOn.x, place.y + 6},
            {place.x + switchPicture::knobCentreOff.x, place.y + 6}};
}

bool isKnob(Argb c)
{
    return c.red >= 200 && c.green >= 200 && c.blue >= 200;
}

bool isOnTrack(Argb c)
{
    return c.green > c.red + 30 && c.green > c.blue + 30;
}

bool isOffTrack(Argb c)
{
    // The grey test alone would also accept the knob, so the red bound keeps white knob pixels
    // from passing as OFF track.
    return isGrey(c) && c.red < 170;
}

void expectShowsOn(const Snapshot& picture, const MainScene& scene)
{
    // ON means the knob sits at the right sample and the left sample shows the green track.
    const SwitchSamples at = switchSamples(scene);
    EXPECT_TRUE(isKnob(pixel(picture, at.right))) << testing::PrintToString(pixel(picture, at.right));
    EXPECT_TRUE(isOnTrack(pixel(picture, at.left))) << testing::PrintToString(pixel(picture, at.left));
}

void expectShowsOff(const Snapshot& picture, const MainScene& scene)
{
    // OFF mirrors ON: the knob is at the left sample and the right sample shows grey track.
    const SwitchSamples at = switchSamples(scene);
    EXPECT_TRUE(isKnob(pixel(picture, at.left))) << testing::PrintToString(pixel(picture, at.left));
    EXPECT_TRUE(isOffTrack(pixel(picture, at.right))) << testing::PrintToString(pixel(picture, at.right));
}

Argb dotCentre(const Snapshot& picture, const TvgRadioButton& button)
{
    return pixel(picture, radioButtonLayout(button.Bounds()).dot.centre());
}

constexpr Argb dotShown = TvgRadioButton::shownDotColour;
constexpr Argb circle = radioButtonStyle::circleFill;

// How many pixels of a box are dark enough to be text.
int darkPixels(const Snapshot& picture, const SceneRect& box)
{
    int count = 0;
    // Bounds are truncated to whole pixels and the right and bottom edges are excluded. Only the
    // red channel is tested, which is enough since the background stays grey above that value.
    for (int y = static_cast<int>(box.y); y < static_cast<int>(box.bottom()); ++y)
        for (int x = static_cast<int>(box.x); x < static_cast<int>(box.right()); ++x)
            if (picture.at(x, y).red < 80)
                ++count;
    return count;
}

bool waitUntil(const std::function<bool()>& done)
{
    // The condition is checked before the clock, so one that already holds returns true at once.
    // Otherwise it is polled every 5 ms for up to 10 seconds, and false reports the timeout.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        Sleep(5);
    }
    return true;
}

TEST(SceneRendering, TheBackgroundRunsFromNearTheTopRightToNearTheBottomLeft)
{
    const MainScene scene(96);
    const Snapshot picture = render(scene);
    // Top right lies before the gradient's start and bottom left after its
    // stop: the end colours, held. The other two corners fall 36 % and 64 %
    // of the way along.
    EXPECT_PRED3(colourNear, picture.at(product::sceneWidth - 1, 0), Argb::fromValue(0xFFAFAFAF), 1);
    EXPECT_PRED3(colourNear, picture.at(0, product::sceneHeight - 1), Argb::fromValue(0xFFA6A6A6), 1);
    EXPECT_PRED3(colourNear, picture.at(0, 0), Argb::fromValue(0xFFACACAC), 1);
    EXPECT_PRED3(colourNear, picture.at(product::sceneWidth - 1, product::sceneHeight - 1), Argb::fromValue(0xFFA9A9A9), 1);
}

TEST(SceneRendering, NothingIsDrawnOutsideTheClientAreaAndAllOfItIsCovered)
{
    for (const int dpi : {96, 144}) {
        SCOPED_TRACE(testing::Message() << dpi << " DPI");
        const MainScene scene(dpi);
        // The margin ring around the client area must keep the sentinel. Inside, no pixel may keep
        // it.
        const int margin = 8;
        const Snapshot picture = Snapshot::ofScene(scene, margin, sentinel);
        const SIZE client = scene.clientSize();
        // The client size scales with the DPI. At 144 it is 1.5 times the 96-DPI size, with
        // integer division.
        EXPECT_EQ(client.cx, product::sceneWidth * dpi / 96);
        EXPECT_EQ(client.cy, product::sceneHeight * dpi / 96);
        int outside = 0;
        int uncovered = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const bool inClient = x >= margin && x < margin + client.cx && y >= margin && y < margin + client.cy;
                const bool untouched = picture.at(x, y).value() == sentinel;
                outside += !inClient && !untouched;
                uncovered += inClient && untouched;
            }
        EXPECT_EQ(outside, 0);
        EXPECT_EQ(uncovered, 0);
    }
}

TEST(SceneRendering, TheSwitchShowsOnWhileUpWhereverTheMouseIsAndOffWhilePressed)
{
    MainScene scene(96);
    const Snapshot running = render(scene);
    expectShowsOn(running, scene);
    std::cout << "running: " << running.savePng(L"main-window-running.png") << std::endl;

    // Hovering must leave every pixel of the button box exactly as it was, so the hot state has no
    // picture of its own.
    scene.mouseMove(scene.BitmapStateButton2.Bounds().centre());
    ASSERT_TRUE(scene.BitmapStateButton2.IsHot());
    const Snapshot hovered = render(scene);
    const SceneRect box = scene.BitmapStateButton2.Bounds();
    for (int y = static_cast<int>(box.y); y < static_cast<int>(box.bottom()); ++y)
        for (int x = static_cast<int>(box.x); x < static_cast<int>(box.right()); ++x)
            ASSERT_EQ(hovered.at(x, y), running.at(x, y)) << "at " << x << ", " << y;

    scene.mouseDown(box.centre());
    scene.mouseUp(box.centre());
    const Snapshot pressed = render(scene);
    expectShowsOff(pressed, scene);
    std::cout << "pressed: " << pressed.savePng(L"main-window-pressed.png") << std::endl;

    // Switched off, the button is then disabled: still OFF, but faded.
    scene.BitmapStateButton2.setEnabled(false);
    const Snapshot disabled = render(scene);
    const ScenePoint knob = switchSamples(scene).left;
    // Disabling fades the knob: its red drops by more than 20, yet stays above the lower bound, so
    // it does not turn dark.
    EXPECT_LT(pixel(disabled, knob).red, pixel(pressed, knob).red - 20);
    EXPECT_GT(pixel(disabled, knob).red, 0xAF);
}

TEST(SceneRendering, ManualShowsItsDotAtStartAndAutomaticOnceChosen)
{
    MainScene scene(96);
    const Snapshot atStart = render(scene);
    EXPECT_PRED3(colourNear, dotCentre(atStart, scene.RadioButton1), dotShown, 2);
    EXPECT_PRED3(colourNear, dotCentre(atStart, scene.RadioButton2), circle, 2);

    scene.RadioButton2.setIsChecked(true);
    // The dots fade between states, so the test re-renders until both reach their end colours
    // rather than checking a single frame.
    ASSERT_TRUE(waitUntil([&] {
        const Snapshot now = render(scene);
        return colourNear(dotCentre(now, scene.RadioButton2), dotShown, 2) &&
               colourNear(dotCentre(now, scene.RadioButton1), circle, 2);
    })) << "the dots did not finish fading";
    std::cout << "automatic: " << render(scene).savePng(L"main-window-automatic.png") << std::endl;
}

TEST(SceneRendering, TheLogoIsADiscWithALetterAndLeavesTheBackgroundShowingAroundIt)
{
    const MainScene scene(96);
    const Snapshot picture = render(scene);
    const SceneRect logo = scene.Image1.Bounds;

    // Sampled 3 pixels in from the logo's corner, the background must show through as grey within
    // the gradient's range.
    const Argb corner = picture.at(static_cast<int>(logo.x) + 3, static_cast<int>(logo.y) + 3);
    EXPECT_TRUE(isGrey(corner) && corner.red >= 0xA5 && corner.red <= 0xB0) << testing::PrintToString(corner);

    const Argb discBelowLetter = picture.at(static_cast<int>(logo.x) + 71, static_cast<int>(logo.y) + 126);
    EXPECT_GT(discBelowLetter.blue, discBelowLetter.red + 40) << testing::PrintToString(discBelowLetter);

    // The stem's x is 0.37 of the 142-pixel width: 52.54, truncated to 52 pixels from the logo's
    // left edge.
    const Argb stem = picture.at(static_cast<int>(logo.x + 0.37 * 142), static_cast<int>(logo.y) + 71);
    EXPECT_PRED3(colourNear, stem, Argb::fromValue(0xFFFFFFFF), 8);
}

TEST(SceneRendering, TheLabelsAreWritten)
{
    const MainScene scene(96);
    const Snapshot picture = render(scene);
    // Each label's box must hold more dark pixels than its threshold, so blank or nearly blank
    // text fails.
    EXPECT_GT(darkPixels(picture, scene.Text1.Bounds), 30);
    EXPECT_GT(darkPixels(picture, radioButtonLayout(scene.RadioButton1.Bounds()).text), 15);
    EXPECT_GT(darkPixels(picture, radioButtonLayout(scene.RadioButton2.Bounds()).text), 15);
}

} // namespace
