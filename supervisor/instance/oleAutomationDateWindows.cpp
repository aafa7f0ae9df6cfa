/*
 * Feeds the system's local clock, to the millisecond, into the portable date conversion.
 */
#include "oleAutomationDate.h"

#include <windows.h>

double currentOleAutomationDate()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    return oleAutomationDate({now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond,
                              now.wMilliseconds});
}
