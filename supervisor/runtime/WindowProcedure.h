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
