// A tiny program that shows one message box, as the tray program shows its
// error boxes, so the tests can try the window helpers on it. Its exit code
// is the button that closed the box (IDOK = 1).
#include "tests/programs/messageBoxProgram.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    return MessageBoxW(nullptr, messagebox::text.c_str(), messagebox::caption, MB_OK | MB_ICONERROR | MB_TASKMODAL);
}
