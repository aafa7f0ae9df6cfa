// A stand-in for the product's programs in the stop-all tool's end-to-end
// tests, copied there under each of their image names. A GUI program with one
// hidden window that waits in its message loop until it is ended (or, so that
// a failed test leaves nothing running, for five minutes).
#include <windows.h>

namespace {

LRESULT CALLBACK standInWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = standInWindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = L"stopAllStandIn";
    if (!RegisterClassW(&windowClass))
        return 3;
    if (!CreateWindowExW(0, windowClass.lpszClassName, L"stopAllStandIn", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                         CW_USEDEFAULT, 200, 100, nullptr, nullptr, instance, nullptr))
        return 3;
    SetTimer(nullptr, 0, 5 * 60 * 1000, nullptr);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_TIMER && message.hwnd == nullptr)
            break;
        DispatchMessageW(&message);
    }
    return 0;
}
