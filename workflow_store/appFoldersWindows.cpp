// Windows only: the shell's special folders and the registry database's path.
#include "workflow_store/appFolders.h"

#include "workflow_store/fileSystemPath.h"

#include <windows.h>
#include <shlobj.h>

#include <cwchar>
#include <filesystem>
#include <system_error>

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows text is UTF-16");

namespace {

std::u16string specialFolder(int folderId)
{
    // MAX_PATH plus one, as the shell call expects; it is asked to create the
    // folder, never anything below it.
    wchar_t buffer[MAX_PATH + 1] = {};
    if (!SHGetSpecialFolderPathW(nullptr, buffer, folderId, TRUE))
        return {};  // callers go on with the empty text; nobody is told
    const std::size_t length = wcsnlen(buffer, MAX_PATH + 1);
    return std::u16string(reinterpret_cast<const char16_t*>(buffer), length);
}

} // namespace

std::u16string userAppDataFolder()
{
    static_assert(CSIDL_APPDATA == 26);
    return specialFolder(CSIDL_APPDATA);
}

std::u16string commonAppDataFolder()
{
    static_assert(CSIDL_COMMON_APPDATA == 35);
    return specialFolder(CSIDL_COMMON_APPDATA);
}

std::u16string workflowDatabasePath()
{
    const std::u16string folder = userAppDataFolder() + u"\\Quillmere\\Pellorin\\Workflows";
    // Ignored on purpose: when the folder cannot be made, creating the
    // database in it fails and says so.
    std::error_code ignored;
    std::filesystem::create_directories(fileSystemPath(folder), ignored);
    return folder + u"\\workflows.db";
}
