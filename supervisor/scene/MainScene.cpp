/*
 * Binds MainSceneModel to a Win32 window. handleMessage turns the window's messages into the
 * model's input calls, dividing device pixels by the DPI scale to get scene pixels. Painting
 * renders the scene through GDI+ into a MemoryCanvas, which is then copied to the window. The
 * model reports each change through sceneChanged, which invalidates the window and starts the fade
 * timer while a dot fades; fadeFrame stops the timer once nothing fades. detach undoes attach and
 * runs both on WM_DESTROY and in the destructor.
 */
#include "MainScene.h"

#include "Dpi.h"
#include "GdiplusApi.h"
#include "MemoryCanvas.h"
#include "ScenePainter.h"

#include <windowsx.h>

#include <cmath>

namespace {

// The window's only timer.
constexpr UINT_PTR fadeTimerId = 1;
// About 60 frames a second while a dot fades.
constexpr UINT fadeFrameMilliseconds = 16;

// The device pixels that a box of the scene touches.
RECT devicePixels(const SceneRect& box, double scale)
{
    // Floors the top-left corner and ceils the bottom-right, so a box with fractional edges is
    // wholly covered: at scale 1.5, x from 10.5 to 20.5 becomes pixels 15 to 31.
    return {static_cast<LONG>(std::floor(box.x * scale)), static_cast<LONG>(std::floor(box.y * scale)),
            static_cast<LONG>(std::ceil(box.right() * scale)), static_cast<LONG>(std::ceil(box.bottom() * scale))};
}

} // namespace

MainScene::MainScene() : MainScene(systemDpi()) {}

// With the scene laid out at 96 DPI, 144 DPI gives a scale of 1.5. SceneHost is the first base, so
// it exists before the model receives it.
MainScene::MainScene(int dpi)
    : MainSceneModel(static_cast<SceneHost&>(*this)), dpi_(dpi), scale_(static_cast<double>(dpi) / sceneDpi)
{
}

MainScene::~MainScene()
{
    detach();
}

SIZE MainScene::clientSizeAt(int dpi) noexcept
{
    // MulDiv scales and rounds; at 120 DPI the width of 172 becomes 215.
    return {MulDiv(static_cast<int>(MainSceneModel::sceneSize.width), dpi, sceneDpi),
            MulDiv(static_cast<int>(MainSceneModel::sceneSize.height), dpi, sceneDpi)};
}

void MainScene::attach(HWND window)
{
    // Attaching the same window again does nothing; attaching a different one first drops the old
    // window's timer and tooltips.
    if (window == window_)
        return;
    detach();
    window_ = window;
    windowFocused_ = GetFocus() == window;
    tooltips_ = SceneTooltips(window, hintAreas());
    InvalidateRect(window_, nullptr, FALSE);
    // A fade that code began before the window existed still plays out.
    keepFading();
}

std::optional<LRESULT> MainScene::handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Messages for any other window, or any message before attach, are left to the caller.
    if (!window_ || window != window_)
        return std::nullopt;
    switch (message) {
    case WM_ERASEBKGND:
        // The paint covers every pixel; erasing first would only flicker.
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT paintStruct;
        const HDC dc = BeginPaint(window, &paintStruct);
        paint(dc);
        EndPaint(window, &paintStruct);
        return 0;
    }
    case WM_PRINTCLIENT:
        // wParam carries the device context to draw into.
        paint(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_MOUSEMOVE:
    case WM_MOUSELEAVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
        handleMouse(message, lParam);
        return 0;
    case WM_KEYDOWN:
        return handleKeyDown(wParam, lParam);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        windowFocused_ = message == WM_SETFOCUS;
        InvalidateRect(window, nullptr, FALSE);
        return 0;
    case WM_TIMER:
        if (wParam != fadeTimerId)
            break;
        fadeFrame();
        return 0;
    case WM_DESTROY:
        detach();
        // Breaks rather than returns, so the caller still handles WM_DESTROY after the scene
        // detaches.
        break;
    }
    return std::nullopt;
}

