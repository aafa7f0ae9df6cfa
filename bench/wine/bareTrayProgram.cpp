// The baseline for what the tray program costs at rest as a tray program:
// GDI+ started at program start as the tray program starts it, one hidden
// top-level tool window like the tray program's application window, an
// icon in the notification area, and the bare poller's three queries
// (bareQueries.h) from a 100 ms timer on that window, all on the one thread
// with its own message loop. Nothing of the product is linked: only SQLite
// and the system's libraries.
//
//   bareTrayProgram <workflows.db>
//
// Runs until it is asked to quit (WM_QUIT to its thread) or ended.
#include "bench/wine/bareQueries.h"
#include "supervisor/scene/GdiplusApi.h"

#include <shellapi.h>

#include <iterator>
#include <optional>

namespace {

constexpr wchar_t windowClass[] = L"PellorinBenchBareTrayProgram";
constexpr UINT iconId = 1;
constexpr UINT iconMessage = WM_APP + 1;
constexpr UINT_PTR pollTimer = 1;
constexpr UINT pollMilliseconds = 100;

class GdiplusStarted {
public:
    GdiplusStarted()
    {
        const Gdiplus::GdiplusStartupInput input;
        started_ = Gdiplus::GdiplusStartup(&token_, &input, nullptr) == Gdiplus::Ok;
    }
    ~GdiplusStarted()
    {
        if (started_)
            Gdiplus::GdiplusShutdown(token_);
    }
    GdiplusStarted(const GdiplusStarted&) = delete;
    GdiplusStarted& operator=(const GdiplusStarted&) = delete;

    bool started() const noexcept { return started_; }

private:
    ULONG_PTR token_ = 0;
    bool started_ = false;
};

// The window, its tray icon and its timer, all gone with the object. The
// window needs no procedure of its own: the timer's messages are taken from
// the message loop.
class PollingTrayWindow {
public:
    PollingTrayWindow()
    {
        WNDCLASSEXW kind{};
        kind.cbSize = sizeof kind;
        kind.lpfnWndProc = DefWindowProcW;
        kind.hInstance = GetModuleHandleW(nullptr);
        kind.lpszClassName = windowClass;
        RegisterClassExW(&kind);
        window_ = CreateWindowExW(WS_EX_TOOLWINDOW, windowClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
        if (!window_)
            return;
        NOTIFYICONDATAW data = iconData();
        data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
        data.uCallbackMessage = iconMessage;
        data.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
        lstrcpynW(data.szTip, L"Bare tray program", int(std::size(data.szTip)));
        iconAdded_ = Shell_NotifyIconW(NIM_ADD, &data);
        timerSet_ = SetTimer(window_, pollTimer, pollMilliseconds, nullptr) != 0;
    }

    ~PollingTrayWindow()
    {
        if (!window_)
            return;
        if (timerSet_)
            KillTimer(window_, pollTimer);
        if (iconAdded_) {
            NOTIFYICONDATAW data = iconData();
            Shell_NotifyIconW(NIM_DELETE, &data);
        }
        DestroyWindow(window_);
    }

    PollingTrayWindow(const PollingTrayWindow&) = delete;
    PollingTrayWindow& operator=(const PollingTrayWindow&) = delete;

    // The icon is no condition: under a desktop without a notification area
    // the program still polls, as the tray program does.
    bool polling() const noexcept { return window_ && timerSet_; }
    bool isPollTick(const MSG& message) const noexcept
    {
        return message.message == WM_TIMER && message.hwnd == window_ && message.wParam == pollTimer;
    }

private:
    NOTIFYICONDATAW iconData() const
    {
        NOTIFYICONDATAW data{};
        data.cbSize = sizeof data;
        data.hWnd = window_;
        data.uID = iconId;
        return data;
    }

    HWND window_ = nullptr;
    bool iconAdded_ = false;
    bool timerSet_ = false;
};

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2)
        return 2;
    const GdiplusStarted gdiplus;
    if (!gdiplus.started())
        return 1;
    std::optional<bench::BareQueries> queries = bench::BareQueries::open(argv[1]);
    if (!queries)
        return 1;
    const PollingTrayWindow window;
    if (!window.polling())
        return 1;
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (window.isPollTick(message)) {
            queries->runOnce();
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
