/*
 * Reads another process's cost from outside it: processor time as the sum of kernel and user time
 * over a snapshot of the system's threads, and peak working set from its memory counters. Each
 * raises std::runtime_error when the call it rests on fails.
 */
#include "bench/wine/processUsage.h"

#include "supervisor/runtime/UniqueHandle.h"

#include <psapi.h>
#include <tlhelp32.h>

#include <stdexcept>

namespace bench {
namespace {

std::chrono::nanoseconds fromFileTime(const FILETIME& time)
{
    // FILETIME holds 100-nanosecond ticks split into two 32-bit halves; for example, high 0 and
    // low 15 give 15 ticks, 1500 ns.
    const auto ticks = (std::uint64_t(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    return std::chrono::nanoseconds(ticks * 100);
}

} // namespace

std::chrono::nanoseconds processorTime(DWORD processId)
{
    const UniqueFileHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
    if (!snapshot)
        throw std::runtime_error("CreateToolhelp32Snapshot failed");
    std::chrono::nanoseconds total{0};
    THREADENTRY32 thread{};
    thread.dwSize = sizeof thread;
    // The snapshot covers the threads of every process, so threads owned by any other process id
    // are passed over.
    for (BOOL more = Thread32First(snapshot.get(), &thread); more; more = Thread32Next(snapshot.get(), &thread)) {
        if (thread.th32OwnerProcessID != processId)
            continue;
        const UniqueHandle handle(OpenThread(THREAD_QUERY_LIMITED_INFORMATION, FALSE, thread.th32ThreadID));
        FILETIME created, exited, kernel, user;
        // A thread that cannot be opened or queried adds nothing, instead of failing the whole
        // reading.
        if (handle && GetThreadTimes(handle.get(), &created, &exited, &kernel, &user))
            total += fromFileTime(kernel) + fromFileTime(user);
    }
    return total;
}

std::size_t peakWorkingSet(HANDLE process)
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(process, &counters, sizeof counters))
        throw std::runtime_error("GetProcessMemoryInfo failed");
    return counters.PeakWorkingSetSize;
}

} // namespace bench
