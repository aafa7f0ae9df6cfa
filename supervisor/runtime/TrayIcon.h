#pragma once

#include "OwnedWindow.h"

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
    HWND Handle() const noexcept { return window_.get(); }
    // Takes the icon out of the notification area now, for a program that
    // ends without destroying its objects.
    void Remove() noexcept;

private:
    friend class OwnedWindow;
    LRESULT windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void add() noexcept;

    std::u16string hint_;
    HICON icon_;
    OwnedWindow window_{*this};
    UINT taskbarCreated_ = 0;
    bool leftPressed_ = false;
};
