// Asks the shell about icons in the notification area.
#include "tests/e2e/support/notificationArea.h"

#include <shellapi.h>

namespace e2e {
namespace {

// Names the icon and changes nothing of it: no flag is set.
NOTIFYICONDATAW iconOf(HWND window, UINT id)
{
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = window;
    data.uID = id;
    return data;
}

} // namespace

bool notificationIconPresent(HWND window, UINT id)
{
    NOTIFYICONDATAW data = iconOf(window, id);
    return Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

bool removeNotificationIcon(HWND window, UINT id)
{
    NOTIFYICONDATAW data = iconOf(window, id);
    return Shell_NotifyIconW(NIM_DELETE, &data) != FALSE;
}

} // namespace e2e
