// Ends a test's programs: WM_QUIT first, TerminateProcess only after a grace.
#include "tests/e2e/support/endProcess.h"

#include "supervisor/runtime/UniqueHandle.h"
#include "tests/e2e/support/waitUntil.h"

#include <tlhelp32.h>

#include <algorithm>

namespace e2e {
namespace {

bool ended(const ProcessToEnd& process)
{
    return WaitForSingleObject(process.handle, 0) != WAIT_TIMEOUT;
}

// Threads without a message queue refuse the post, which is fine: a program
// that has not made its queue yet gets the request again at the next poll.
void postQuitToThreadsOf(std::span<const ProcessToEnd> processes)
{
    const UniqueFileHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
    if (!snapshot)
        return;
    THREADENTRY32 thread{};
    thread.dwSize = sizeof thread;
    for (BOOL more = Thread32First(snapshot.get(), &thread); more; more = Thread32Next(snapshot.get(), &thread)) {
        if (std::ranges::any_of(processes, [&](const ProcessToEnd& p) { return p.id == thread.th32OwnerProcessID; }))
            PostThreadMessageW(thread.th32ThreadID, WM_QUIT, 0, 0);
    }
}

} // namespace

void endProcesses(std::span<const ProcessToEnd> processes, std::chrono::milliseconds grace) noexcept
{
    try {
        const bool quit = waitUntil(
            [&] {
                if (std::ranges::all_of(processes, ended))
                    return true;
                postQuitToThreadsOf(processes);
                return false;
            },
            grace, std::chrono::milliseconds(20));
        if (quit)
            return;
    } catch (...) {
        // Only an allocation can fail in there; the kill below still ends them.
    }
    for (const ProcessToEnd& process : processes)
        TerminateProcess(process.handle, 1);
    for (const ProcessToEnd& process : processes)
        WaitForSingleObject(process.handle, DWORD(patience.count()));
}

} // namespace e2e
