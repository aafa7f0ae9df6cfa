// Finds the per-user application-data folder and cleans its Quillmere folder.
#include "tests/e2e/support/appData.h"

#include "tests/support/productConstants.h"
#include "tests/support/tempFolder.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <stdexcept>

namespace e2e {
namespace {

bool underWine()
{
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

bool disposableMachine()
{
    wchar_t value[8] = {};
    return GetEnvironmentVariableW(L"PELLORIN_E2E_OWN_APPDATA", value, 8) == 1 && value[0] == L'1';
}

} // namespace

std::filesystem::path userAppDataFolder()
{
    wchar_t folder[MAX_PATH] = {};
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
    const std::filesystem::path folder = quillmereFolder();
    if (!underWine() && !disposableMachine())
        throw std::runtime_error("refusing to remove " + folder.string() +
                                 " outside Wine; set PELLORIN_E2E_OWN_APPDATA=1 on a disposable machine");
    if (!testsupport::removeFolder(folder))
        throw std::runtime_error("cannot remove " + folder.string());
}

CleanQuillmereFolder::CleanQuillmereFolder()
{
    removeQuillmereFolder();
}

CleanQuillmereFolder::~CleanQuillmereFolder()
{
    try {
        removeQuillmereFolder();
    } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
    }
}

} // namespace e2e
