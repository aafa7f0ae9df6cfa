#pragma once

#include "SceneControl.h"
#include "SceneHost.h"
#include "SceneObjects.h"
#include "TvgBitmapStateButton.h"
#include "TvgRadioButton.h"

#include <array>

// What the main window shows, without the drawing: its objects in drawing
// order, and the routing of mouse and keyboard input to them (hit test,
// pressed control, keyboard focus and tab order, radio groups). Positions
// are in scene pixels (see SceneGeometry.h).
class MainSceneModel : private ControlOwner {
public:
    // The client area, in scene pixels.
    static constexpr SceneSize sceneSize{172, 244};

    enum class Key { Tab, ShiftTab, Enter, Space };

    // Makes no call on the host: the host may still be under construction.
    explicit MainSceneModel(SceneHost& host);
    MainSceneModel(const MainSceneModel&) = delete;
    MainSceneModel& operator=(const MainSceneModel&) = delete;

    const TvgBackground Root1;
    TvgBitmapStateButton BitmapStateButton2;
    const TvgImage Image1;
    TvgRadioButton RadioButton1;
    TvgRadioButton RadioButton2;
    const TvgText Text1;

    // Input, in scene pixels. A press goes to the enabled control under the
    // mouse, which takes the focus; its release goes to that same control,
    // wherever the mouse is then.
    void mouseMove(ScenePoint point);
    void mouseLeave();
    void mouseDown(ScenePoint point);
    void doubleClick(ScenePoint point);
    void mouseUp(ScenePoint point);
    // The mouse was taken away before the release.
    void captureLost();
    void keyDown(Key key);

    // The control with the keyboard focus, or none.
    const SceneControl* Focused() const noexcept { return focused_; }
    // Whether a dot is still fading at `now`; the host repaints until none is.
    bool fadingAt(double now) const noexcept;
    // The interactive controls in tab order (on/off, "Automatic", "Manual").
    const std::array<SceneControl*, 3>& tabOrder() const noexcept { return tabOrder_; }

private:
    double now() const override { return host_.currentTime(); }
    void controlChanged(SceneControl& control) override;
    void radioChecked(TvgRadioButton& button) override;

    SceneControl* controlAt(ScenePoint point) const noexcept;
    // The enabled control under the mouse takes the press and the focus.
    SceneControl* takePress(ScenePoint point);
    void setFocus(SceneControl* control);
    void moveFocus(bool backwards);

    SceneHost& host_;
    std::array<SceneControl*, 3> tabOrder_;
    SceneControl* focused_ = nullptr;
    SceneControl* pressed_ = nullptr;
};
