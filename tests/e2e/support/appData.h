#pragma once

// The per-user application-data folder that the tests and the tray program
// share (one Wine prefix, one user), and a clean "Quillmere" folder in it for
// a test: the tray program keeps Quillmere\Pellorin\Workflows\workflows.db
// there. End-to-end tests that use it take the ctest lock "wine-session".

#include "tests/support/quillmereFolder.h"

#include <filesystem>

namespace e2e {

// SHGetSpecialFolderPathW(CSIDL_APPDATA), created when missing.
std::filesystem::path userAppDataFolder();
std::filesystem::path quillmereFolder();
std::filesystem::path workflowsDbPath();

// Removes the Quillmere folder and everything in it; throws
// std::runtime_error when it may not or cannot (tests/support/quillmereFolder.h).
void removeQuillmereFolder();

// The user's Quillmere folder, clean for a test (testsupport::CleanQuillmereFolder).
class CleanQuillmereFolder : public testsupport::CleanQuillmereFolder {
public:
    CleanQuillmereFolder() : testsupport::CleanQuillmereFolder(userAppDataFolder()) {}
};

} // namespace e2e