void MainScene::handleMouse(UINT message, LPARAM lParam)
{
    switch (message) {
    case WM_MOUSEMOVE:
        trackMouseLeave();
        mouseMove(toScene(lParam));
        break;
    case WM_MOUSELEAVE:
        trackingMouseLeave_ = false;
        mouseLeave();
        break;
    case WM_LBUTTONDOWN:
        // The release must come here even when it happens outside the window.
        SetCapture(window_);
        mouseDown(toScene(lParam));
        break;
    case WM_LBUTTONDBLCLK:
        SetCapture(window_);
        doubleClick(toScene(lParam));
        break;
    case WM_LBUTTONUP:
        // Let the mouse go before a click handler runs: it may take a while.
        releasingCapture_ = true;
        ReleaseCapture();
        releasingCapture_ = false;
        mouseUp(toScene(lParam));
        break;
    case WM_CAPTURECHANGED:
        if (!releasingCapture_)
            captureLost();
        break;
    }
}

void MainScene::render(Gdiplus::Graphics& target) const
{
    const Gdiplus::GraphicsState saved = target.Save();
    // The scene is drawn in scene pixels, and this transform scales it to device pixels.
    target.ScaleTransform(static_cast<Gdiplus::REAL>(scale_), static_cast<Gdiplus::REAL>(scale_));
    paintScene(target, *this, {currentTime(), windowFocused_});
    target.Restore(saved);
}

double MainScene::currentTime() const
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - epoch_).count();
}

void MainScene::sceneChanged()
{
    if (!window_)
        return;
    InvalidateRect(window_, nullptr, FALSE);
    keepFading();
}

void MainScene::detach() noexcept
{
    if (!window_)
        return;
    if (fadeTimerRunning_)
        KillTimer(window_, fadeTimerId);
    fadeTimerRunning_ = false;
    tooltips_ = SceneTooltips();
    window_ = nullptr;
    windowFocused_ = false;
    trackingMouseLeave_ = false;
}

void MainScene::paint(HDC target) const
{
    const SIZE size = clientSize();
    const MemoryCanvas canvas(target, size.cx, size.cy);
    // When the canvas could not be made, nothing is drawn this time.
    if (!canvas)
        return;
    {
        // The inner scope ends the Graphics before the copy, so it no longer holds the canvas's
        // device context.
        Gdiplus::Graphics graphics(canvas.dc());
        render(graphics);
    }
    canvas.copyTo(target);
}

void MainScene::keepFading()
{
    if (fadeTimerRunning_ || !window_ || !fadingAt(currentTime()))
        return;
    // If SetTimer fails, the flag stays false, so the next change tries again.
    fadeTimerRunning_ = SetTimer(window_, fadeTimerId, fadeFrameMilliseconds, nullptr) != 0;
}

void MainScene::fadeFrame()
{
    InvalidateRect(window_, nullptr, FALSE);
    // The frame just asked for shows the fade's end once it is over; then
    // the timer stops.
    if (!fadingAt(currentTime())) {
        KillTimer(window_, fadeTimerId);
        fadeTimerRunning_ = false;
    }
}

void MainScene::trackMouseLeave()
{
    if (trackingMouseLeave_)
        return;
    TRACKMOUSEEVENT request{sizeof request, TME_LEAVE, window_, 0};
    trackingMouseLeave_ = TrackMouseEvent(&request) != FALSE;
}

std::optional<LRESULT> MainScene::handleKeyDown(WPARAM key, LPARAM flags)
{
    // A held key repeats its key-down; it still chooses only once.
    const bool repeated = (flags & (LPARAM{1} << 30)) != 0;
    switch (key) {
    case VK_TAB:
        // Tab moves the focus even when repeated. A negative GetKeyState means Shift is held.
        MainSceneModel::keyDown(GetKeyState(VK_SHIFT) < 0 ? Key::ShiftTab : Key::Tab);
        return 0;
    case VK_RETURN:
    case VK_SPACE:
        if (!repeated)
            MainSceneModel::keyDown(key == VK_RETURN ? Key::Enter : Key::Space);
        return 0;
    }
    return std::nullopt;
}

ScenePoint MainScene::toScene(LPARAM position) const noexcept
{
    // The coordinates are read as signed values: while the mouse is captured, positions left of or
    // above the window arrive as negative numbers.
    return {GET_X_LPARAM(position) / scale_, GET_Y_LPARAM(position) / scale_};
}

std::vector<SceneTooltips::Tool> MainScene::hintAreas() const
{
    std::vector<SceneTooltips::Tool> tools;
    for (const SceneControl* control : tabOrder())
        tools.push_back({devicePixels(control->Bounds(), scale_), control->Hint()});
    return tools;
}
