// Makes, fills and removes the per-test install folder.
#include "tests/e2e/support/installFolder.h"

#include "supervisor/runtime/UniqueHandle.h"
#include "tests/e2e/support/endProcess.h"
#include "tests/e2e/support/waitUntil.h"

#include <gtest/gtest.h>
#include <tlhelp32.h>

#include <stdexcept>

namespace e2e {
namespace {

std::wstring imagePath(HANDLE process)
{
    std::wstring path(32768, L'\0');
    DWORD size = DWORD(path.size());
    if (!QueryFullProcessImageNameW(process, 0, path.data(), &size))
        return {};
    path.resize(size);
    return path;
}

bool startsWithIgnoringCase(const std::wstring& text, const std::wstring& prefix)
{
    return text.size() >= prefix.size() &&
           CompareStringOrdinal(text.c_str(), int(prefix.size()), prefix.c_str(), int(prefix.size()), TRUE) ==
               CSTR_EQUAL;
}

} // namespace

InstallFolder::InstallFolder() = default;

InstallFolder::~InstallFolder()
{
    try {
        endRunningProcesses();
    } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
    }
    EXPECT_TRUE(folder_.remove()) << "the install folder could not be removed: " << path().string();
}

std::filesystem::path InstallFolder::install(const std::filesystem::path& program, const std::wstring& name) const
{
    const std::filesystem::path copy = folder_ / name;
    std::filesystem::copy_file(program, copy, std::filesystem::copy_options::overwrite_existing);
    return copy;
}

std::vector<DWORD> InstallFolder::runningProcesses() const
{
    const std::wstring prefix = path().wstring() + L"\\";
    std::vector<DWORD> found;
    const UniqueFileHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot)
        throw std::runtime_error("CreateToolhelp32Snapshot failed");
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry)) {
        const UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID));
        if (process && startsWithIgnoringCase(imagePath(process.get()), prefix))
            found.push_back(entry.th32ProcessID);
    }
    return found;
}

void InstallFolder::endRunningProcesses() const
{
    const bool ended = waitUntil([this] {
        const std::vector<DWORD> running = runningProcesses();
        std::vector<UniqueHandle> handles;
        std::vector<ProcessToEnd> processes;
        for (const DWORD id : running) {
            handles.emplace_back(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id));
            if (handles.back())
                processes.push_back({handles.back().get(), id});
        }
        endProcesses(processes);
        return running.empty();
    });
    EXPECT_TRUE(ended) << "processes from the install folder still run: " << path().string();
}

} // namespace e2e
