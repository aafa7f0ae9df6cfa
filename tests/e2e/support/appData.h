#pragma once

// The per-user application-data folder that the tests and the tray program
// share (one Wine prefix, one user), and a clean "Quillmere" folder in it for
// a test: the tray program keeps Quillmere\Pellorin\Workflows\workflows.db
// there. End-to-end tests that use it take the ctest lock "wine-session".
//
// Removing that folder on a real user's machine would destroy the product's
// data, so it is only done under Wine, or where PELLORIN_E2E_OWN_APPDATA=1
// says the machine is a disposable one.

#include <filesystem>

namespace e2e {

// SHGetSpecialFolderPathW(CSIDL_APPDATA), created when missing.
std::filesystem::path userAppDataFolder();
std::filesystem::path quillmereFolder();
std::filesystem::path workflowsDbPath();

// Removes the Quillmere folder and everything in it; throws
// std::runtime_error when it may not or cannot.
void removeQuillmereFolder();

// Removes the Quillmere folder when made and again when it goes. Declare it
// before anything that holds a file in the folder open (a WorkflowsDb, the
// tray program), so that it goes after them.
class CleanQuillmereFolder {
public:
    CleanQuillmereFolder();
    ~CleanQuillmereFolder();
    CleanQuillmereFolder(const CleanQuillmereFolder&) = delete;
    CleanQuillmereFolder& operator=(const CleanQuillmereFolder&) = delete;
};

} // namespace e2e
