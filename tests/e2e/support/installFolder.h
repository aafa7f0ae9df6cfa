#pragma once

// An install folder for one test: a fresh folder under the temporary folder
// whose path holds a blank ("...\Pellorin Test 1234-1\"), into which the test
// copies programs under the names the product uses. When it goes, every
// process still running a program from it is ended and the folder removed.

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

    const std::filesystem::path& path() const noexcept { return path_; }

    // Copies `program` into the folder as `name`; returns the copy's path.
    std::filesystem::path install(const std::filesystem::path& program, const std::wstring& name) const;

    // Ids of the running processes whose program file lies in the folder.
    std::vector<DWORD> runningProcesses() const;

    // Ends them (endProcesses: WM_QUIT, then by force) and waits until they
    // have gone; also ends what they start meanwhile.
    void endRunningProcesses() const;

private:
    std::filesystem::path path_;
};

// Removes a folder with everything in it, trying again while a file in it is
// still held (a program that has just ended). False if it is still there at
// the deadline.
bool removeFolder(const std::filesystem::path& folder);

} // namespace e2e
