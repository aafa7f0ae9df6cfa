// The tray program's start and its checks, end to end: the start-up marking
// and pass, requests written to the registry by another program, the exact
// command lines, failures shown to the user, and the tray icon.
#include "tests/e2e/trayProgram.h"

#include "tests/e2e/support/notificationArea.h"
#include "tests/e2e/support/otherWindows.h"
#include "tests/e2e/support/standInGate.h"
#include "tests/e2e/support/waitUntil.h"

#include <gtest/gtest.h>

namespace e2e {
namespace {

using namespace std::chrono_literals;

class TrayProgramStart : public TrayProgramTest {};

TEST_F(TrayProgramStart, MarksEveryActiveWorkflowAndStartsItHidden)
{
    WorkflowsDb db = createRegistry({
        {.configID = L"wf one", .isActive = L"TRUE", .state = L"WF_STATE_STOPPED"},
        {.configID = L"wf2", .isActive = L"TRUE", .state = L"WF_STATE_DELETED"},
        {.configID = L"idle", .isActive = L"true", .status = L"WF_STATUS_IDLE", .state = L"WF_STATE_NEW"},
    });

    const ChildProcess tray = startHelper();

    const auto records = waitForRecordsOf(product::processingImage, 2);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].commandLine, processingCommandLine(L"\"wf one\"", L" /start"));
    EXPECT_EQ(records[0].arguments, (std::vector<std::wstring>{processingProgram.wstring(), L"wf one", L"/start"}));
    EXPECT_EQ(records[1].commandLine, processingCommandLine(L"wf2", L" /start"));
    for (const standin::Record& record : records) {
        // Hidden, at 0,0 and 0 x 0.
        EXPECT_EQ(record.startupFlags, DWORD(STARTF_USEPOSITION | STARTF_USESIZE | STARTF_USESHOWWINDOW));
        EXPECT_EQ(record.showWindow, SW_HIDE);
        EXPECT_EQ(record.x + record.y + record.xSize + record.ySize, 0u);
    }
    EXPECT_TRUE(waitUntil([&] { return db.rows()[1].state == L"WF_STATE_STARTED"; }));
    const auto rows = db.rows();
    EXPECT_EQ(rows[0].status, L"WF_STATUS_STARTING");
    EXPECT_EQ(rows[0].state, L"WF_STATE_STARTED");
    EXPECT_EQ(rows[2].status, L"WF_STATUS_IDLE");
    EXPECT_EQ(rows[2].state, L"WF_STATE_NEW");

    // Nothing is shown at start: the program lives behind its tray icon.
    const HWND mainWindow = waitForMainWindow(tray.id());
    ASSERT_NE(mainWindow, nullptr) << "the tray program made no main window";
    EXPECT_FALSE(windowVisible(mainWindow));
    EXPECT_NE(trayIconWindow(tray.id()), nullptr);
}

// The order holds within one check, for the requests that its refill finds
// together. A check reads its three lists one after the other, so requests
// written while it reads them may be split over two checks; these are written
// while a check waits for a start, its refill long over, and the next check
// finds them all, whatever the moment of the polling.
TEST_F(TrayProgramStart, CarriesOutRequestsFromOtherProgramsStopsBeforeRemovalsBeforeStarts)
{
    WorkflowsDb db = createRegistry({
        {.configID = L"holds the check", .isActive = L"FALSE", .state = L"WF_STATE_STOPPED"},
        {.configID = L"start me", .isActive = L"FALSE", .state = L"WF_STATE_NEW"},
        {.configID = L"remove me", .isActive = L"FALSE", .state = L"WF_STATE_STARTED"},
        {.configID = L"stop me", .isActive = L"FALSE", .state = L"WF_STATE_STARTED"},
    });
    const ChildProcess tray = startHelper();
    ASSERT_NE(waitForMainWindow(tray.id()), nullptr);

    {
        StandInGate gate;
        db.setState(1, L"WF_STATE_START");
        // Its stand-in runs, held at the gate: the check that started it has
        // read its lists and waits for it.
        ASSERT_TRUE(waitUntil([&] { return folder.runningProcesses().size() == 2; }))
            << folder.runningProcesses().size() << " programs run from the install folder";
        db.setStates({{2, L"WF_STATE_START"}, {3, L"WF_STATE_DELETED"}, {4, L"WF_STATE_STOP"}});
    }

    const auto records = waitForRecordsOf(product::processingImage, 4);
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].commandLine, processingCommandLine(L"\"holds the check\"", L" /start"));
    EXPECT_EQ(records[1].commandLine, processingCommandLine(L"\"stop me\"", L" /stop"));
    EXPECT_EQ(records[2].commandLine, processingCommandLine(L"\"remove me\"", L" /stop"));
    EXPECT_EQ(records[3].commandLine, processingCommandLine(L"\"start me\"", L" /start"));
    EXPECT_TRUE(waitUntil([&] { return db.rows().size() == 3 && db.rows()[1].state == L"WF_STATE_STARTED"; }));
    const auto rows = db.rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].state, L"WF_STATE_STARTED");
    EXPECT_EQ(rows[1].configID, L"start me");
    EXPECT_EQ(rows[2].configID, L"stop me");
    EXPECT_EQ(rows[2].state, L"WF_STATE_STOPPED");
}

