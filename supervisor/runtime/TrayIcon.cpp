#include "TrayIcon.h"

#include "Application.h"
#include "Messages.h"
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
    window_.createHidden(trayWindowClass);
    taskbarCreated_ = RegisterWindowMessageW(L"TaskbarCreated");
    add();
}

TrayIcon::~TrayIcon()
{
    Remove();
    window_.destroy();
}

void TrayIcon::Remove() noexcept
{
    NOTIFYICONDATAW data = iconData(window_.get());
    Shell_NotifyIconW(NIM_DELETE, &data);
}

void TrayIcon::add() noexcept
{
    NOTIFYICONDATAW data = iconData(window_.get());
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
    if (message == taskbarCreated_ && taskbarCreated_ != 0) {
        add();
        return 0;
    }
    if (message == WM_CLOSE)
        // A polite close goes to every top-level window; the icon stays.
        return 0;
    if (message != messages::trayIcon)
        return DefWindowProcW(window, message, wParam, lParam);
    // Anyone can post this message; only our own icon's notifications count,
    // so a forged one can do no more than a real click.
    if (wParam != iconId)
        return 0;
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
