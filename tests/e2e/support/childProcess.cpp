// Starts, waits for and ends the programs a test owns.
#include "tests/e2e/support/childProcess.h"

#include "tests/e2e/support/endProcess.h"

#include <cwchar>
#include <map>
#include <stdexcept>
#include <string>

namespace e2e {
namespace {

// Windows compares variable names without regard to case and wants the
// block sorted that way.
struct NameLess {
    // CompareStringOrdinal with TRUE ignores case, so "Path" and "PATH" are one key in the map
    // below, and a change to either replaces the inherited variable.
    bool operator()(const std::wstring& a, const std::wstring& b) const
    {
        return CompareStringOrdinal(a.c_str(), int(a.size()), b.c_str(), int(b.size()), TRUE) == CSTR_LESS_THAN;
    }
};

// The test's own environment with the changes applied, as a block for
// CREATE_UNICODE_ENVIRONMENT.
std::wstring environmentBlock(const std::vector<EnvironmentChange>& changes)
{
    // The map keyed with NameLess both sorts the block and merges names that differ only in case;
    // a later entry overwrites an earlier one.
    std::map<std::wstring, std::wstring, NameLess> variables;
    if (wchar_t* strings = GetEnvironmentStringsW()) {
        // The strings are a run of NUL-terminated "name=value" entries ended by an empty one; each
        // step skips an entry and its terminator.
        for (const wchar_t* entry = strings; *entry; entry += std::wcslen(entry) + 1) {
            const std::wstring text(entry);
            // Names of the hidden per-drive variables ("=C:=C:\\...") begin with '='.
            const size_t equals = text.find(L'=', 1);
            // Searching from the second character keeps a leading '=' in the name: "=C:=C:\x"
            // finds '=' at index 3, giving name "=C:" and value "C:\x"; an entry with no further
            // '=' keeps its whole text as the name and an empty value.
            variables[text.substr(0, equals)] = equals == std::wstring::npos ? L"" : text.substr(equals + 1);
        }
        FreeEnvironmentStringsW(strings);
    }
    // Changes apply in order, so the last change to a name wins; removing a name that is absent
    // does nothing.
    for (const EnvironmentChange& change : changes) {
        if (change.value)
            variables[change.name] = *change.value;
        else
            variables.erase(change.name);
    }
    std::wstring block;
    for (const auto& [name, value] : variables) {
        block += name;
        block += L'=';
        block += value;
        // Each entry ends in its own NUL; std::wstring keeps embedded NULs, so the entries stay
        // apart in one string.
        block += L'\0';
    }
    // The extra NUL ends the block; with no variables the block is this NUL plus the string's own
    // terminator.
    block += L'\0';
    return block;
}

} // namespace

ChildProcess ChildProcess::start(const std::wstring& commandLine, const StartOptions& options)
{
    // CreateProcessW may write into its command-line buffer, so it gets a modifiable copy.
    std::wstring writableLine = commandLine;
    std::wstring environment = environmentBlock(options.environment);
    STARTUPINFOW startup = options.startupInfo;
    // cb is overwritten whatever the caller put in options.startupInfo.
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    // With bInheritHandles FALSE the program gets none of the test's handles; an empty working
    // folder passes nullptr, so it starts in the test's current folder.
    if (!CreateProcessW(nullptr, writableLine.data(), nullptr, nullptr, FALSE, CREATE_UNICODE_ENVIRONMENT,
            environment.data(), options.workingFolder.empty() ? nullptr : options.workingFolder.c_str(), &startup,
            &started)) {
        throw std::runtime_error("CreateProcessW failed with error " + std::to_string(GetLastError()));
    }
    // Only the process handle is kept; the primary thread's handle is closed at once.
    CloseHandle(started.hThread);
    return ChildProcess(UniqueHandle(started.hProcess), started.dwProcessId);
}

ChildProcess::~ChildProcess()
{
    // A moved-from object has an empty handle and is skipped; a program that has already ended is
    // not ended again.
    if (process_ && running())
        end();
}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept
{
    if (this != &other) {
        // The program this object owns is ended before it takes over another's, so no running
        // program is left without an owner.
        if (process_ && running())
            end();
        // The move leaves other with an empty handle, so its destructor does nothing.
        process_ = std::move(other.process_);
        id_ = other.id_;
    }
    return *this;
}

bool ChildProcess::running() const
{
    // Polls with no wait: only WAIT_TIMEOUT means running, so a failed wait counts as not running.
    return WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT;
}

std::optional<DWORD> ChildProcess::waitForExit(std::chrono::milliseconds timeout) const
{
    // Any result but WAIT_OBJECT_0, a failed wait included, is reported as still running.
    if (WaitForSingleObject(process_.get(), DWORD(timeout.count())) != WAIT_OBJECT_0)
        return std::nullopt;
    DWORD code = 0;
    // Reached only once the process is signalled, so the code read is its final exit code.
    GetExitCodeProcess(process_.get(), &code);
    return code;
}

DWORD ChildProcess::waitForInputIdle(std::chrono::milliseconds timeout) const
{
    return WaitForInputIdle(process_.get(), DWORD(timeout.count()));
}

void ChildProcess::end() const noexcept
{
    // Wraps this one program as a one-element span, so it takes the same quit-then-kill path as a
    // group.
    const ProcessToEnd self{process_.get(), id_};
    endProcesses({&self, 1});
}

void ChildProcess::terminate() const noexcept
{
    TerminateProcess(process_.get(), 1);
    // Waits at most patience; the wait's result is not checked.
    WaitForSingleObject(process_.get(), DWORD(patience.count()));
}

} // namespace e2e
