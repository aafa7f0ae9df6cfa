// Another program on the same desktop can find the tray program's windows and
// post them any message number. The private range and polite close requests
// must neither stop the supervising nor switch the product off.
#include "tests/e2e/trayProgram.h"

#include "tests/e2e/support/otherWindows.h"
#include "tests/e2e/support/waitUntil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace e2e {
namespace {

// What a careless or hostile program might put in wParam and lParam: null,
// small integers, odd addresses and -1.
const std::vector<std::uintptr_t> junkValues{0, 1, 2, 3, 7, 0x12345, 0x7ffe0001, std::uintptr_t(-1)};

bool hasClass(const std::vector<HWND>& windows, const std::wstring& className)
{
    return std::ranges::any_of(windows, [&](HWND window) { return windowClassName(window) == className; });
}

class TrayProgramForeignMessages : public TrayProgramTest {};

TEST_F(TrayProgramForeignMessages, PrivateRangeAndCloseRequestsLeaveTheSupervisingRunning)
{
    WorkflowsDb db = createRegistry({{.configID = L"after the noise", .isActive = L"FALSE", .state = L"WF_STATE_NEW"}});
    const ChildProcess tray = startHelper();
    const HWND mainWindow = waitForMainWindow(tray.id());
    ASSERT_NE(mainWindow, nullptr);
    const HWND application = applicationWindow(tray.id());
    const HWND trayIcon = trayIconWindow(tray.id());
    ASSERT_NE(application, nullptr);
    ASSERT_NE(trayIcon, nullptr);

    const std::vector<HWND> windows = topLevelWindows({.processId = tray.id()});
    ASSERT_TRUE(hasClass(windows, product::applicationWindowClass));
    ASSERT_TRUE(hasClass(windows, product::mainWindowClass));
    ASSERT_TRUE(hasClass(windows, product::trayIconWindowClass));

    for (HWND window : windows)
        for (UINT message = WM_APP; message <= WM_APP + 31; ++message)
            for (std::uintptr_t wParam : junkValues)
                for (std::uintptr_t lParam : junkValues)
                    ASSERT_TRUE(PostMessageW(window, message, WPARAM(wParam), LPARAM(lParam)))
                        << "message " << message << " to a window of class "
                        << std::string(windowClassName(window).begin(), windowClassName(window).end());

    // Task managers and taskkill without /F close every top-level window.
    for (HWND hidden : {application, trayIcon})
        ASSERT_TRUE(PostMessageW(hidden, WM_CLOSE, 0, 0));
    // A late creation message, carrying a creation parameter of its own.
    for (HWND window : {application, trayIcon, mainWindow}) {
        CREATESTRUCTW creation{};
        creation.lpCreateParams = reinterpret_cast<void*>(0x12345);
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(window, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&creation), SMTO_BLOCK, 5000,
                            &ignored);
    }

    db.setState(1, L"WF_STATE_START");
    const auto records = waitForRecordsOf(product::processingImage, 1);
    ASSERT_EQ(records.size(), 1u) << "the start request was not carried out";
    EXPECT_EQ(records[0].commandLine, processingCommandLine(L"\"after the noise\"", L" /start"));
    EXPECT_TRUE(waitUntil([&] { return db.rows()[0].state == L"WF_STATE_STARTED"; }));

    EXPECT_TRUE(messageBoxesOf(tray.id()).empty());
    EXPECT_TRUE(tray.running());
    // Not switched off: the caption is the running one, the hidden windows
    // are still there, and no stop went out.
    EXPECT_EQ(windowCaption(mainWindow), product::runningCaption);
    EXPECT_TRUE(IsWindow(application));
    EXPECT_TRUE(IsWindow(trayIcon));
    for (const standin::Record& record : recordsOf(product::processingImage))
        EXPECT_EQ(record.commandLine.find(L"/stop"), std::wstring::npos);
}

} // namespace
} // namespace e2e
