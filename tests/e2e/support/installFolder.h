#pragma once

// An install folder for one test: a scratch folder whose path holds a blank
// ("...\Pellorin Test 3f9a...\"), into which the test copies programs under
// the names the product uses. When it goes, every process still running a
// program from it is ended and the folder removed.
//
// A test that ctest kills at its timeout never gets that far: the programs it
// started from its folder go on in the prefix, and the folder stays. The next
// test's tray program would find a leftover one's window and hand over to it,
// and the Quillmere folder cannot be removed while one holds workflows.db, so
// every fixture that starts the product's programs ends the leftovers first
// (NoLeftoverInstallFolders). Only a test program that holds the ctest lock
// "wine-session" may make install folders: under that lock, no folder of a
// test still running is taken for a leftover.

#include "tests/support/tempFolder.h"

#include <windows.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace e2e {

// How the name of every install folder begins, under the temporary folder.
inline constexpr std::string_view installFolderNamePrefix = "Pellorin Test ";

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
    testsupport::TempFolder folder_{installFolderNamePrefix};
};

// Ends every process whose program lies in an install folder left under the
// temporary folder (endProcesses: WM_QUIT, then by force) and removes those
// folders; throws std::runtime_error when one cannot be ended or removed.
void endLeftoverInstallFolders();

// Ends the leftovers when made. A fixture declares it first, so that it comes
// before anything a leftover could stand in the way of.
class NoLeftoverInstallFolders {
public:
    NoLeftoverInstallFolders() { endLeftoverInstallFolders(); }
};

} // namespace e2e
