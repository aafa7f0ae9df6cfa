// The on/off button's state machine: what presses, releases, double clicks
// and keys do to IsPressed and how often they fire OnClick.
#include "SceneFixture.h"

#include <vector>

namespace {

// Every test starts from a fresh scene whose on/off button has the recording OnClick below. A test
// that installs its own handler replaces this one, so nothing is recorded after that.
class OnOffButton : public SceneFixture {
protected:
    // IsPressed as each click saw it.
    std::vector<bool> clicksSaw;

    OnOffButton()
    {
        // IsPressed is read inside the handler, not after the event, so the tests can tell whether
        // a click fired before or after the button inverted.
        onOff().OnClick = [this] { clicksSaw.push_back(onOff().IsPressed()); };
    }

    // The centre of a box with positive width and height lies inside it, so a press or release
    // here counts as inside the button.
    ScenePoint inside() { return onOff().Bounds().centre(); }
};

TEST_F(OnOffButton, APressInvertsAtOnceAndItsReleaseClicksWithTheNewState)
{
    // host.changes must grow on the press alone. Otherwise the pressed picture would only appear
    // once the mouse comes up.
    const int changesBefore = host.changes;
    scene.mouseDown(inside());
    EXPECT_TRUE(onOff().IsPressed());
    EXPECT_TRUE(clicksSaw.empty());
    EXPECT_GT(host.changes, changesBefore) << "the pressed picture must show before the release";

    scene.mouseUp(inside());
    EXPECT_EQ(clicksSaw, std::vector<bool>{true});

    // The second full click inverts back to false, and its OnClick sees false, so each click
    // reports the state it has just produced.
    click(inside());
    EXPECT_FALSE(onOff().IsPressed());
    EXPECT_EQ(clicksSaw, (std::vector<bool>{true, false}));
}

// The box is half-open: x runs from 46 up to but not including 127, and y from 141 up to 183. So
// (126.9, 182.9) clicks, while (127, 160) on the right edge, (80, 183) on the bottom edge and
// (45.9, 160) just left of the box do not.
TEST_F(OnOffButton, OnlyAReleaseInsideTheButtonClicks)
{
    // The button's box is 81 x 42 at (46, 141); its right and bottom edges
    // belong to what lies beyond.
    const struct {
        ScenePoint release;
        bool clicks;
    } cases[] = {
        {{46, 141}, true},   {{126.9, 182.9}, true}, {{127, 160}, false},
        {{80, 183}, false},  {{45.9, 160}, false},   {{20, 230}, false},
        {{-30, -30}, false}, {{500, 500}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "release at " << c.release.x << ", " << c.release.y);
        // State carries from one case to the next, because every press toggles. So before is read
        // afresh and clicksSaw is emptied in each case.
        clicksSaw.clear();
        const bool before = onOff().IsPressed();
        scene.mouseDown(inside());
        scene.mouseUp(c.release);
        EXPECT_EQ(onOff().IsPressed(), !before) << "the press inverts wherever it is released";
        EXPECT_EQ(clicksSaw.size(), c.clicks ? 1u : 0u);
    }
}

// After the first click IsPressed is true. The double click's press fires OnClick at once, still
// seeing true, and only then inverts to false. The release that follows fires nothing.
TEST_F(OnOffButton, TheSecondPressOfADoubleClickClicksAtOnceAndItsReleaseDoesNot)
{
    click(inside());
    scene.doubleClick(inside());
    EXPECT_EQ(clicksSaw, (std::vector<bool>{true, true})) << "the second click fires before the inversion";
    EXPECT_FALSE(onOff().IsPressed());

    scene.mouseUp(inside());
    EXPECT_EQ(clicksSaw.size(), 2u);
    EXPECT_FALSE(onOff().IsPressed());
}

TEST_F(OnOffButton, ASecondClickHandledInsideTheFirstPutsTheButtonUpAndTheFirstStillDisablesIt)
{
    // The switch-off handles pending messages before it disables the button;
    // a double click's second press can arrive there.
    bool running = true;
    int clicks = 0;
    // The handler flips running on each call. The first call, which turns running false, re-enters
    // the scene with a double click whose press runs this handler again. That second call flips
    // running back to true and returns early, so clicks ends at 2.
    onOff().OnClick = [&] {
        ++clicks;
        running = !running;
        if (running)
            return;
        scene.doubleClick(inside());
        scene.mouseUp(inside());
        // This comes after the nested events, so the test checks that the first call's disabling
        // still holds even though the nested press already put the button up.
        onOff().setEnabled(false);
    };

    click(inside());

    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(running);
    EXPECT_FALSE(onOff().IsPressed());
    EXPECT_FALSE(onOff().Enabled());
}

TEST_F(OnOffButton, EnterAndSpaceOnTheFocusedButtonClickWithoutMovingIt)
{
    scene.keyDown(MainSceneModel::Key::Enter);
    EXPECT_TRUE(clicksSaw.empty()) << "no control has the focus yet";

    scene.keyDown(MainSceneModel::Key::Tab);
    ASSERT_EQ(scene.Focused(), &onOff());
    // Tab reaches the on/off button first. Enter and Space each fire OnClick but leave IsPressed
    // false, so both clicks record false.
    scene.keyDown(MainSceneModel::Key::Enter);
    scene.keyDown(MainSceneModel::Key::Space);
    EXPECT_EQ(clicksSaw, (std::vector<bool>{false, false}));
    EXPECT_FALSE(onOff().IsPressed());

    // The mouse click inverts to true and records true. The following Space records true again
    // without inverting.
    click(inside());
    scene.keyDown(MainSceneModel::Key::Space);
    EXPECT_EQ(clicksSaw, (std::vector<bool>{false, false, true, true}));
    EXPECT_TRUE(onOff().IsPressed());
}

TEST_F(OnOffButton, APressGivesItTheKeyboardFocus)
{
    // Clicking Automatic takes the focus first, so the on/off button's press must pull the focus
    // back for Space to reach it.
    click(automatic());
    ASSERT_EQ(scene.Focused(), &automatic());
    click(inside());
    EXPECT_EQ(scene.Focused(), &onOff());
    scene.keyDown(MainSceneModel::Key::Space);
    EXPECT_EQ(clicksSaw.size(), 2u);
}

TEST_F(OnOffButton, DisabledItTakesNoPressesNoClicksAndNoKeys)
{
    // The click leaves IsPressed true and gives the button the focus. That state must survive
    // everything the disabled button then ignores.
    click(inside());
    ASSERT_EQ(scene.Focused(), &onOff());
    onOff().setEnabled(false);
    EXPECT_EQ(scene.Focused(), nullptr) << "the focus leaves a disabled control";
    clicksSaw.clear();

    click(inside());
    scene.doubleClick(inside());
    scene.mouseUp(inside());
    scene.keyDown(MainSceneModel::Key::Enter);
    scene.keyDown(MainSceneModel::Key::Tab);
    EXPECT_NE(scene.Focused(), &onOff()) << "Tab passes a disabled control by";
    EXPECT_TRUE(clicksSaw.empty());
    EXPECT_TRUE(onOff().IsPressed());
}

TEST_F(OnOffButton, APressWhoseReleaseNeverComesClicksNeitherThenNorLater)
{
    scene.mouseDown(inside());
    // Losing capture ends the press without a click, and the later mouseUp has no press to finish.
    // The inversion from the press stays, so IsPressed remains true.
    scene.captureLost();
    scene.mouseUp(inside());
    EXPECT_TRUE(clicksSaw.empty());
    EXPECT_TRUE(onOff().IsPressed());

    scene.mouseDown(inside());
    // Disabling and re-enabling between press and release cuts the press off, just as losing
    // capture does.
    onOff().setEnabled(false);
    onOff().setEnabled(true);
    scene.mouseUp(inside());
    EXPECT_TRUE(clicksSaw.empty()) << "a press that was cut off by disabling fires no click";
}

// The sequence is Bitmap at rest, then BitmapHot under the mouse, then BitmapDown while IsPressed
// is true, even after the mouse leaves. The second click clears IsPressed, and with the mouse away
// Bitmap returns.
TEST_F(OnOffButton, ShowsThePressedPictureWhilePressedWhereverTheMouseIs)
{
    using Picture = TvgBitmapStateButton::Picture;
    EXPECT_EQ(onOff().ShownPicture(), Picture::Bitmap);
    scene.mouseMove(inside());
    EXPECT_EQ(onOff().ShownPicture(), Picture::BitmapHot);
    click(inside());
    EXPECT_EQ(onOff().ShownPicture(), Picture::BitmapDown);
    scene.mouseLeave();
    EXPECT_EQ(onOff().ShownPicture(), Picture::BitmapDown);
    click(inside());
    scene.mouseMove({10, 10});
    EXPECT_EQ(onOff().ShownPicture(), Picture::Bitmap);
}

} // namespace
