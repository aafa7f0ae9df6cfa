/*
 * Builds the main window's objects with their bounds, texts and tab positions, and routes input to
 * the interactive ones. Hover, press and focus are tracked through pointers into tabOrder_. A
 * press stays in pressed_ until its release or a lost capture. Changes to focus or to a control
 * are reported to the host through sceneChanged.
 */
#include "MainSceneModel.h"

#include <algorithm>
#include <utility>

namespace {

// The gradient runs from near the top-right corner to near the bottom-left, given as fractions of
// the background's box.
const LinearGradient backgroundFill{
    Argb::fromValue(0xFFAFAFAF), Argb::fromValue(0xFFA6A6A6), {1, 0.080}, {0, 0.920}};

} // namespace

MainSceneModel::MainSceneModel(SceneHost& host)
    : Root1{{0, 0, sceneSize.width, sceneSize.height}, backgroundFill},
      BitmapStateButton2(*this, {46, 141, 81, 42}, u"Shutdown Quillmere Pellorin", 1),
      Image1{{14, 2, 150, 143}},
      RadioButton1(*this, {14, 211, 63, 19}, u"Manual", u"startup", true, u"Start Quillmere Pellorin Manually", 3),
      RadioButton2(*this, {84, 211, 80, 19}, u"Automatic", u"startup", false,
                   u"Start Quillmere Pellorin Automatically at Login", 2),
      Text1{{11, 187, 146, 21}, u"Pellorin Startup:"},
      host_(host),
      tabOrder_{&BitmapStateButton2, &RadioButton1, &RadioButton2}
{
    // Sorts by each control's tab position, giving BitmapStateButton2 (1), RadioButton2 (2),
    // RadioButton1 (3); hit tests and focus moves follow this order.
    std::ranges::sort(tabOrder_, {}, &SceneControl::TabOrder);
}

void MainSceneModel::mouseMove(ScenePoint point)
{
    const SceneControl* under = controlAt(point);
    // Each control is told whether it is under the mouse; setHot reports only real changes.
    for (SceneControl* control : tabOrder_)
        control->setHot(control == under);
}

void MainSceneModel::mouseLeave()
{
    for (SceneControl* control : tabOrder_)
        control->setHot(false);
}

void MainSceneModel::mouseDown(ScenePoint point)
{
    if (SceneControl* control = takePress(point))
        control->press();
}

void MainSceneModel::doubleClick(ScenePoint point)
{
    if (SceneControl* control = takePress(point))
        control->secondPress();
}

void MainSceneModel::mouseUp(ScenePoint point)
{
    // Let go before the control reacts: its click handler may pump messages,
    // and a press among them must start afresh.
    if (SceneControl* control = std::exchange(pressed_, nullptr))
        control->release(point);
}

void MainSceneModel::captureLost()
{
    if (SceneControl* control = std::exchange(pressed_, nullptr))
        control->cancelPress();
}

void MainSceneModel::keyDown(Key key)
{
    switch (key) {
    case Key::Tab:
        moveFocus(false);
        break;
    case Key::ShiftTab:
        moveFocus(true);
        break;
    case Key::Enter:
    case Key::Space:
        // A focused control that is disabled ignores Enter and Space.
        if (focused_ && focused_->Enabled())
            focused_->clicked();
        break;
    }
}

bool MainSceneModel::fadingAt(double now) const noexcept
{
    return RadioButton1.FadingAt(now) || RadioButton2.FadingAt(now);
}

void MainSceneModel::controlChanged(SceneControl& control)
{
    // A control that becomes disabled loses the focus and any press it holds.
    if (!control.Enabled()) {
        if (focused_ == &control)
            focused_ = nullptr;
        if (pressed_ == &control)
            captureLost();
    }
    host_.sceneChanged();
}

void MainSceneModel::radioChecked(TvgRadioButton& button)
{
    // Only buttons with the same group name are unchecked; both buttons here use "startup".
    for (TvgRadioButton* other : {&RadioButton1, &RadioButton2})
        if (other != &button && other->GroupName() == button.GroupName())
            other->setIsChecked(false);
}

SceneControl* MainSceneModel::controlAt(ScenePoint point) const noexcept
{
    for (SceneControl* control : tabOrder_)
        if (control->Bounds().contains(point))
            return control;
    return nullptr;
}

SceneControl* MainSceneModel::takePress(ScenePoint point)
{
    // Any press still held is cancelled first, so a second mouse-down without a release never
    // leaves the earlier control pressed.
    captureLost();
    SceneControl* control = controlAt(point);
    if (!control || !control->Enabled())
        return nullptr;
    pressed_ = control;
    setFocus(control);
    return control;
}

void MainSceneModel::setFocus(SceneControl* control)
{
    if (control == focused_)
        return;
    focused_ = control;
    host_.sceneChanged();
}

void MainSceneModel::moveFocus(bool backwards)
{
    std::array<SceneControl*, 3> candidates{};
    std::size_t count = 0;
    for (SceneControl* control : tabOrder_)
        if (control->Enabled())
            candidates[count++] = control;
    if (count == 0) {
        setFocus(nullptr);
        return;
    }
    // When the focus is on no candidate (none yet, or a disabled control), Tab goes to the first
    // candidate and Shift+Tab to the last.
    const auto current = std::find(candidates.begin(), candidates.begin() + count, focused_);
    std::size_t next;
    if (current == candidates.begin() + count)
        next = backwards ? count - 1 : 0;
    else {
        const std::size_t index = current - candidates.begin();
        // The index wraps round: with three candidates, Shift+Tab from index 0 gives (0+3-1)%3 =
        // 2.
        next = backwards ? (index + count - 1) % count : (index + 1) % count;
    }
    setFocus(candidates[next]);
}
