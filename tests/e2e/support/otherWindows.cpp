// Finds, reads and closes windows of other processes.
#include "tests/e2e/support/otherWindows.h"

namespace e2e {
namespace {

// The message box's text control, looked up to tell a message box from other "#32770" dialogs.
constexpr int messageTextId = 0xFFFF;
constexpr UINT answerWithin = 5000; // milliseconds a window may take to answer WM_GETTEXT

// WM_GETTEXT travels to the owning thread; a hung owner must not hang the test.
std::wstring sentText(HWND window)
{
    DWORD_PTR length = 0;
    // SMTO_ABORTIFHUNG returns at once for a window the system takes for hung; any failure gives
    // an empty text.
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, answerWithin, &length))
        return {};
    // Room for the terminator WM_GETTEXT writes; text that has grown since the length was asked is
    // cut to this size.
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
            SMTO_ABORTIFHUNG, answerWithin, &copied))
        return {};
    // copied counts the characters written without the terminator, so the resize drops it and any
    // unused room.
    text.resize(copied);
    return text;
}

BOOL CALLBACK collect(HWND window, LPARAM windows)
{
    // Keeps every window and never stops the enumeration; the filtering happens afterwards.
    reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
    return TRUE;
}

} // namespace

std::wstring windowClassName(HWND window)
{
    wchar_t name[256];
    // On failure length is 0 and the name comes back empty.
    const int length = GetClassNameW(window, name, 256);
    return std::wstring(name, size_t(length > 0 ? length : 0));
}

// GetWindowTextW reads another process's caption without a message, so it
// works while that process is busy.
std::wstring windowCaption(HWND window)
{
    // Room for the terminator; GetWindowTextW returns the characters copied without it, so the
    // resize drops it.
    std::wstring caption(size_t(GetWindowTextLengthW(window)) + 1, L'\0');
    caption.resize(size_t(GetWindowTextW(window, caption.data(), int(caption.size()))));
    return caption;
}

DWORD windowProcessId(HWND window)
{
    DWORD id = 0;
    // A window that no longer exists leaves id 0.
    GetWindowThreadProcessId(window, &id);
    return id;
}

bool windowVisible(HWND window)
{
    return IsWindowVisible(window) != FALSE;
}

std::vector<HWND> topLevelWindows(const WindowQuery& query)
{
    std::vector<HWND> all;
    EnumWindows(collect, reinterpret_cast<LPARAM>(&all));
    std::vector<HWND> matching;
    for (const HWND window : all) {
        // The process id is compared first, and && stops at the first mismatch, so class and
        // caption are read only for windows that passed the checks before them.
        if ((!query.processId || windowProcessId(window) == *query.processId) &&
            (!query.className || windowClassName(window) == *query.className) &&
            (!query.caption || windowCaption(window) == *query.caption))
            matching.push_back(window);
    }
    return matching;
}

std::vector<MessageBoxView> messageBoxesOf(DWORD processId)
{
    std::vector<MessageBoxView> boxes;
    for (const HWND window : topLevelWindows({.className = L"#32770", .processId = processId})) {
        const HWND text = GetDlgItem(window, messageTextId);
        // A dialog without the text control, or a hidden one, is not counted.
        if (text && windowVisible(window))
            boxes.push_back({window, windowCaption(window), sentText(text)});
    }
    return boxes;
}

std::optional<MessageBoxView> waitForMessageBox(DWORD processId, std::chrono::milliseconds timeout)
{
    std::optional<MessageBoxView> box;
    // Each poll asks afresh and takes the first box in Z order.
    waitUntil(
        [&] {
            const std::vector<MessageBoxView> boxes = messageBoxesOf(processId);
            if (!boxes.empty())
                box = boxes.front();
            return box.has_value();
        },
        timeout);
    // nullopt when the deadline passed with no box.
    return box;
}

bool pressOk(HWND messageBox, std::chrono::milliseconds timeout)
{
    // Posted, not sent, so a box whose thread is busy does not block the test; lParam is the OK
    // button's handle, as a real click passes it.
    PostMessageW(messageBox, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
        reinterpret_cast<LPARAM>(GetDlgItem(messageBox, IDOK)));
    // Counts as pressed only once the box's handle no longer names a window.
    return waitUntil([&] { return !IsWindow(messageBox); }, timeout);
}

} // namespace e2e
