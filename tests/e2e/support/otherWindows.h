#pragma once

// Looking at the windows of another process, as a user would: top-level
// windows by class and caption (hidden ones too), their visibility, and the
// message boxes a program shows (read them, then press OK).

#include "tests/e2e/support/waitUntil.h"

#include <windows.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

std::wstring windowClassName(HWND window);
std::wstring windowCaption(HWND window);
DWORD windowProcessId(HWND window);
bool windowVisible(HWND window);

// What a top-level window must match; an empty field matches every window.
struct WindowQuery {
    std::optional<std::wstring> className{};
    std::optional<std::wstring> caption{};
    std::optional<DWORD> processId{};
};

// Every top-level window that matches, shown or hidden, in Z order.
std::vector<HWND> topLevelWindows(const WindowQuery& query);

struct MessageBoxView {
    HWND window = nullptr;
    std::wstring caption;
    std::wstring text; // the message, line breaks as shown
};

// The message boxes the process shows now: visible top-level dialogs
// (class "#32770") that hold a message text (the static control 0xFFFF).
std::vector<MessageBoxView> messageBoxesOf(DWORD processId);

// The first message box the process shows, once it shows one; nullopt at
// the deadline.
std::optional<MessageBoxView> waitForMessageBox(DWORD processId, std::chrono::milliseconds timeout = patience);

// Presses the box's OK button (WM_COMMAND IDOK, as the button itself
// reports a click); true once the box has gone.
bool pressOk(HWND messageBox, std::chrono::milliseconds timeout = patience);

} // namespace e2e
