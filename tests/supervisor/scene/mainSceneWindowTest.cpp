// The scene in a real window: mouse and keyboard messages reach the controls,
// the window repaints when they change, the fade timer runs only while a dot
// fades, and the hints show as tooltips.
#include "SceneWindow.h"
#include "Snapshot.h"

#include "supervisor/scene/SwitchPicture.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

namespace {

class MainWindowScene : public SceneWindow {
protected:
    int onOffClicks = 0;
    int automaticClicks = 0;

    // The click counters are hooked up after the base SetUp has attached the scene to the window.
    void SetUp() override
    {
        SceneWindow::SetUp();
        scene.BitmapStateButton2.OnClick = [this] { ++onOffClicks; };
        scene.RadioButton2.OnClick = [this] { ++automaticClicks; };
    }

    // Centre points in client coordinates, as postMouse sends them.
    ScenePoint onOff() { return scene.BitmapStateButton2.Bounds().centre(); }
    ScenePoint automatic() { return scene.RadioButton2.Bounds().centre(); }

    // Whether the switch shows its knob on the left, as the OFF picture does.
    bool showsOff(const Snapshot& picture)
    {
        // Samples one pixel six rows below the top of the switch picture, at the x of the knob's
        // centre in the OFF picture; a near-white pixel, with each channel at least 200, means the
        // knob is there.
        const SceneRect place = centredFit(scene.BitmapStateButton2.Bounds(), switchPicture::size);
        const Argb left = picture.at(static_cast<int>(place.x + switchPicture::knobCentreOff.x),
                                     static_cast<int>(place.y) + 6);
        return left.red >= 200 && left.green >= 200 && left.blue >= 200;
    }

