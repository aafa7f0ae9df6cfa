// Makes, fills and removes the per-test install folder.
#include "tests/e2e/support/installFolder.h"

#include "tests/e2e/support/endProcess.h"

#include <gtest/gtest.h>

namespace e2e {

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
    return processesRunningFrom(path().wstring() + L"\\");
}

void InstallFolder::endRunningProcesses() const
{
    EXPECT_TRUE(endProcessesRunningFrom(path().wstring() + L"\\"))
        << "processes from the install folder still run: " << path().string();
}

} // namespace e2e
