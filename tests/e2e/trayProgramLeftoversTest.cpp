// A tray program that an earlier test left running when ctest killed it at
// its timeout, as the next test finds it: started from an install folder that
// no InstallFolder owns any more, holding workflows.db and the processing
// program it started. The next test's fixture must end them before it cleans
// AppData, and before its own tray program would hand over to the leftover.
#include "tests/e2e/trayProgram.h"

#include "tests/e2e/support/endProcess.h"
#include "tests/e2e/support/hostPath.h"
#include "tests/e2e/support/waitUntil.h"
#include "tests/support/tempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

namespace e2e {
namespace {

// What the killed test left. Made before the fixture is, as by an earlier test.
struct Leftover {
    testsupport::TempFolder folder{installFolderNamePrefix};
    std::optional<ChildProcess> tray;

    std::wstring programsPrefix() const { return folder.path().wstring() + L"\\"; }
};

class TrayProgramLeftovers : public TrayProgramTest {
public:
    static void SetUpTestSuite()
    {
        removeQuillmereFolder();
        leftover = std::make_unique<Leftover>();
        const std::filesystem::path standIn = windowsPathOfBuildFile(PELLORIN_STAND_IN_EXE);
        std::filesystem::copy_file(standIn, leftover->folder / product::processingImage);
        std::filesystem::copy_file(standIn, leftover->folder / product::mainApplicationImage);
        const std::filesystem::path helper = leftover->folder / product::helperImage;
        std::filesystem::copy_file(windowsPathOfBuildFile(PELLORIN_HELPER_EXE), helper);
        WorkflowsDb db = WorkflowsDb::create(workflowsDbPath());
        db.insert({.configID = L"left over", .isActive = L"TRUE", .state = L"WF_STATE_START"});

        leftover->tray = ChildProcess::start(
            quoted(helper), {.environment = standInEnvironment(leftover->folder / L"stand-ins.log")});
        ASSERT_TRUE(waitUntil([&] { return db.rows().front().state == L"WF_STATE_STARTED"; }))
            << "the leftover tray program did not start its workflow";
        ASSERT_EQ(processesRunningFrom(leftover->programsPrefix()).size(), 2u);
    }

    // Should the fixture have left them, they go here, so that no later test finds them.
    static void TearDownTestSuite()
    {
        if (leftover)
            endProcessesRunningFrom(leftover->programsPrefix());
        leftover.reset();
    }

    static inline std::unique_ptr<Leftover> leftover;
};

TEST_F(TrayProgramLeftovers, AreEndedBeforeTheTestCleansAppDataAndTheirFolderRemoved)
{
    // The fixture's set-up got this far: the Quillmere folder was cleaned.
    EXPECT_FALSE(std::filesystem::exists(quillmereFolder()));
    ASSERT_NE(leftover, nullptr);
    EXPECT_FALSE(leftover->tray->running());
    EXPECT_TRUE(processesRunningFrom(leftover->programsPrefix()).empty());
    EXPECT_FALSE(std::filesystem::exists(leftover->folder.path()));

    // And the test's own tray program runs as the only copy.
    createRegistry();
    const ChildProcess tray = startHelper();
    EXPECT_NE(waitForMainWindow(tray.id()), nullptr);
    EXPECT_TRUE(tray.running());
}

} // namespace
} // namespace e2e
