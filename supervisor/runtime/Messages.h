#pragma once

// The program's private window messages, in one place so none collide.
#include <windows.h>

namespace messages {

// To the application window: run the SyncCall in lParam (a thread's
// Synchronize) and signal its caller.
constexpr UINT synchronize = WM_APP + 1;
// To the application window: run the std::function<void()> that lParam owns
// (a call handed over without waiting, see Application::Queue).
constexpr UINT queuedCall = WM_APP + 2;
// To the tray icon's window: the shell's notifications about the icon.
constexpr UINT trayIcon = WM_APP + 3;
// To the main window: carry out a switch-off that a walk deferred.
constexpr UINT deferredOnOff = WM_APP + 4;
// To the main window's scene: the radio buttons' fade has a frame to draw.
constexpr UINT sceneAnimation = WM_APP + 5;

} // namespace messages
