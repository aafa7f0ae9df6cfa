#pragma once

#include "SceneGeometry.h"

#include <string>

class SceneControl;
class TvgRadioButton;

// What a control needs of the scene that holds it. The scene passes the time
// in (controls keep no clock), repaints what changed, and keeps radio groups
// exclusive.
class ControlOwner {
public:
    // Seconds on a clock that never goes back; only differences matter.
    virtual double now() const = 0;
    virtual void controlChanged(SceneControl& control) = 0;
    // `button` has just become checked: uncheck the rest of its group.
    virtual void radioChecked(TvgRadioButton& button) = 0;

protected:
    ~ControlOwner() = default;
};

// A control of the scene that takes the mouse and the keyboard. The scene
// decides which control an input belongs to (hit test, focus, the control
// that was pressed) and routes it here; the control decides what it means.
class SceneControl {
public:
    SceneControl(ControlOwner& owner, SceneRect bounds, std::u16string hint, int tabOrder)
        : owner_(owner), bounds_(bounds), hint_(std::move(hint)), tabOrder_(tabOrder) {}
    virtual ~SceneControl() = default;
    SceneControl(const SceneControl&) = delete;
    SceneControl& operator=(const SceneControl&) = delete;

    const SceneRect& Bounds() const noexcept { return bounds_; }
    const std::u16string& Hint() const noexcept { return hint_; }
    int TabOrder() const noexcept { return tabOrder_; }

    // A disabled control takes no presses, clicks or keys, and the focus
    // leaves it.
    bool Enabled() const noexcept { return enabled_; }
    void setEnabled(bool enabled);

    bool IsHot() const noexcept { return hot_; }

protected:
    // What a press of the left mouse button inside the control does at once.
    virtual void pressed() {}
    // What the second press of a double click inside the control does.
    virtual void secondPressed() {}
    // A click: a press released inside the enabled control, or Enter or Space
    // while it has the focus.
    virtual void clicked() = 0;

    void changed() { owner_.controlChanged(*this); }
    ControlOwner& owner() const noexcept { return owner_; }

private:
    friend class MainSceneModel;
    enum class Press { None, Single, SecondOfDouble };

    // Input the scene routes here.
    void press();
    void secondPress();
    // The release of the press this control took, wherever it happens: a
    // click when it is inside the control. The second press of a double
    // click is released without one.
    void release(ScenePoint point);
    // The press ended without a release: the mouse was taken away.
    void cancelPress() noexcept { press_ = Press::None; }
    void setHot(bool hot);

    ControlOwner& owner_;
    SceneRect bounds_;
    std::u16string hint_;
    int tabOrder_;
    bool enabled_ = true;
    bool hot_ = false;
    Press press_ = Press::None;
};