    // Dark pixels along the top edge of the focus frame round the switch. The
    // edge lies two pixels above the picture; renderers round half pixels
    // differently, so the row on either side counts too.
    int focusFrameDots(const Snapshot& picture)
    {
        const SceneRect place = centredFit(scene.BitmapStateButton2.Bounds(), switchPicture::size);
        // The largest count of any one row is kept, not the sum, so a frame rounded onto one row
        // or spread over two counts the same.
        int most = 0;
        for (int y = static_cast<int>(place.y) - 3; y <= static_cast<int>(place.y) - 1; ++y) {
            int dots = 0;
            for (int x = static_cast<int>(place.x) - 2; x < static_cast<int>(place.right()) + 2; ++x) {
                const Argb c = picture.at(x, y);
                dots += c.red < 60 && c.green < 60 && c.blue < 60;
            }
            most = std::max(most, dots);
        }
        return most;
    }
};

TEST_F(MainWindowScene, AClickOnTheSwitchPressesItFiresOnceAndTheWindowShowsOff)
{
    EXPECT_FALSE(showsOff(Snapshot::ofClientArea(window)));

    // Both messages are posted, and settle returns once both have been handled.
    postMouse(WM_LBUTTONDOWN, onOff());
    postMouse(WM_LBUTTONUP, onOff());
    settle();

    EXPECT_EQ(onOffClicks, 1);
    EXPECT_TRUE(scene.BitmapStateButton2.IsPressed());
    EXPECT_TRUE(showsOff(Snapshot::ofClientArea(window)));
}

TEST_F(MainWindowScene, APressReleasedOutsideTheWindowPressesWithoutAClick)
{
    // After the press, the window holds the capture. A release posted at (-40, -40), outside the
    // client area, must end the capture, leave the switch pressed and fire no click.
    postMouse(WM_LBUTTONDOWN, onOff());
    settle();
    EXPECT_EQ(GetCapture(), window) << "the release must come here wherever it happens";
    postMouse(WM_LBUTTONUP, {-40, -40});
    settle();
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(onOffClicks, 0);
    EXPECT_TRUE(scene.BitmapStateButton2.IsPressed());
}

TEST_F(MainWindowScene, ADoubleClickOnAutomaticChoosesItOnce)
{
    // The four messages Windows sends for a double click give one OnClick, and Automatic becomes
    // the checked button.
    postMouse(WM_LBUTTONDOWN, automatic());
    postMouse(WM_LBUTTONUP, automatic());
    postMouse(WM_LBUTTONDBLCLK, automatic());
    postMouse(WM_LBUTTONUP, automatic());
    settle();
    EXPECT_EQ(automaticClicks, 1);
    EXPECT_TRUE(scene.RadioButton2.IsChecked());
    EXPECT_FALSE(scene.RadioButton1.IsChecked());
}

TEST_F(MainWindowScene, TabShowsTheFocusOnTheSwitchAndEnterClicksItOncePerPress)
{
    EXPECT_EQ(focusFrameDots(Snapshot::ofClientArea(window)), 0);
    postKey(VK_TAB);
    settle();
    ASSERT_EQ(scene.Focused(), &scene.BitmapStateButton2);
    // More than 20 dark pixels in one row mean the frame is drawn.
    EXPECT_GT(focusFrameDots(Snapshot::ofClientArea(window)), 20);

    postKey(VK_RETURN);
    postKey(VK_RETURN, true); // the key held down: no second click
    postKey(VK_SPACE);
    settle();
    // Enter and Space are each a fresh press and give a click; the repeated Enter gives none. Two
    // clicks toggle the switch twice, so it ends up not pressed.
    EXPECT_EQ(onOffClicks, 2);
    EXPECT_FALSE(scene.BitmapStateButton2.IsPressed());

    // Without the keyboard focus, the window shows no focus frame.
    SetFocus(nullptr);
    EXPECT_EQ(focusFrameDots(Snapshot::ofClientArea(window)), 0);
}

TEST_F(MainWindowScene, ChangesMadeFromCodeRepaintTheWindow)
{
    // With a null rectangle, GetUpdateRect only reports whether part of the window still waits for
    // a paint.
    const auto repaintPending = [this] { return GetUpdateRect(window, nullptr, FALSE) != FALSE; };
    // Clears any pending paint, so only the change that follows can mark the window.
    ValidateRect(window, nullptr);
    scene.BitmapStateButton2.setEnabled(false);
    EXPECT_TRUE(repaintPending());

    UpdateWindow(window);
    ASSERT_FALSE(repaintPending());
    scene.RadioButton2.setIsChecked(true);
    EXPECT_TRUE(repaintPending());
    // Checking from code asks for a repaint but fires no OnClick.
    EXPECT_EQ(automaticClicks, 0);
}

TEST_F(MainWindowScene, AFadeKeepsATimerOnlyUntilItEnds)
{
    EXPECT_FALSE(scene.animating());
    // The messages are sent rather than posted, so the click has been handled when animating() is
    // checked; the fade must then end within the ten seconds pumpUntil allows.
    sendMouse(WM_LBUTTONDOWN, automatic());
    sendMouse(WM_LBUTTONUP, automatic());
    EXPECT_TRUE(scene.animating());
    EXPECT_TRUE(pumpUntil([this] { return !scene.animating(); }));
}

TEST_F(MainWindowScene, TheHintsShowAsTooltipsOverTheirControls)
{
    HWND tooltip = nullptr;
    // Walks this thread's top-level windows; returning FALSE stops at the first one of the tooltip
    // class, which is stored through the LPARAM.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND candidate, LPARAM found) -> BOOL {
            wchar_t name[64] = {};
            GetClassNameW(candidate, name, 64);
            if (std::wstring(name) != TOOLTIPS_CLASSW)
                return TRUE;
            *reinterpret_cast<HWND*>(found) = candidate;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&tooltip));
    ASSERT_NE(tooltip, nullptr);
    EXPECT_EQ(GetWindow(tooltip, GW_OWNER), window);

    const auto hintAt = [&](ScenePoint point) -> std::u16string {
        TTHITTESTINFOW hit{};
        hit.hwnd = window;
        hit.pt = {static_cast<LONG>(point.x), static_cast<LONG>(point.y)};
        // The first version's size of the structure, which every common controls version accepts.
        hit.ti.cbSize = TTTOOLINFOW_V1_SIZE;
        // TTM_HITTESTW is nonzero only when a tool covers the point, and it fills hit.ti with that
        // tool; TTM_GETTEXTW then copies the tool's text into the buffer through lpszText.
        if (!SendMessageW(tooltip, TTM_HITTESTW, 0, reinterpret_cast<LPARAM>(&hit)))
            return u"(none)";
        wchar_t text[128] = {};
        hit.ti.lpszText = text;
        SendMessageW(tooltip, TTM_GETTEXTW, 128, reinterpret_cast<LPARAM>(&hit.ti));
        return std::u16string(reinterpret_cast<const char16_t*>(text));
    };
    EXPECT_EQ(hintAt(onOff()), u"Shutdown Quillmere Pellorin");
    EXPECT_EQ(hintAt(scene.RadioButton1.Bounds().centre()), u"Start Quillmere Pellorin Manually");
    EXPECT_EQ(hintAt(automatic()), u"Start Quillmere Pellorin Automatically at Login");
    // Text1 carries no hint, so no tool covers it.
    EXPECT_EQ(hintAt(scene.Text1.Bounds.centre()), u"(none)");
}

} // namespace
