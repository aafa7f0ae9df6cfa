#pragma once

#include "OwnedWindow.h"

#include <windows.h>

#include <optional>
#include <string>

class Application;

// A top-level window of the program, one C++ object per window. Its window
// class is named after the form's class, so other programs can find it. The
// handle is made after the form's creation handler has run, hidden, unless
// the handler asked for it earlier (HandleNeeded).
class Form {
public:
    struct Style {
        std::u16string windowClass;
        std::u16string caption;
        int clientWidth;
        int clientHeight;
    };

    Form(Application& application, Style style);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    HWND Handle() const noexcept { return window_.get(); }
    // The handle, made now (hidden) when the window has none yet: the
    // creation handler may need its own window before the handle is due.
    HWND HandleNeeded();
    void setCaption(std::u16string caption);
    // Showing puts the window on top of the others; the first time it is
    // centred on the desktop.
    void setVisible(bool visible);
    // Asks the close query; when it allows, hides the window and, for the
    // main window, ends the application's message loop.
    void Close();

protected:
    friend class Application;

    // The components' loaded notifications, in their order.
    virtual void Loaded() {}
    virtual void FormCreate() {}
    // May the window close? The default allows it.
    virtual bool FormCloseQuery() { return true; }
    // A message for the form itself; nullopt leaves it to the default handling.
    virtual std::optional<LRESULT> handleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    Application& application;

private:
    // Raises EOSError when the window cannot be made.
    void createHandle();
    friend class OwnedWindow;
    LRESULT windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    Style style_;
    std::u16string caption_;
    OwnedWindow window_{*this};
    bool shownBefore_ = false;
};
