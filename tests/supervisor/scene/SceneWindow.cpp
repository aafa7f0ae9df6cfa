/*
 * Gives a scene test suite one real window that every test shares. SetUpTestSuite registers a
 * class that receives double clicks and creates a topmost captioned window whose client area
 * matches the scene. Each SetUp checks that size, points the static current_ at the running test,
 * attaches its scene and waits for focus. TearDown drains the queue before clearing current_.
 * windowProc hands each message to the current test's scene first and falls back to
 * DefWindowProcW. pumpUntil and settle let a test wait until the input it posted has been handled.
 */
#include "SceneWindow.h"

#include "tests/support/productConstants.h"

#include <chrono>

namespace {

constexpr wchar_t className[] = L"PellorinSceneTestWindow";
// A private message, in the WM_APP range so no system message shares it, that settle posts behind
// the test's own input.
constexpr UINT settledMessage = WM_APP + 100;

// MAKELPARAM puts x in the low word and y in the high word; coordinates are truncated, so (12.7,
// 3.2) becomes (12, 3).
LPARAM position(ScenePoint point)
{
    return MAKELPARAM(static_cast<int>(point.x), static_cast<int>(point.y));
}

} // namespace

HWND SceneWindow::sharedWindow_ = nullptr;
SceneWindow* SceneWindow::current_ = nullptr;

void SceneWindow::SetUpTestSuite()
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = className;
    RegisterClassExW(&windowClass);

    constexpr DWORD style = WS_OVERLAPPED | WS_CAPTION;
    constexpr DWORD exStyle = WS_EX_TOPMOST;
    // AdjustWindowRectEx enlarges the wanted client rectangle by the caption and border of this
    // style, so the client area comes out sceneWidth by sceneHeight, which SetUp then checks
    // against clientSize.
    RECT frame{0, 0, product::sceneWidth, product::sceneHeight};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    sharedWindow_ = CreateWindowExW(exStyle, className, product::runningCaption, style, 100, 100,
                                    frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                                    GetModuleHandleW(nullptr), nullptr);
    // If creation fails, sharedWindow_ stays null and the assert in each test's SetUp fails.
    if (sharedWindow_)
        ShowWindow(sharedWindow_, SW_SHOWNORMAL);
}

void SceneWindow::TearDownTestSuite()
{
    if (sharedWindow_)
        DestroyWindow(sharedWindow_);
    sharedWindow_ = nullptr;
}

void SceneWindow::SetUp()
{
    ASSERT_NE(sharedWindow_, nullptr) << "no window: error " << GetLastError();
    window = sharedWindow_;
    const SIZE client = scene.clientSize();
    RECT area{};
    GetClientRect(window, &area);
    ASSERT_EQ(area.right, client.cx);
    ASSERT_EQ(area.bottom, client.cy);

    // current_ is set before attach, so any message the window gets while the scene attaches
    // already reaches the scene.
    current_ = this;
    scene.attach(window);
    SetForegroundWindow(window);
    SetFocus(window);
    // Waits, up to ten seconds, until the window really has the keyboard focus, so keyboard tests
    // start focused.
    ASSERT_TRUE(pumpUntil([this] { return GetFocus() == window; }));
    UpdateWindow(window);
}

void SceneWindow::TearDown()
{
    // Drops any mouse capture the test left, then handles leftover posted messages while this
    // test's scene is still the one that receives them.
    ReleaseCapture();
    settle();
    current_ = nullptr;
}

void SceneWindow::postMouse(UINT message, ScenePoint point)
{
    // While the button is down, the key state in wParam carries MK_LBUTTON; a release carries
    // none.
    PostMessageW(window, message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, position(point));
}

void SceneWindow::sendMouse(UINT message, ScenePoint point)
{
    SendMessageW(window, message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, position(point));
}

void SceneWindow::postKey(WPARAM key, bool repeated)
{
    // A repeat count of 1 in the low word; bit 30, the previous key state, marks the press as an
    // auto-repeat of a held key.
    const LPARAM flags = 1 | (repeated ? LPARAM{1} << 30 : 0);
    PostMessageW(window, WM_KEYDOWN, key, flags);
}

bool SceneWindow::pumpUntil(const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        // Sleeps up to 10 ms or until input arrives so the loop does not spin, then dispatches
        // everything queued.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return true;
}

void SceneWindow::settle()
{
    // Posted messages are handled in order: once this one is, all before it are.
    settled_ = false;
    PostMessageW(window, settledMessage, 0, 0);
    ASSERT_TRUE(pumpUntil([this] { return settled_; }));
}

LRESULT CALLBACK SceneWindow::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Messages that arrive while no test is current, such as those during creation or between
    // tests, go straight to DefWindowProcW.
    if (current_) {
        if (message == settledMessage) {
            current_->settled_ = true;
            return 0;
        }
        // An empty optional means the scene left the message unhandled.
        if (const auto result = current_->scene.handleMessage(window, message, wParam, lParam))
            return *result;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
