// The end-to-end support under Wine: message boxes of another process are
// read and closed, an install folder takes its programs down with it (and
// the next test those of a killed test), the tests' workflows.db holds what
// the product's table holds, and the shell tells whether an icon is in the
// notification area.
#include "tests/programs/messageBoxProgram.h"
#include "common/UniqueAny.h"
#include "tests/e2e/support/appData.h"
#include "tests/e2e/support/childProcess.h"
#include "tests/e2e/support/hostPath.h"
#include "tests/e2e/support/installFolder.h"
#include "tests/e2e/support/notificationArea.h"
#include "tests/e2e/support/otherWindows.h"
#include "tests/e2e/support/workflowsDb.h"
#include "tests/support/productConstants.h"
#include "tests/support/tempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <windows.h>
#include <shellapi.h>

#include <memory>
#include <optional>

namespace {

TEST(MessageBoxes, AreReadAndClosedWithOk)
{
    const e2e::ChildProcess shower =
        e2e::ChildProcess::start(e2e::quoted(e2e::windowsPathOfBuildFile(PELLORIN_MESSAGE_BOX_EXE)));

    const std::optional<e2e::MessageBoxView> box = e2e::waitForMessageBox(shower.id());
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->caption, messagebox::caption);
    EXPECT_EQ(box->text, messagebox::text);
    EXPECT_TRUE(e2e::windowVisible(box->window));

    EXPECT_TRUE(e2e::pressOk(box->window));
    EXPECT_EQ(shower.waitForExit(), DWORD(IDOK));
}

TEST(InstallFolder, HoldsABlankAndTakesItsProgramsDownWithIt)
{
    std::filesystem::path path;
    std::optional<e2e::ChildProcess> running;
    {
        const e2e::InstallFolder folder;
        path = folder.path();
        EXPECT_NE(path.filename().wstring().find(L' '), std::wstring::npos);
        const std::filesystem::path program =
            folder.install(e2e::windowsPathOfBuildFile(PELLORIN_STAND_IN_EXE), product::mainApplicationImage);
        running = e2e::ChildProcess::start(e2e::quoted(program));
        ASSERT_EQ(running->waitForInputIdle(), 0u);
        EXPECT_EQ(folder.runningProcesses(), std::vector<DWORD>{running->id()});
    }
    EXPECT_FALSE(running->running());
    EXPECT_FALSE(std::filesystem::exists(path));
}

// What a test that ctest killed at its timeout leaves: a program still
// running from its install folder, and folders that no InstallFolder owns any
// more. The next test's fixture ends those programs and removes the folders,
// but leaves programs of other folders alone.
TEST(InstallFolder, WhatAKilledTestLeftIsEndedAndRemoved)
{
    const testsupport::TempFolder leftover{e2e::installFolderNamePrefix};
    const testsupport::TempFolder emptyLeftover{e2e::installFolderNamePrefix};
    const testsupport::TempFolder elsewhere;
    const std::filesystem::path standIn = e2e::windowsPathOfBuildFile(PELLORIN_STAND_IN_EXE);
    std::filesystem::copy_file(standIn, leftover / product::helperImage);
    std::filesystem::copy_file(standIn, elsewhere / product::helperImage);
    const e2e::ChildProcess orphan = e2e::ChildProcess::start(e2e::quoted(leftover / product::helperImage));
    const e2e::ChildProcess bystander = e2e::ChildProcess::start(e2e::quoted(elsewhere / product::helperImage));
    ASSERT_EQ(orphan.waitForInputIdle(), 0u);
    ASSERT_EQ(bystander.waitForInputIdle(), 0u);

    e2e::endLeftoverInstallFolders();

    EXPECT_FALSE(orphan.running());
    EXPECT_FALSE(std::filesystem::exists(leftover.path()));
    EXPECT_FALSE(std::filesystem::exists(emptyLeftover.path()));
    EXPECT_TRUE(bystander.running());
    EXPECT_TRUE(std::filesystem::exists(elsewhere.path()));
}

