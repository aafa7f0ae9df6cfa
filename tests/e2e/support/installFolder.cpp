// Makes, fills and removes the per-test install folder, and ends what earlier
// tests' install folders left.
#include "tests/e2e/support/installFolder.h"

#include "tests/e2e/support/endProcess.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <system_error>

namespace e2e {

InstallFolder::InstallFolder() = default;

InstallFolder::~InstallFolder()
{
    // Processes are ended first, since a program's file cannot be deleted while it runs.
    try {
        endRunningProcesses();
    } catch (const std::exception& error) {
        // An error becomes a test failure instead of leaving the destructor, and removal is still
        // tried.
        ADD_FAILURE() << error.what();
    }
    EXPECT_TRUE(folder_.remove()) << "the install folder could not be removed: " << path().string();
}

std::filesystem::path InstallFolder::install(const std::filesystem::path& program, const std::wstring& name) const
{
    const std::filesystem::path copy = folder_ / name;
    // overwrite_existing lets the same name be installed twice; copy_file throws
    // std::filesystem::filesystem_error when the copy fails.
    std::filesystem::copy_file(program, copy, std::filesystem::copy_options::overwrite_existing);
    return copy;
}

std::vector<DWORD> InstallFolder::runningProcesses() const
{
    // The trailing backslash keeps out a folder whose name merely begins with this folder's name.
    return processesRunningFrom(path().wstring() + L"\\");
}

void InstallFolder::endRunningProcesses() const
{
    EXPECT_TRUE(endProcessesRunningFrom(path().wstring() + L"\\"))
        << "processes from the install folder still run: " << path().string();
}

void endLeftoverInstallFolders()
{
    const std::filesystem::path temporary = std::filesystem::temp_directory_path();
    // Made wide so it can be joined to the temporary folder and compared with wide file names.
    const std::wstring namePrefix = std::filesystem::path(installFolderNamePrefix).wstring();
    // With no trailing backslash the prefix takes in every folder whose name begins with it, e.g.
    // "<temp>\Pellorin Test " matches "<temp>\Pellorin Test 3f9a\x.exe"; ending comes first
    // because running programs keep their folders from being removed.
    if (!endProcessesRunningFrom((temporary / namePrefix).wstring()))
        throw std::runtime_error("programs still run from an earlier test's install folder");

    // With the error_code overloads, a temporary folder that cannot be opened gives no entries
    // instead of a throw.
    std::error_code error;
    // Folders are collected first and removed afterwards, so the folder is not changed while it is
    // listed.
    std::vector<std::filesystem::path> leftovers;
    for (const auto& entry : std::filesystem::directory_iterator(temporary, error)) {
        // is_directory reports false when it fails, so that entry is passed over.
        if (entry.is_directory(error) && entry.path().filename().wstring().starts_with(namePrefix))
            leftovers.push_back(entry.path());
    }
    for (const std::filesystem::path& leftover : leftovers) {
        if (!testsupport::removeFolder(leftover))
            throw std::runtime_error("cannot remove an earlier test's install folder " + leftover.string());
    }
}

} // namespace e2e
