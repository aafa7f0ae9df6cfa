// Windows only: the shell's folders, the registry path and the first start of
// the tray program on a machine without any of its folders.

#include "workflow_store/appFolders.h"
#include "workflow_store/workflowDBClientU.h"

#include "tests/support/productConstants.h"
#include "tests/support/quillmereFolder.h"
#include "tests/workflow_store/testSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using namespace testsupport;

namespace {

// Widens each UTF-16 unit to one wchar_t, which keeps the text unchanged where wchar_t holds 16
// bits, as under Windows.
fs::path windowsPath(const std::u16string& text)
{
    return fs::path(std::wstring(text.begin(), text.end()));
}

TEST(AppFolders, TheShellFoldersExistAndEndWithoutASeparator)
{
    for (const std::u16string& folder : {userAppDataFolder(), commonAppDataFolder()}) {
        // Callers append a backslash and a name to these folders, as the expected database path
        // below shows, so a trailing separator would double it.
        ASSERT_FALSE(folder.empty());
        EXPECT_NE(folder.back(), u'\\') << printable(folder);
        EXPECT_NE(folder.back(), u'/') << printable(folder);
        EXPECT_TRUE(fs::is_directory(windowsPath(folder))) << printable(folder);
    }
    EXPECT_NE(userAppDataFolder(), commonAppDataFolder());
}

TEST(AppFolders, FirstStartMakesTheFoldersAndTheRegistryWithItsTable)
{
    const CleanQuillmereFolder fresh(windowsPath(userAppDataFolder()));

    const std::u16string path = workflowDatabasePath();
    EXPECT_EQ(path, userAppDataFolder() + u"\\" + product::u16(product::workflowsDbInAppData));
    EXPECT_TRUE(fs::is_directory(windowsPath(path).parent_path()));
    // The path's folder exists once the path is known, but creating the file is left to the
    // client.
    EXPECT_FALSE(fs::exists(windowsPath(path))) << "the path alone must not make the file";

    {
        // The client lives in its own block so that it is gone before the file is read directly. A
        // fresh store has no active workflows.
        TworkflowDBClient client;
        client.startupAllActiveWorkflows();
        std::vector<std::u16string> active;
        client.listAllActiveWorkflows(active);
        EXPECT_TRUE(active.empty());
    }

    RawDatabase db(windowsPath(path));
    // sqlite_master keeps the CREATE text without its closing semicolon, so one is appended before
    // comparing with the constant.
    EXPECT_EQ(db.rows("SELECT type, name, sql || ';' FROM sqlite_master"),
              (std::vector<Row>{{"table", "workflows", product::workflowsTableSql}}));
    EXPECT_EQ(db.rows("PRAGMA encoding"), (std::vector<Row>{{"UTF-8"}}));
}

} // namespace
