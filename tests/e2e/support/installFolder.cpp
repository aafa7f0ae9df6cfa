// Makes, fills and removes the per-test install folder.
#include "tests/e2e/support/installFolder.h"

#include "supervisor/runtime/UniqueHandle.h"
#include "tests/e2e/support/endProcess.h"
#include "tests/e2e/support/waitUntil.h"

#include <gtest/gtest.h>
#include <tlhelp32.h>

#include <atomic>
#include <stdexcept>
#include <system_error>

namespace e2e {
namespace {

std::filesystem::path freshFolderPath()
{
    static std::atomic<unsigned> made{0};
    const std::filesystem::path temp = std::filesystem::temp_directory_path();
    for (;;) {
        auto candidate = temp / (L"Pellorin Test " + std::to_wstring(GetCurrentProcessId()) + L"-" +
                                    std::to_wstring(++made));
        if (std::filesystem::create_directory(candidate))
            return candidate;
    }
}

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

InstallFolder::InstallFolder() : path_(freshFolderPath()) {}

InstallFolder::~InstallFolder()
{
    try {
        endRunningProcesses();
    } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
    }
    EXPECT_TRUE(removeFolder(path_)) << "the install folder could not be removed: " << path_.string();
}

std::filesystem::path InstallFolder::install(const std::filesystem::path& program, const std::wstring& name) const
{
    const std::filesystem::path copy = path_ / name;
    std::filesystem::copy_file(program, copy, std::filesystem::copy_options::overwrite_existing);
    return copy;
}

std::vector<DWORD> InstallFolder::runningProcesses() const
{
    const std::wstring prefix = path_.wstring() + L"\\";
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
    EXPECT_TRUE(ended) << "processes from the install folder still run: " << path_.string();
}

bool removeFolder(const std::filesystem::path& folder)
{
    return waitUntil([&] {
        std::error_code error;
        std::filesystem::remove_all(folder, error);
        return !std::filesystem::exists(folder, error) && !error;
    });
}

} // namespace e2e
