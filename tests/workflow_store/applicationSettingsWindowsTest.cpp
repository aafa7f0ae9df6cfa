// Windows only: the settings store under the real application-data folders.

#include "workflow_store/appFolders.h"
#include "workflow_store/applicationSettings.h"

#include "tests/support/productConstants.h"
#include "tests/support/quillmereFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using namespace testsupport;

namespace {

// One of the two places a store can live. `name` becomes the instance's test name, `userSettings`
// is passed to the store's constructor, and `baseFolder` returns the folder that the store's paths
// must start with.
struct Scope {
    const char* name;
    bool userSettings;
    std::u16string (*baseFolder)();
};

class ApplicationSettingsScope : public ::testing::TestWithParam<Scope> {};

TEST_P(ApplicationSettingsScope, MakesQuillmereAndTheNamedFolderButNoFile)
{
    const Scope& scope = GetParam();
    const CleanQuillmereFolder fresh(fs::path(scope.baseFolder()));
    const fs::path quillmere = fresh.appDataFolder() / product::companyFolder;

    const std::u16string storeName = product::u16(product::settingsStoreName);
    // The constructor makes the company and store folders at once but leaves the file for the
    // first value operation, so the store folder is still empty.
    TapplicationSettings settings(storeName, scope.userSettings);

    const std::u16string expectedDirectory =
        scope.baseFolder() + u"\\" + product::u16(product::companyFolder) + u"\\" + storeName + u"\\";
    EXPECT_EQ(settings.SettingsDirectory, expectedDirectory);
    EXPECT_EQ(settings.settingsFilename, expectedDirectory + product::u16(product::settingsFileName));
    EXPECT_TRUE(fs::is_directory(quillmere / product::settingsStoreName));
    EXPECT_TRUE(fs::is_empty(quillmere / product::settingsStoreName));

    settings.setValue(u"key", u"value");
    // A second store of the same scope finds the value under a differently cased name, so both
    // stores resolve to the same file.
    EXPECT_EQ(TapplicationSettings(storeName, scope.userSettings).settingValue(u"KEY", u""), u"value");
}

INSTANTIATE_TEST_SUITE_P(Scopes, ApplicationSettingsScope,
                         ::testing::Values(Scope{"PerUser", true, userAppDataFolder},
                                           Scope{"AllUsers", false, commonAppDataFolder}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
