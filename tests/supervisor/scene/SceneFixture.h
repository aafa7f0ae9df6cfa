#pragma once

#include "supervisor/scene/MainSceneModel.h"

#include <gtest/gtest.h>

// A host whose clock the test sets, and which counts the repaints asked of it.
class ManualHost : public SceneHost {
public:
    double time = 100;
    int changes = 0;

    double currentTime() const override { return time; }
    void sceneChanged() override { ++changes; }
};

class SceneFixture : public ::testing::Test {
protected:
    ManualHost host;
    MainSceneModel scene{host};

    TvgBitmapStateButton& onOff() { return scene.BitmapStateButton2; }
    TvgRadioButton& manual() { return scene.RadioButton1; }
    TvgRadioButton& automatic() { return scene.RadioButton2; }

    // A whole click at the centre of a control (or anywhere).
    void click(ScenePoint point)
    {
        scene.mouseDown(point);
        scene.mouseUp(point);
    }
    void click(const SceneControl& control) { click(control.Bounds().centre()); }
    // Windows reports a double click as press, release, second press, release.
    void doubleClick(const SceneControl& control)
    {
        const ScenePoint point = control.Bounds().centre();
        click(point);
        scene.doubleClick(point);
        scene.mouseUp(point);
    }
};