// Fills a new workflows.db at `file` through the helper and reads it back,
// then looks at it as another program of the product would.
void createFillAndInspect(const std::filesystem::path& file)
{
    {
        e2e::WorkflowsDb db = e2e::WorkflowsDb::create(file);
        const e2e::WorkflowRow blank{.configID = L"with blank", .isActive = L"TRUE",
            .status = L"WF_STATUS_IDLE", .state = L"WF_STATE_STOPPED", .processingstatus = 0};
        const e2e::WorkflowRow awkward{.configID = L"quote\"\u00e4", .configfile = L"", .isActive = L"FALSE"};
        const std::int64_t first = db.insert(blank);
        db.insert(awkward);
        db.insert({});
        db.setState(first, L"WF_STATE_START");

        const std::vector<e2e::WorkflowRow> rows = db.rows();
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[0].configID, blank.configID);
        EXPECT_EQ(rows[0].state, L"WF_STATE_START");
        EXPECT_EQ(rows[0].processingstatus, 0);
        EXPECT_EQ(rows[1].configID, awkward.configID);
        EXPECT_EQ(rows[1].configfile, L"");
        EXPECT_EQ(rows[1].status, std::nullopt);
        EXPECT_EQ(rows[2].configID, std::nullopt);
        EXPECT_THROW(db.setState(rows[2].id + 1, L"WF_STATE_START"), std::runtime_error);
    }
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open(reinterpret_cast<const char*>(file.u8string().c_str()), &raw);
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> connection(raw, sqlite3_close);
    ASSERT_EQ(opened, SQLITE_OK);
    sqlite3_stmt* query = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(raw,
                  "SELECT sql || ';', (SELECT encoding FROM pragma_encoding) FROM sqlite_master "
                  "WHERE name = 'workflows'",
                  -1, &query, nullptr),
        SQLITE_OK);
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(query, sqlite3_finalize);
    ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)), product::workflowsTableSql);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(query, 1)), "UTF-8");
}

TEST(WorkflowsDb, IsTheProductsTableInAppDataKeepsEveryValueAndGoesWithTheFolder)
{
    const std::filesystem::path file = e2e::workflowsDbPath();
    EXPECT_EQ(file, e2e::userAppDataFolder() / product::workflowsDbInAppData);
    {
        const e2e::CleanQuillmereFolder clean;
        createFillAndInspect(file);
    }
    EXPECT_FALSE(std::filesystem::exists(e2e::quillmereFolder()));
}

// The tray program's tests find out whether its icon is there by changing
// it; that only tells if the shell refuses a change to an icon it lacks.
TEST(NotificationArea, AChangeSucceedsOnlyForAnIconThatIsThere)
{
    const UniqueAny<HWND, DestroyWindow> window(
        CreateWindowExW(0, L"STATIC", L"icon owner", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr));
    ASSERT_TRUE(window);
    constexpr UINT id = 7;
    EXPECT_FALSE(e2e::notificationIconPresent(window.get(), id)) << "never added";

    NOTIFYICONDATAW icon{};
    icon.cbSize = sizeof icon;
    icon.hWnd = window.get();
    icon.uID = id;
    icon.uFlags = NIF_ICON;
    icon.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    ASSERT_TRUE(Shell_NotifyIconW(NIM_ADD, &icon));
    EXPECT_TRUE(e2e::notificationIconPresent(window.get(), id));
    EXPECT_FALSE(e2e::notificationIconPresent(window.get(), id + 1)) << "another id";

    EXPECT_TRUE(e2e::removeNotificationIcon(window.get(), id));
    EXPECT_FALSE(e2e::notificationIconPresent(window.get(), id)) << "removed";
    EXPECT_FALSE(e2e::removeNotificationIcon(window.get(), id)) << "removed twice";
}

} // namespace
