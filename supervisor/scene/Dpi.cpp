/*
 * Reads the screen's horizontal pixels per inch, and falls back to 96 when it cannot.
 */
#include "Dpi.h"

#include <windows.h>

int systemDpi() noexcept
{
    const HDC screen = GetDC(nullptr);
    if (!screen)
        return sceneDpi;
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : sceneDpi;
}
