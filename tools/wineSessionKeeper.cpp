// Keeps a Wine prefix's desktop up for a whole test run. Wine ends its desktop
// process some time after the last window has gone, and the next program
// with a window starts a new one that inherits that program's output: a test
// runner reading the output then waits until the desktop ends on its own.
// This program owns one hidden window and waits for messages until ended, so
// the desktop started with the Wine server (with no output) stays.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = L"PellorinWineSessionKeeper";
    RegisterClassW(&windowClass);
    CreateWindowW(windowClass.lpszClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance, nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
    return 0;
}
