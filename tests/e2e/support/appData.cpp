// Finds the per-user application-data folder and cleans its Quillmere folder.
#include "tests/e2e/support/appData.h"

#include "tests/support/productConstants.h"

#include <windows.h>
#include <shlobj.h>

#include <stdexcept>

namespace e2e {

// Throws rather than returning an empty path, so the helpers below never build a path relative to
// the working folder.
std::filesystem::path userAppDataFolder()
{
    // MAX_PATH wide characters is the buffer size SHGetSpecialFolderPathW takes; the zero fill
    // keeps the result terminated.
    wchar_t folder[MAX_PATH] = {};
    // TRUE as the last argument makes the shell create the folder when it is missing.
    if (!SHGetSpecialFolderPathW(nullptr, folder, CSIDL_APPDATA, TRUE))
        throw std::runtime_error("SHGetSpecialFolderPathW(CSIDL_APPDATA) failed");
    return folder;
}

std::filesystem::path quillmereFolder()
{
    return userAppDataFolder() / product::companyFolder;
}

std::filesystem::path workflowsDbPath()
{
    return userAppDataFolder() / product::workflowsDbInAppData;
}

void removeQuillmereFolder()
{
    // Passes the application-data root, not quillmereFolder(), to the shared helper.
    testsupport::removeQuillmereFolder(userAppDataFolder());
}

} // namespace e2e
