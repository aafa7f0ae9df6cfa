#pragma once

#include "MainSceneModel.h"
#include "SceneTooltips.h"

#include <windows.h>

#include <chrono>
#include <optional>
#include <vector>

namespace Gdiplus {
class Graphics;
}

// The main window's contents on Windows: the scene's objects (Root1,
// BitmapStateButton2, Image1, RadioButton1, RadioButton2, Text1, inherited
// from MainSceneModel), drawn with GDI+ into the window's client area and
// driven by its mouse, keyboard, focus and timer messages.
//
// It is made before the window exists, so the window's creation can set the
// buttons; `attach` then ties it to the window. From then on every change,
// from the user or from code, repaints the window, and a fading dot keeps a
// timer running until the fade ends; there is no timer otherwise.
//
// The scene is laid out at 96 DPI and scaled to the DPI given; the window's
// client area must be clientSize().
class MainScene final : private SceneHost, public MainSceneModel {
public:
    // At the DPI of the display as this process sees it.
    MainScene();
    explicit MainScene(int dpi);
    ~MainScene();
    MainScene(const MainScene&) = delete;
    MainScene& operator=(const MainScene&) = delete;

    // The client area the window must have: 172 x 244 pixels at 96 DPI,
    // scaled with the DPI. The static form serves before the scene exists;
    // pass it systemDpi() (Dpi.h), the DPI the default constructor takes.
    SIZE clientSize() const noexcept { return clientSizeAt(dpi_); }
    static SIZE clientSizeAt(int dpi) noexcept;

    void attach(HWND window);
    // For every message of the attached window, before anything else looks
    // at it: the result when the scene has handled the message, else nullopt.
    // The click handlers run inside; an exception they raise comes out here.
    std::optional<LRESULT> handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // Draws the whole scene as the window shows it now, at this scene's DPI,
    // from the target's current origin.
    void render(Gdiplus::Graphics& target) const;

    // Whether the fade timer runs.
    bool animating() const noexcept { return fadeTimerRunning_; }

private:
    double currentTime() const override;
    void sceneChanged() override;

    void detach() noexcept;
    void paint(HDC target) const;
    void keepFading();
    void fadeFrame();
    void handleMouse(UINT message, LPARAM lParam);
    void trackMouseLeave();
    std::optional<LRESULT> handleKeyDown(WPARAM key, LPARAM flags);
    ScenePoint toScene(LPARAM position) const noexcept;
    std::vector<SceneTooltips::Tool> hintAreas() const;

    const int dpi_;
    const double scale_;
    const std::chrono::steady_clock::time_point epoch_ = std::chrono::steady_clock::now();
    HWND window_ = nullptr;
    SceneTooltips tooltips_;
    bool windowFocused_ = false;
    bool trackingMouseLeave_ = false;
    bool releasingCapture_ = false;
    bool fadeTimerRunning_ = false;
};
