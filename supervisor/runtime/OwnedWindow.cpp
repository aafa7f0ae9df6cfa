/*
 * Binds one window handle to its owner. create registers the class with the shared procedure and
 * marks itself in a thread-local for the length of CreateWindowExW. procedure binds on the
 * WM_NCCREATE that carries that same pointer, storing it in the window's user data. After that it
 * forwards messages to the owner's handler until WM_NCDESTROY unbinds it.
 */
#include "OwnedWindow.h"

#include "EOSError.h"

namespace {

// The window this thread's create() is making: the only one that may bind.
thread_local OwnedWindow* windowBeingCreated = nullptr;

// Once set, every owned window answers WM_SETCURSOR with the wait cursor.
bool hourglassShown = false;

} // namespace

void OwnedWindow::create(const WindowKind& kind, const wchar_t* caption, const WindowPlacement& placement)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = kind.classStyle;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = kind.cursor;
    windowClass.lpszClassName = kind.className;
    // A second window of the same class fails with ERROR_CLASS_ALREADY_EXISTS, which is accepted,
    // so the first registration's settings stay in force.
    if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        RaiseLastOSError();

    // The marker is cleared on every way out, including RaiseLastOSError's throw.
    struct Creation {
        explicit Creation(OwnedWindow* window) { windowBeingCreated = window; }
        ~Creation() { windowBeingCreated = nullptr; }
    } creation{this};
    // Passing this as the creation parameter is what procedure compares against
    // windowBeingCreated.
    if (!CreateWindowExW(kind.exStyle, kind.className, caption, kind.style, placement.x, placement.y,
                         placement.width, placement.height, nullptr, nullptr, GetModuleHandleW(nullptr), this))
        RaiseLastOSError();
}

void OwnedWindow::destroy() noexcept
{
    if (!handle_)
        return;
    // Marks the coming WM_NCDESTROY as this object's own, so procedure forwards it and unbinds.
    destroying_ = true;
    DestroyWindow(handle_);
    destroying_ = false;
}

void OwnedWindow::showHourglass() noexcept
{
    hourglassShown = true;
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
}

LRESULT CALLBACK OwnedWindow::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<OwnedWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self) {
        const bool ownCreation = message == WM_NCCREATE && windowBeingCreated &&
                                 reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams == windowBeingCreated;
        if (!ownCreation)
            return DefWindowProcW(window, message, wParam, lParam);
        self = windowBeingCreated;
        // Set during CreateWindowExW, so handle_ is valid for every message the handler sees.
        self->handle_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    } else if (message == WM_NCCREATE) {
        // Made long ago: a late creation message comes from outside.
        return FALSE;
    } else if (message == WM_NCDESTROY && !self->destroying_) {
        // A WM_NCDESTROY not started by destroy bypasses the handler and leaves the binding in
        // place.
        return 0;
    }

    if (message == WM_SETCURSOR && hourglassShown) {
        SetCursor(LoadCursorW(nullptr, IDC_WAIT));
        return TRUE;
    }
    const LRESULT result = self->handler_(self->owner_, window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // Unbound after the handler, so the handler still sees its window in the last message, and
        // a later destroy finds no handle.
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        self->handle_ = nullptr;
    }
    return result;
}
