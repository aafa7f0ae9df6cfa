#pragma once

// Windows only. The "Quillmere" folder that the product keeps under an
// application-data folder (per user or for all users), made clean for a test.
//
// Removing that folder on a real user's machine would destroy the product's
// data, so it is only done under Wine, or where PELLORIN_E2E_OWN_APPDATA=1
// says the machine is a disposable one. Tests that use it take the ctest lock
// "wine-session": the prefix's AppData is shared.

#include <filesystem>

namespace testsupport {

// Removes `appDataFolder`\Quillmere and everything in it; throws
// std::runtime_error when it may not or cannot.
void removeQuillmereFolder(const std::filesystem::path& appDataFolder);

// Removes the Quillmere folder when made and again when it goes, whatever an
// earlier test (one that timed out, say) left there. Declare it before
// anything that holds a file in the folder open, so that it goes after them.
class CleanQuillmereFolder {
public:
    explicit CleanQuillmereFolder(const std::filesystem::path& appDataFolder);
    ~CleanQuillmereFolder();
    CleanQuillmereFolder(const CleanQuillmereFolder&) = delete;
    CleanQuillmereFolder& operator=(const CleanQuillmereFolder&) = delete;

    const std::filesystem::path& appDataFolder() const noexcept { return appDataFolder_; }

private:
    std::filesystem::path appDataFolder_;
};

} // namespace testsupport
