#pragma once

#include "supervisor/scene/MainScene.h"

#include <gtest/gtest.h>

#include <functional>

// A window made as the main window makes its own (double clicks, a caption
// without buttons, always on top), shown, with each test's scene attached to
// it. Every message reaches the scene first, as in the main window.
//
// One window serves the whole suite: under Wine without a window manager,
// hiding or destroying a captioned window waits two seconds for the manager.
class SceneWindow : public ::testing::Test {
protected:
    MainScene scene{96};
    HWND window = nullptr;

    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Posts a mouse message at a point of the scene.
    void postMouse(UINT message, ScenePoint point);
    // Sends one: handled before this returns.
    void sendMouse(UINT message, ScenePoint point);
    void postKey(WPARAM key, bool repeated = false);
    // Handles messages until `done` holds, or ten seconds pass.
    bool pumpUntil(const std::function<bool()>& done);
    // Handles every message posted so far.
    void settle();

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static HWND sharedWindow_;
    static SceneWindow* current_;
    bool settled_ = false;
};
