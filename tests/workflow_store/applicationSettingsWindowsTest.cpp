// Windows only: the settings store under the real application-data folders.

#include "workflow_store/appFolders.h"
#include "workflow_store/applicationSettings.h"

#include "tests/workflow_store/appDataScratch.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using namespace testsupport;

namespace {

struct Scope {
    const char* name;
    bool userSettings;
    std::u16string (*baseFolder)();
};

class ApplicationSettingsScope : public ::testing::TestWithParam<Scope> {};

TEST_P(ApplicationSettingsScope, MakesQuillmereAndTheNamedFolderButNoFile)
{
    const Scope& scope = GetParam();
    FreshQuillmereFolder fresh(scope.baseFolder());
    if (!fresh.claim())
        GTEST_SKIP() << printable(fresh.path().u16string()) << " exists already; this test never touches a user's data";

    TapplicationSettings settings(u"Pellorin", scope.userSettings);

    EXPECT_EQ(settings.SettingsDirectory, scope.baseFolder() + u"\\Quillmere\\Pellorin\\");
    EXPECT_EQ(settings.settingsFilename, scope.baseFolder() + u"\\Quillmere\\Pellorin\\PellorinSettings.db");
    EXPECT_TRUE(fs::is_directory(fresh.path() / L"Pellorin"));
    EXPECT_TRUE(fs::is_empty(fresh.path() / L"Pellorin"));

    settings.setValue(u"key", u"value");
    EXPECT_EQ(TapplicationSettings(u"Pellorin", scope.userSettings).settingValue(u"KEY", u""), u"value");
}

INSTANTIATE_TEST_SUITE_P(Scopes, ApplicationSettingsScope,
                         ::testing::Values(Scope{"PerUser", true, userAppDataFolder},
                                           Scope{"AllUsers", false, commonAppDataFolder}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
