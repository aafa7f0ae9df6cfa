/*
 * Form owns one top-level window through OwnedWindow, which hands the window's messages to
 * windowProc. Application builds a form by calling Loaded, then FormCreate, then createHandle, and
 * Run shows the main form with setVisible. A subclass's handleMessage sees each message first.
 * WM_CLOSE and WM_QUERYENDSESSION go through FormCloseQuery, and Close ends the loop only for the
 * main form.
 */
#include "Form.h"

#include "Application.h"
#include "WindowsText.h"

namespace {

// A fixed frame: a caption without icon or buttons, no sizing border.
constexpr DWORD formStyle = WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN;

} // namespace

// caption_ reads style_ after it has been moved in, because style_ is declared, and so
// initialised, first.
Form::Form(Application& application, Style style)
    : application(application), style_(std::move(style)), caption_(style_.caption)
{
}

Form::~Form()
{
    // The window goes while window_ and the form's other members still exist.
    window_.destroy();
}

HWND Form::HandleNeeded()
{
    createHandle();
    return window_.get();
}

void Form::createHandle()
{
    // Made once: the creation handler may have asked for it already.
    if (window_.get())
        return;
    // TOPMOST keeps the form above ordinary windows; CONTROLPARENT lets dialog navigation such as
    // Tab enter child controls.
    DWORD exStyle = WS_EX_TOPMOST | WS_EX_CONTROLPARENT;
    if (application.MainFormOnTaskBar)
        exStyle |= WS_EX_APPWINDOW;
    // Grows the client rectangle to the outer frame for this style, so the client area comes out
    // exactly clientWidth × clientHeight.
    RECT frame{0, 0, style_.clientWidth, style_.clientHeight};
    AdjustWindowRectEx(&frame, formStyle, FALSE, exStyle);
    window_.create({.className = wide(style_.windowClass),
                    .classStyle = CS_DBLCLKS,
                    .cursor = LoadCursorW(nullptr, IDC_ARROW),
                    .exStyle = exStyle,
                    .style = formStyle},
                   wide(caption_),
                   {CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top});
}

void Form::setCaption(std::u16string caption)
{
    caption_ = std::move(caption);
    // Without a handle the caption waits in caption_ until createHandle uses it.
    if (window_.get())
        SetWindowTextW(window_.get(), wide(caption_));
}

void Form::setVisible(bool visible)
{
    const HWND window = window_.get();
    if (!window)
        return;
    if (!visible) {
        ShowWindow(window, SW_HIDE);
        return;
    }
    // Centring happens only on the first show, so later shows keep wherever the window was moved.
    // Example: a work area 1920 wide from x 0 with a 400-wide window gives a left edge of 760.
    if (!shownBefore_) {
        shownBefore_ = true;
        RECT desktop{};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &desktop, 0);
        RECT frame{};
        GetWindowRect(window, &frame);
        const int width = frame.right - frame.left;
        const int height = frame.bottom - frame.top;
        SetWindowPos(window, nullptr, desktop.left + (desktop.right - desktop.left - width) / 2,
                     desktop.top + (desktop.bottom - desktop.top - height) / 2, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ShowWindow(window, SW_SHOWNORMAL);
    SetForegroundWindow(window);
}

void Form::Close()
{
    // A refused query leaves the window as it is.
    if (!FormCloseQuery())
        return;
    setVisible(false);
    // Other forms are only hidden; the main form's close ends the loop.
    if (application.MainForm() == this)
        application.Terminate();
}

std::optional<LRESULT> Form::handleMessage(UINT, WPARAM, LPARAM)
{
    return std::nullopt;
}

LRESULT Form::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    try {
        if (auto result = handleMessage(message, wParam, lParam))
            return *result;
        switch (message) {
        case WM_CLOSE:
            Close();
            return 0;
        case WM_QUERYENDSESSION:
            // Answering FALSE asks Windows to hold off ending the session.
            return FormCloseQuery() ? TRUE : FALSE;
        }
    } catch (...) {
        // As in the message loop: the failure is shown and the program goes on.
        application.HandleException();
        // The message counts as handled once the failure is shown.
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
