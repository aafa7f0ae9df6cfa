#pragma once

#include <windows.h>

#include <functional>
#include <string>

// The program's icon in the notification area, present for the object's
// life. It shows the application's icon with a tooltip, fires OnClick when
// the left button is pressed on it and released (not for the second press of
// a double click, not for the right button), and comes back when the shell
// restarts (TaskbarCreated).
class TrayIcon {
public:
    TrayIcon(std::u16string hint, HICON icon);
    ~TrayIcon();
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;

    std::function<void()> OnClick;
    HWND Handle() const noexcept { return window_; }

private:
    template <class Owner>
    friend LRESULT CALLBACK routeToOwner(HWND, UINT, WPARAM, LPARAM);
    LRESULT windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void add() noexcept;

    std::u16string hint_;
    HICON icon_;
    HWND window_ = nullptr;
    UINT taskbarCreated_ = 0;
    bool leftPressed_ = false;
};
