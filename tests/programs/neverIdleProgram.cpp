// A processing program that never becomes ready for input: it logs its start
// as the stand-in does (same log, same record, same mutex) and then waits
// without ever asking for a message. The tray program's start of it does not
// return until the program is killed, which holds the tray program in the
// middle of a check for as long as a test wants.
//
// The record tells the test that the program runs its own code: from then on
// the start has succeeded as far as the starter can see, and killing the
// program is a death after the start, not a failed start. (Under Wine,
// CreateProcessW waits for the new process to set itself up, and a program
// killed before that makes the start itself fail.)
#include "tests/programs/standInStart.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    LARGE_INTEGER startCounter;
    QueryPerformanceCounter(&startCounter);
    if (const auto log = standin::environmentValue(standin::logVariable))
        standin::appendRecord(*log, standin::describeThisProcess(startCounter));
    Sleep(INFINITE);
    return 0;
}
