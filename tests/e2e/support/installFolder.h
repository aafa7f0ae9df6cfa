#pragma once

// An install folder for one test: a scratch folder whose path holds a blank
// ("...\Pellorin Test 3f9a...\"), into which the test copies programs under
// the names the product uses. When it goes, every process still running a
// program from it is ended and the folder removed.

#include "tests/support/tempFolder.h"

#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

namespace e2e {

class InstallFolder {
public:
    InstallFolder();
    ~InstallFolder();
    InstallFolder(const InstallFolder&) = delete;
    InstallFolder& operator=(const InstallFolder&) = delete;

    const std::filesystem::path& path() const noexcept { return folder_.path(); }

    // Copies `program` into the folder as `name`; returns the copy's path.
    std::filesystem::path install(const std::filesystem::path& program, const std::wstring& name) const;

    // Ids of the running processes whose program file lies in the folder.
    std::vector<DWORD> runningProcesses() const;

    // Ends them (endProcesses: WM_QUIT, then by force) and waits until they
    // have gone; also ends what they start meanwhile.
    void endRunningProcesses() const;

private:
    testsupport::TempFolder folder_{"Pellorin Test "};
};

} // namespace e2e