TEST_F(TrayProgramStart, LeavesAloneIdentifiersThatCannotGoOnACommandLine)
{
    WorkflowsDb db = createRegistry({
        {.configID = L"say \"hi\"", .isActive = L"FALSE", .state = L"WF_STATE_NEW"},
        {.configID = L"", .isActive = L"FALSE", .state = L"WF_STATE_NEW"},
        {.configID = std::nullopt, .isActive = L"FALSE", .state = L"WF_STATE_NEW"},
        {.configID = L"after", .isActive = L"FALSE", .state = L"WF_STATE_NEW"},
    });
    const ChildProcess tray = startHelper();
    ASSERT_NE(waitForMainWindow(tray.id()), nullptr);

    db.setStates({{1, L"WF_STATE_START"}, {2, L"WF_STATE_START"}, {3, L"WF_STATE_START"}, {4, L"WF_STATE_START"}});

    // The walk goes in row order: once "after" is recorded, the others have
    // been passed over.
    ASSERT_TRUE(waitUntil([&] { return db.rows()[3].state == L"WF_STATE_STARTED"; }));
    const auto records = recordsOf(product::processingImage);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].commandLine, processingCommandLine(L"after", L" /start"));
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(db.rows()[row].state, L"WF_STATE_START") << "row " << row;
}

// A missing processing program, with a workflow to start at start-up: the
// application's error box, and no polling afterwards.
TEST_F(TrayProgramStart, AProcessingProgramMissingAtStartUpIsShownAndNothingIsPolled)
{
    std::filesystem::remove(processingProgram);
    WorkflowsDb db = createRegistry({
        {.configID = L"active", .isActive = L"TRUE", .state = L"WF_STATE_STOPPED"},
        {.configID = L"later", .isActive = L"FALSE", .state = L"WF_STATE_NEW"},
    });
    const ChildProcess tray = startHelper();

    const auto box = waitForMessageBox(tray.id());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->caption, product::applicationTitle);
    EXPECT_EQ(box->text.rfind(product::osErrorLine(2), 0), 0u) << std::string(box->text.begin(), box->text.end());
    ASSERT_TRUE(pressOk(box->window));
    EXPECT_EQ(db.rows()[0].state, L"WF_STATE_START");

    // The program stays in the tray, but nothing polls the registry: with
    // the processing program back, a new request stays unserved. Twenty
    // polling periods are enough to see a check that would run.
    installStandIn(product::processingImage);
    db.setState(2, L"WF_STATE_START");
    EXPECT_FALSE(waitUntil([&] { return !recordsOf(product::processingImage).empty(); }, 2s));
    EXPECT_TRUE(tray.running());
    EXPECT_NE(trayIconWindow(tray.id()), nullptr);
}

