#pragma once

#include <windows.h>

// What kind of window, of what class, create() makes.
struct WindowKind {
    const wchar_t* className;
    UINT classStyle = 0;
    HCURSOR cursor = nullptr;
    DWORD exStyle = 0;
    DWORD style = 0;
};

// Where it stands and how large it is; all zero for a hidden window.
struct WindowPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The window of one C++ object (its owner), which gets every message of the
// window in its member `LRESULT windowProc(HWND, UINT, WPARAM, LPARAM)`.
//
// Any program on the desktop can send a top-level window any message, so the
// binding between window and owner is made and undone only by the owner: it
// is made by the WM_NCCREATE of the owner's own create(), and undone only by
// the WM_NCDESTROY of its own destroy(). A WM_NCCREATE or WM_NCDESTROY that
// arrives at any other time changes nothing and reaches no owner.
//
// While the program shows the hourglass (showHourglass), every such window
// shows it too.
class OwnedWindow {
public:
    template <class Owner>
    explicit OwnedWindow(Owner& owner) noexcept
        : owner_(&owner), handler_([](void* owner, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
              return static_cast<Owner*>(owner)->windowProc(window, message, wParam, lParam);
          })
    {
    }
    ~OwnedWindow() { destroy(); }
    OwnedWindow(const OwnedWindow&) = delete;
    OwnedWindow& operator=(const OwnedWindow&) = delete;

    // Registers the window class (once per program) and creates the window;
    // raises EOSError when either fails.
    void create(const WindowKind& kind, const wchar_t* caption = L"", const WindowPlacement& placement = {});
    // A hidden top-level tool window: never shown, not on the taskbar. Not
    // message-only: the end of the session, the shell's TaskbarCreated and
    // the instance limiter's record need a top-level window.
    void createHidden(const wchar_t* className)
    {
        create({.className = className, .exStyle = WS_EX_TOOLWINDOW, .style = WS_POPUP});
    }
    void destroy() noexcept;

    HWND get() const noexcept { return handle_; }

    // The program-wide hourglass, as the switch-off shows it; it stays.
    static void showHourglass() noexcept;

private:
    using Handler = LRESULT (*)(void* owner, HWND, UINT, WPARAM, LPARAM);
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    void* owner_;
    Handler handler_;
    HWND handle_ = nullptr;
    bool destroying_ = false;
};
