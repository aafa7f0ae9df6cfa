#pragma once

// What another process costs, read from outside it.

#include <windows.h>

#include <chrono>
#include <cstddef>

namespace bench {

// Processor time (kernel and user) that the process's threads have used.
// Summed from GetThreadTimes of each thread: Wine answers GetProcessTimes for
// another process with figures that do not move, but reads each thread's
// times from the system. A thread that has ended no longer counts, so take
// both readings of an interval while the same threads run.
std::chrono::nanoseconds processorTime(DWORD processId);

// PeakWorkingSetSize of GetProcessMemoryInfo, in bytes.
std::size_t peakWorkingSet(HANDLE process);

} // namespace bench
