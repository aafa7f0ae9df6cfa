#include "Form.h"

#include "Application.h"
#include "WindowProcedure.h"
#include "WindowsText.h"

namespace {

// A fixed frame: a caption without icon or buttons, no sizing border.
constexpr DWORD formStyle = WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN;

void registerClass(const std::u16string& name, WNDPROC procedure)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = wide(name);
    RegisterClassExW(&windowClass);
}

} // namespace

Form::Form(Application& application, Style style)
    : application(application), style_(std::move(style)), caption_(style_.caption)
{
}

Form::~Form()
{
    if (window_)
        DestroyWindow(window_);
}

HWND Form::HandleNeeded()
{
    createHandle();
    return window_;
}

void Form::createHandle()
{
    // Made once: the creation handler may have asked for it already.
    if (window_)
        return;
    registerClass(style_.windowClass, routeToOwner<Form>);
    DWORD exStyle = WS_EX_TOPMOST | WS_EX_CONTROLPARENT;
    if (application.MainFormOnTaskBar)
        exStyle |= WS_EX_APPWINDOW;
    RECT frame{0, 0, style_.clientWidth, style_.clientHeight};
    AdjustWindowRectEx(&frame, formStyle, FALSE, exStyle);
    CreateWindowExW(exStyle, wide(style_.windowClass), wide(caption_), formStyle, CW_USEDEFAULT,
                    CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                    GetModuleHandleW(nullptr), this);
}

void Form::setCaption(std::u16string caption)
{
    caption_ = std::move(caption);
    if (window_)
        SetWindowTextW(window_, wide(caption_));
}

bool Form::Visible() const noexcept
{
    return window_ && IsWindowVisible(window_);
}

void Form::setVisible(bool visible)
{
    if (!window_)
        return;
    if (!visible) {
        ShowWindow(window_, SW_HIDE);
        return;
    }
    if (!shownBefore_) {
        shownBefore_ = true;
        RECT desktop{};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &desktop, 0);
        RECT frame{};
        GetWindowRect(window_, &frame);
        const int width = frame.right - frame.left;
        const int height = frame.bottom - frame.top;
        SetWindowPos(window_, nullptr, desktop.left + (desktop.right - desktop.left - width) / 2,
                     desktop.top + (desktop.bottom - desktop.top - height) / 2, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ShowWindow(window_, SW_SHOWNORMAL);
    SetForegroundWindow(window_);
}

void Form::Close()
{
    if (!FormCloseQuery())
        return;
    setVisible(false);
    if (application.MainForm() == this)
        application.Terminate();
}

std::optional<LRESULT> Form::handleMessage(UINT, WPARAM, LPARAM)
{
    return std::nullopt;
}

LRESULT Form::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
        window_ = window;
    try {
        if (auto result = handleMessage(message, wParam, lParam))
            return *result;
        switch (message) {
        case WM_CLOSE:
            Close();
            return 0;
        case WM_QUERYENDSESSION:
            return FormCloseQuery() ? TRUE : FALSE;
        case WM_NCDESTROY:
            window_ = nullptr;
            break;
        }
    } catch (...) {
        // As in the message loop: the failure is shown and the program goes on.
        application.HandleException();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