// A missing processing program when a start is requested later: the check's
// failure ends the polling thread with the standard exception box.
TEST_F(TrayProgramStart, AProcessingProgramMissingForALaterRequestEndsThePolling)
{
    std::filesystem::remove(processingProgram);
    WorkflowsDb db = createRegistry({
        {.configID = L"first", .isActive = L"FALSE", .state = L"WF_STATE_NEW"},
        {.configID = L"second", .isActive = L"FALSE", .state = L"WF_STATE_NEW"},
    });
    const ChildProcess tray = startHelper();
    ASSERT_NE(waitForMainWindow(tray.id()), nullptr);
    db.setState(1, L"WF_STATE_START");

    const auto box = waitForMessageBox(tray.id());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->caption, product::exceptionBoxCaption);
    EXPECT_EQ(box->text.rfind(product::exceptionBoxTextStart(L"EOSError", product::helperImage), 0), 0u)
        << std::string(box->text.begin(), box->text.end());
    EXPECT_NE(box->text.find(L".\r\n" + product::osErrorLine(2)), std::wstring::npos);
    ASSERT_TRUE(pressOk(box->window));

    installStandIn(product::processingImage);
    db.setState(2, L"WF_STATE_START");
    EXPECT_FALSE(waitUntil([&] { return !recordsOf(product::processingImage).empty(); }, 2s));
    EXPECT_EQ(db.rows()[0].state, L"WF_STATE_START");
    EXPECT_TRUE(tray.running());
}

TEST_F(TrayProgramStart, ATrayClickStartsTheMainApplicationWithItsOwnWindowPlacement)
{
    createRegistry();
    const ChildProcess tray = startHelper();
    const HWND icon = trayIconWindow(tray.id());
    ASSERT_NE(icon, nullptr);
    const auto notify = [icon](UINT mouseMessage) {
        PostMessageW(icon, product::trayIconMessage, product::trayIconId, mouseMessage);
    };

    notify(WM_LBUTTONDOWN), notify(WM_LBUTTONUP);                                           // a click
    notify(WM_LBUTTONDOWN), notify(WM_LBUTTONUP), notify(WM_LBUTTONDBLCLK), notify(WM_LBUTTONUP); // a double click
    notify(WM_RBUTTONDOWN), notify(WM_RBUTTONUP);                                           // the right button
    notify(WM_LBUTTONDOWN), notify(WM_LBUTTONUP);                                           // a click

    const auto records = waitForRecordsOf(product::mainApplicationImage, 3);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].commandLine, quoted(mainApplication));
    EXPECT_EQ(records[0].startupFlags, 0u);
    // Nothing more comes once the last click has been handled.
    EXPECT_FALSE(waitUntil([&] { return recordsOf(product::mainApplicationImage).size() > 3; }, 1s));
}

// A shell that restarts has lost every icon; it tells the programs with the
// registered message "TaskbarCreated", and ours adds its icon again, every
// time the shell restarts, not only the first.
TEST_F(TrayProgramStart, TheTrayIconComesBackWhenTheTaskbarIsCreatedAgain)
{
    createRegistry();
    const ChildProcess tray = startHelper();
    const HWND icon = trayIconWindow(tray.id());
    ASSERT_NE(icon, nullptr);
    const UINT id = UINT(product::trayIconId);
    ASSERT_TRUE(waitUntil([&] { return notificationIconPresent(icon, id); })) << "no icon after the start";
    const UINT taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
    ASSERT_NE(taskbarCreated, 0u);

    for (int restart = 1; restart <= 2; ++restart) {
        ASSERT_TRUE(removeNotificationIcon(icon, id)) << "restart " << restart;
        ASSERT_FALSE(notificationIconPresent(icon, id)) << "restart " << restart;
        ASSERT_TRUE(PostMessageW(icon, taskbarCreated, 0, 0));
        ASSERT_TRUE(waitUntil([&] { return notificationIconPresent(icon, id); }))
            << "the icon did not come back, restart " << restart;
    }
    EXPECT_TRUE(tray.running());
}

TEST_F(TrayProgramStart, AMissingMainApplicationIsShownAndTheProgramGoesOn)
{
    std::filesystem::remove(mainApplication);
    WorkflowsDb db = createRegistry({{.configID = L"wf", .isActive = L"FALSE", .state = L"WF_STATE_NEW"}});
    const ChildProcess tray = startHelper();
    clickTrayIcon(tray.id());

    const auto box = waitForMessageBox(tray.id());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->caption, product::applicationTitle);
    EXPECT_EQ(box->text.rfind(product::osErrorLine(2), 0), 0u);
    ASSERT_TRUE(pressOk(box->window));

    db.setState(1, L"WF_STATE_START");
    EXPECT_EQ(waitForRecordsOf(product::processingImage, 1).size(), 1u);
}

} // namespace
} // namespace e2e
