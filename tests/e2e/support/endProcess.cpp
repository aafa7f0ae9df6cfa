// Ends a test's programs: WM_QUIT first, TerminateProcess only after a grace.
#include "tests/e2e/support/endProcess.h"

#include "supervisor/runtime/UniqueHandle.h"
#include "tests/e2e/support/waitUntil.h"

#include <tlhelp32.h>

#include <algorithm>
#include <stdexcept>

namespace e2e {
namespace {

// Any wait result but WAIT_TIMEOUT counts as ended, so a handle that cannot be waited on does not
// hold up the others.
bool ended(const ProcessToEnd& process)
{
    return WaitForSingleObject(process.handle, 0) != WAIT_TIMEOUT;
}

// Threads without a message queue refuse the post, which is fine: a program
// that has not made its queue yet gets the request again at the next poll.
void postQuitToThreadsOf(std::span<const ProcessToEnd> processes)
{
    // A snapshot of every thread in the system; each poll takes a new one, so threads started
    // since the last poll are reached too.
    const UniqueFileHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
    // Without a snapshot nothing is posted this round; the caller's next poll tries again.
    if (!snapshot)
        return;
    THREADENTRY32 thread{};
    thread.dwSize = sizeof thread;
    for (BOOL more = Thread32First(snapshot.get(), &thread); more; more = Thread32Next(snapshot.get(), &thread)) {
        // Each thread is matched against every process; a refused post is ignored.
        if (std::ranges::any_of(processes, [&](const ProcessToEnd& p) { return p.id == thread.th32OwnerProcessID; }))
            PostThreadMessageW(thread.th32ThreadID, WM_QUIT, 0, 0);
    }
}

bool startsWithIgnoringCase(const std::wstring& text, const std::wstring& prefix)
{
    // Compares only the first prefix.size() characters, which the length check keeps inside text;
    // an empty prefix matches any text.
    return text.size() >= prefix.size() &&
           CompareStringOrdinal(text.c_str(), int(prefix.size()), prefix.c_str(), int(prefix.size()), TRUE) ==
               CSTR_EQUAL;
}

} // namespace

std::wstring imagePath(HANDLE process)
{
    // 32768 wide characters holds the longest extended-length path; size goes in as the buffer's
    // length and comes back as the characters written, without the terminator.
    std::wstring path(32768, L'\0');
    DWORD size = DWORD(path.size());
    if (!QueryFullProcessImageNameW(process, 0, path.data(), &size))
        return {};
    // Cuts the string to the characters written.
    path.resize(size);
    return path;
}

void endProcesses(std::span<const ProcessToEnd> processes, std::chrono::milliseconds grace) noexcept
{
    try {
        // Every 20 ms a poll first checks whether all have ended and only then posts WM_QUIT
        // again, so the request repeats until the grace runs out.
        const bool quit = waitUntil(
            [&] {
                if (std::ranges::all_of(processes, ended))
                    return true;
                postQuitToThreadsOf(processes);
                return false;
            },
            grace, std::chrono::milliseconds(20));
        // When all ended within the grace, nothing is killed.
        if (quit)
            return;
    } catch (...) {
        // Only an allocation can fail in there; the kill below still ends them.
    }
    // All are killed before any is waited for, so no process's kill waits on another's end.
    for (const ProcessToEnd& process : processes)
        TerminateProcess(process.handle, 1);
    // Each wait is bounded by patience; one that outlives it is left as it is.
    for (const ProcessToEnd& process : processes)
        WaitForSingleObject(process.handle, DWORD(patience.count()));
}

std::vector<DWORD> processesRunningFrom(const std::wstring& pathPrefix)
{
    std::vector<DWORD> found;
    // The snapshot is taken once per call; processes started after it are found only by a later
    // call.
    const UniqueFileHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot)
        throw std::runtime_error("CreateToolhelp32Snapshot failed");
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry)) {
        // A process that cannot be opened for querying is skipped; one whose path cannot be read
        // gives an empty path, which only an empty prefix matches.
        const UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID));
        if (process && startsWithIgnoringCase(imagePath(process.get()), pathPrefix))
            found.push_back(entry.th32ProcessID);
    }
    return found;
}

bool endProcessesRunningFrom(const std::wstring& pathPrefix)
{
    // Repeats rounds until one finds nothing running from the prefix, so a program started by an
    // ended one during a round is caught in the next; the result is waitUntil's, with its default
    // deadline.
    return waitUntil([&] {
        const std::vector<DWORD> running = processesRunningFrom(pathPrefix);
        std::vector<UniqueHandle> handles;
        std::vector<ProcessToEnd> processes;
        for (const DWORD id : running) {
            // A null handle is kept in handles too; only opened handles are passed on to
            // endProcesses.
            handles.emplace_back(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id));
            if (handles.back())
                processes.push_back({handles.back().get(), id});
        }
        endProcesses(processes);
        // A round that ended some returns false, so another round checks that none came back or
        // was started.
        return running.empty();
    });
}

} // namespace e2e
