#include "TrayIcon.h"

#include "Application.h"
#include "Messages.h"
#include "WindowProcedure.h"
#include "WindowsText.h"

#include <shellapi.h>

#include <algorithm>
#include <utility>

namespace {

constexpr wchar_t trayWindowClass[] = L"QuillmerePellorinTrayIcon";
constexpr UINT iconId = 1;

NOTIFYICONDATAW iconData(HWND window)
{
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = window;
    data.uID = iconId;
    return data;
}

} // namespace

TrayIcon::TrayIcon(std::u16string hint, HICON icon) : hint_(std::move(hint)), icon_(icon)
{
    // The shell's TaskbarCreated broadcast reaches top-level windows only.
    window_ = createHiddenOwnedWindow(trayWindowClass, this);
    taskbarCreated_ = RegisterWindowMessageW(L"TaskbarCreated");
    add();
}

TrayIcon::~TrayIcon()
{
    if (!window_)
        return;
    NOTIFYICONDATAW data = iconData(window_);
    Shell_NotifyIconW(NIM_DELETE, &data);
    DestroyWindow(window_);
}

void TrayIcon::add() noexcept
{
    NOTIFYICONDATAW data = iconData(window_);
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = messages::trayIcon;
    data.hIcon = icon_;
    const std::size_t length = std::min(hint_.size(), std::size(data.szTip) - 1);
    std::copy_n(wide(hint_), length, data.szTip);
    // At login the shell may not be up yet; TaskbarCreated brings the icon then.
    Shell_NotifyIconW(NIM_ADD, &data);
}

LRESULT TrayIcon::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
        // The handle is needed before CreateWindowExW returns it.
        window_ = window;
    if (message == taskbarCreated_ && taskbarCreated_ != 0) {
        add();
        return 0;
    }
    if (message != messages::trayIcon)
        return DefWindowProcW(window, message, wParam, lParam);
    switch (LOWORD(lParam)) {
    case WM_LBUTTONDOWN:
        leftPressed_ = true;
        break;
    case WM_LBUTTONDBLCLK:
        // The second press of a double click clicks nothing.
        leftPressed_ = false;
        break;
    case WM_LBUTTONUP:
        if (std::exchange(leftPressed_, false) && OnClick) {
            try {
                OnClick();
            } catch (...) {
                if (Application* application = Application::Current())
                    application->HandleException();
            }
        }
        break;
    }
    return 0;
}
