#pragma once

// The tray program under test, installed with its stand-ins in a folder
// whose path holds a blank, started against a registry of the test's making
// in the prefix's AppData, and driven from outside as a user and Windows
// would: its windows found by class and caption, clicks posted to them.

#include "tests/e2e/support/appData.h"
#include "tests/e2e/support/childProcess.h"
#include "tests/e2e/support/installFolder.h"
#include "tests/e2e/support/standIns.h"
#include "tests/e2e/support/workflowsDb.h"
#include "tests/support/productConstants.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

class TrayProgramTest : public testing::Test {
protected:
    // The registry, made in AppData with these rows before the start.
    WorkflowsDb createRegistry(const std::vector<WorkflowRow>& rows = {});

    // Copies the stand-in into the install folder under `name`.
    std::filesystem::path installStandIn(const std::wstring& name) const;

    // Starts the tray program from the install folder (or another path) with
    // the stand-ins logging to `log`.
    ChildProcess startHelper(const std::filesystem::path& program);
    ChildProcess startHelper() { return startHelper(helper); }

    // The running copy's main window, once its handle exists.
    HWND waitForMainWindow(DWORD processId, const std::wstring& caption = product::runningCaption);
    HWND applicationWindow(DWORD processId);
    HWND trayIconWindow(DWORD processId);

    // A left click on the tray icon, as the shell reports one.
    void clickTrayIcon(DWORD processId);
    // A left click at a point of a window's client area (unscaled pixels).
    void clickAt(HWND window, product::ScenePixel at);

    // The processing program's command line for one identifier, as the
    // tray program must build it.
    std::wstring processingCommandLine(const std::wstring& idOnCommandLine, const std::wstring& switchText) const;
    // The stand-in records of one image, in the order written.
    std::vector<standin::Record> recordsOf(const std::wstring& image);
    // Waits until `count` records of the image have been written.
    std::vector<standin::Record> waitForRecordsOf(const std::wstring& image, size_t count);

    // Declared first: a tray program that an earlier, killed test left running
    // would hold workflows.db, and the Quillmere folder could not be cleaned.
    NoLeftoverInstallFolders noLeftovers;
    // Declared before everything that holds its files: it goes after them.
    CleanQuillmereFolder cleanAppData;
    InstallFolder folder;
    const std::filesystem::path helper;
    const std::filesystem::path processingProgram;
    const std::filesystem::path mainApplication;
    const std::filesystem::path log;

    TrayProgramTest();
};

} // namespace e2e
