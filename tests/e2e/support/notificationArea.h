#pragma once

// Another program's icon in the notification area, as the shell keeps it.
// The shell knows an icon by its window and id alone, whoever asks: any
// program on the desktop can take one out, as a crashing or restarting shell
// loses them all, and a change to an icon (NIM_MODIFY) succeeds only while
// the icon is there, which is how another program tells that it is.

#include <windows.h>

namespace e2e {

// True while the shell holds the icon of `window` with this id.
bool notificationIconPresent(HWND window, UINT id);

// Takes the icon out of the notification area; true if the shell had it.
bool removeNotificationIcon(HWND window, UINT id);

} // namespace e2e
