// Which control has the keyboard focus: Tab order, presses, disabled controls.
#include "SceneFixture.h"

#include <vector>

namespace {

using Key = MainSceneModel::Key;

class KeyboardFocus : public SceneFixture {
protected:
    // Presses the key `presses` times and records after each press which control holds the focus,
    // so the result shows the whole cycle.
    std::vector<const SceneControl*> focusAfter(Key key, int presses)
    {
        std::vector<const SceneControl*> seen;
        for (int i = 0; i < presses; ++i) {
            scene.keyDown(key);
            seen.push_back(scene.Focused());
        }
        return seen;
    }
};

TEST_F(KeyboardFocus, TabGoesOnOffThenAutomaticThenManualAndRoundAgain)
{
    // Nothing has the focus at first; the first Tab goes to the switch and the fourth wraps back
    // to it.
    EXPECT_EQ(scene.Focused(), nullptr);
    EXPECT_EQ(focusAfter(Key::Tab, 4),
              (std::vector<const SceneControl*>{&onOff(), &automatic(), &manual(), &onOff()}));
}

TEST_F(KeyboardFocus, ShiftTabGoesTheOtherWay)
{
    EXPECT_EQ(focusAfter(Key::ShiftTab, 4),
              (std::vector<const SceneControl*>{&manual(), &automatic(), &onOff(), &manual()}));
}

TEST_F(KeyboardFocus, TabSkipsTheDisabledOnOffButton)
{
    // With the switch disabled, the cycle has only two stops.
    onOff().setEnabled(false);
    EXPECT_EQ(focusAfter(Key::Tab, 3),
              (std::vector<const SceneControl*>{&automatic(), &manual(), &automatic()}));
}

TEST_F(KeyboardFocus, APressMovesTheFocusAndAPressBesideTheControlsLeavesIt)
{
    // The press alone moves the focus, before any release.
    scene.mouseDown(manual().Bounds().centre());
    EXPECT_EQ(scene.Focused(), &manual());
    scene.mouseUp(manual().Bounds().centre());

    const int changes = host.changes;
    click(scene.Text1.Bounds.centre());
    click(scene.Image1.Bounds.centre());
    EXPECT_EQ(scene.Focused(), &manual());
    // Clicks on Text1 and Image1 neither take the focus nor ask the host to repaint.
    EXPECT_EQ(host.changes, changes);

    scene.keyDown(Key::Tab);
    EXPECT_EQ(scene.Focused(), &onOff());
    EXPECT_GT(host.changes, changes) << "the focus mark has moved and must be repainted";
}

} // namespace
