#pragma once

// The program's private window messages, in one place so none collide.
//
// Any program on the desktop can post any message number to a top-level
// window, so none of these carries anything the program trusts: a receiver
// takes nothing from wParam or lParam that it has not checked against what
// it handed out itself.
#include <windows.h>

namespace messages {

// To the application window: calls from other threads wait in the queue.
// Carries nothing; with an empty queue it does nothing.
constexpr UINT wakeUp = WM_APP + 1;
// To the tray icon's window, from the shell: wParam is the icon's id (acted
// on only when it is our icon's), lParam the mouse message.
constexpr UINT trayIcon = WM_APP + 3;

} // namespace messages
