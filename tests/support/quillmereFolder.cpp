// Cleans the product's Quillmere folder, where that may not destroy a user's data.
#include "tests/support/quillmereFolder.h"

#include "tests/support/productConstants.h"
#include "tests/support/tempFolder.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <stdexcept>

namespace testsupport {
namespace {

bool underWine()
{
    // Wine's ntdll exports wine_get_version and Windows' does not, so finding it tells the tests
    // they run under Wine.
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

bool disposableMachine()
{
    wchar_t value[8] = {};
    // The value must be exactly "1". The call returns the length without the NUL, so only a
    // one-character value gives 1; a longer value returns its needed size and a missing one
    // returns 0.
    return GetEnvironmentVariableW(L"PELLORIN_E2E_OWN_APPDATA", value, 8) == 1 && value[0] == L'1';
}

} // namespace

void removeQuillmereFolder(const std::filesystem::path& appDataFolder)
{
    const std::filesystem::path folder = appDataFolder / product::companyFolder;
    // The refusal comes before anything is touched, so on a user's machine the folder is never
    // removed.
    if (!underWine() && !disposableMachine())
        throw std::runtime_error("refusing to remove " + folder.string() +
                                 " outside Wine; set PELLORIN_E2E_OWN_APPDATA=1 on a disposable machine");
    if (!removeFolder(folder))
        throw std::runtime_error("cannot remove " + folder.string());
}

CleanQuillmereFolder::CleanQuillmereFolder(const std::filesystem::path& appDataFolder)
    : appDataFolder_(appDataFolder)
{
    removeQuillmereFolder(appDataFolder_);
}

CleanQuillmereFolder::~CleanQuillmereFolder()
{
    try {
        removeQuillmereFolder(appDataFolder_);
    } catch (const std::exception& error) {
        // A destructor must not throw, so a failed removal is reported as a non-fatal test failure
        // instead.
        ADD_FAILURE() << error.what();
    }
}

} // namespace testsupport
