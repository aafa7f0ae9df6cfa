#include "tests/e2e/trayProgram.h"

#include "tests/e2e/support/hostPath.h"
#include "tests/e2e/support/otherWindows.h"
#include "tests/e2e/support/waitUntil.h"

#include <algorithm>

namespace e2e {

namespace {

HWND waitForWindow(const WindowQuery& query)
{
    HWND found = nullptr;
    // The result of waitUntil is not needed: found stays null when the deadline passed first.
    waitUntil([&] {
        const auto windows = topLevelWindows(query);
        // The first match is taken when several windows fit the query.
        found = windows.empty() ? nullptr : windows.front();
        return found != nullptr;
    });
    return found;
}

} // namespace

TrayProgramTest::TrayProgramTest()
    : helper(folder.install(windowsPathOfBuildFile(PELLORIN_HELPER_EXE), product::helperImage)),
      processingProgram(installStandIn(product::processingImage)),
      mainApplication(installStandIn(product::mainApplicationImage)),
      log(folder.path() / L"stand-ins.log")
{
}

std::filesystem::path TrayProgramTest::installStandIn(const std::wstring& name) const
{
    return folder.install(windowsPathOfBuildFile(PELLORIN_STAND_IN_EXE), name);
}

WorkflowsDb TrayProgramTest::createRegistry(const std::vector<WorkflowRow>& rows)
{
    WorkflowsDb db = WorkflowsDb::create(workflowsDbPath());
    for (const WorkflowRow& row : rows)
        db.insert(row);
    return db;
}

ChildProcess TrayProgramTest::startHelper(const std::filesystem::path& program)
{
    return ChildProcess::start(quoted(program), {.environment = standInEnvironment(log)});
}

HWND TrayProgramTest::waitForMainWindow(DWORD processId, const std::wstring& caption)
{
    // Matching the caption too keeps a window whose caption differs, such as a handing-over
    // copy's, from being taken for the running copy's.
    return waitForWindow({.className = product::mainWindowClass, .caption = caption, .processId = processId});
}

HWND TrayProgramTest::applicationWindow(DWORD processId)
{
    return waitForWindow({.className = product::applicationWindowClass, .processId = processId});
}

HWND TrayProgramTest::trayIconWindow(DWORD processId)
{
    return waitForWindow({.className = product::trayIconWindowClass, .processId = processId});
}

void TrayProgramTest::clickTrayIcon(DWORD processId)
{
    const HWND icon = trayIconWindow(processId);
    // On failure this returns from the function, so nothing is posted to a null window.
    ASSERT_NE(icon, nullptr);
    // The shell's form of a tray callback: wParam is the icon's id and lParam the mouse message, a
    // press and then a release.
    PostMessageW(icon, product::trayIconMessage, product::trayIconId, WM_LBUTTONDOWN);
    PostMessageW(icon, product::trayIconMessage, product::trayIconId, WM_LBUTTONUP);
}

void TrayProgramTest::clickAt(HWND window, product::ScenePixel point)
{
    // x goes to the low word and y to the high word; the point is posted in scene pixels, without
    // scaling to the window's DPI.
    const LPARAM at = MAKELPARAM(point.x, point.y);
    PostMessageW(window, WM_MOUSEMOVE, 0, at);
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(window, WM_LBUTTONUP, 0, at);
}

std::wstring TrayProgramTest::processingCommandLine(const std::wstring& idOnCommandLine,
                                                    const std::wstring& switchText) const
{
    // For example ("requested", " /start") gives the quoted program path, a blank, then "requested
    // /start"; the caller quotes the id when needed and puts the blank before the switch.
    return quoted(processingProgram) + L" " + idOnCommandLine + switchText;
}

std::vector<standin::Record> TrayProgramTest::recordsOf(const std::wstring& image)
{
    // The whole log is read anew on each call; it throws on a line that is not a record and gives
    // nothing while the log does not exist.
    std::vector<standin::Record> records = readStandInLog(log);
    std::erase_if(records, [&](const standin::Record& record) { return record.image != image; });
    return records;
}

std::vector<standin::Record> TrayProgramTest::waitForRecordsOf(const std::wstring& image, size_t count)
{
    waitUntil([&] { return recordsOf(image).size() >= count; });
    // Read again after the wait, so the result may hold more than count records, or fewer once the
    // deadline has passed.
    return recordsOf(image);
}

} // namespace e2e
