// stopPellorinAll: ends every process of the product with four task-kill
// commands, one after another. Reads no arguments; writes nothing unless a
// failure is raised; exit code 0 (1 only when a failure line cannot be written).
#include "stop_all/WinExecAndWaitU.h"
#include "stop_all/stopPellorinAllU.h"

#include <windows.h>

int main()
{
    return stopPellorinAll(WinExecAndWait, GetStdHandle(STD_OUTPUT_HANDLE));
}
