#pragma once

#include <windows.h>

// The window procedure of a window that one C++ object owns: the object is
// passed as CreateWindowExW's last parameter, kept with the window from
// WM_NCCREATE on, and handed every message through its member
// `LRESULT windowProc(HWND, UINT, WPARAM, LPARAM)` until WM_NCDESTROY.
template <class Owner>
LRESULT CALLBACK routeToOwner(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* owner = static_cast<Owner*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
    }
    auto* owner = reinterpret_cast<Owner*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!owner)
        return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY)
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    return owner->windowProc(window, message, wParam, lParam);
}

// A hidden top-level window owned by `owner` (a tool window: never shown, not
// on the taskbar), with a class of its own routed to the owner. Top-level,
// not message-only: broadcasts such as the end of the session and the shell's
// TaskbarCreated reach top-level windows only.
template <class Owner>
HWND createHiddenOwnedWindow(const wchar_t* className, Owner* owner)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = routeToOwner<Owner>;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = className;
    RegisterClassExW(&windowClass);
    return CreateWindowExW(WS_EX_TOOLWINDOW, className, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                           GetModuleHandleW(nullptr), owner);
}
