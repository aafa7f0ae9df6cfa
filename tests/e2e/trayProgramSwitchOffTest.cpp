// Switching the tray program off, end to end: the on/off button's shutdown,
// after a failure too, close requests and the end of the session, and the
// requests that arrive while a check is walking its lists.
#include "tests/e2e/trayProgram.h"

#include "supervisor/runtime/UniqueHandle.h"
#include "tests/e2e/support/endProcess.h"
#include "tests/e2e/support/notificationArea.h"
#include "tests/e2e/support/otherWindows.h"
#include "tests/e2e/support/standInGate.h"
#include "tests/e2e/support/waitUntil.h"
#include "tests/support/fileContents.h"
#include "tests/support/tempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace e2e {
namespace {

using namespace std::chrono_literals;
using product::mainApplicationImage;
using product::onOffButtonCentre;
using product::processingImage;

// A message sent as Windows sends it; nullopt when the window did not answer
// (it is gone, or its program ended while handling it).
std::optional<LRESULT> sendMessage(HWND window, UINT message, WPARAM wParam = 0)
{
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(window, message, wParam, 0, SMTO_NORMAL, DWORD(patience.count()), &result))
        return std::nullopt;
    return LRESULT(result);
}

bool processRunning(DWORD processId)
{
    const UniqueHandle process(OpenProcess(SYNCHRONIZE, FALSE, processId));
    return process && WaitForSingleObject(process.get(), 0) == WAIT_TIMEOUT;
}

bool processEnds(DWORD processId)
{
    const UniqueHandle process(OpenProcess(SYNCHRONIZE, FALSE, processId));
    return !process || WaitForSingleObject(process.get(), DWORD(patience.count())) == WAIT_OBJECT_0;
}

std::wstring fileNameOf(HANDLE process)
{
    return std::filesystem::path(imagePath(process)).filename().wstring();
}

// The cases of a table go by their names, in the test names too.
template <class Case>
    requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

template <class Case>
std::string caseName(const testing::TestParamInfo<Case>& info)
{
    return info.param.name;
}

class TrayProgramSwitchOff : public TrayProgramTest {
public:
    // What the cases of the tables below do to the running program.
    using TrayProgramTest::applicationWindow;
    using TrayProgramTest::clickAt;
    using TrayProgramTest::clickTrayIcon;
    using TrayProgramTest::waitForRecordsOf;

    enum class MainApplication { startedBefore, notStarted };

    // The start most cases share: the registry holding `rows`, the main
    // application as the user started it before (unless told otherwise), the
    // tray program and its main window, and every workflow started.
    void startSwitchedOn(const std::vector<WorkflowRow>& rows,
                         MainApplication mainApplication = MainApplication::startedBefore)
    {
        db.emplace(createRegistry(rows));
        startTrayProgram(mainApplication);
        window = waitForMainWindow(tray->id());
        ASSERT_NE(window, nullptr) << "the tray program made no main window";
        ASSERT_TRUE(waitUntil([&] { return allStatesAre(L"WF_STATE_STARTED"); }));
    }

    // The main application that a click on the tray icon started.
    DWORD mainApplicationOfTheTrayIcon()
    {
        const auto records = waitForRecordsOf(mainApplicationImage, 1);
        EXPECT_FALSE(records.empty()) << "the tray click started no main application";
        return records.empty() ? 0 : records.front().processId;
    }

    // Once WM_ENDSESSION has reached the application window.
    void endSession(WPARAM sessionEnds)
    {
        sendMessage(applicationWindow(tray->id()), WM_ENDSESSION, sessionEnds);
    }

    // Copies of one program of the install folder that run now.
    size_t runningCopiesOf(const std::wstring& image) const
    {
        size_t copies = 0;
        for (const DWORD id : folder.runningProcesses()) {
            const UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
            if (process && CompareStringOrdinal(fileNameOf(process.get()).c_str(), -1, image.c_str(), -1, TRUE) ==
                               CSTR_EQUAL)
                ++copies;
        }
        return copies;
    }

    std::optional<WorkflowsDb> db;
    std::optional<ChildProcess> mainApplicationProcess;
    DWORD mainApplicationId = 0;
    // Declared last: the tray program is ended first.
    std::optional<ChildProcess> tray;
    HWND window = nullptr;

protected:
    // The main application (unless told otherwise), then the tray program.
    void startTrayProgram(MainApplication mainApplication)
    {
        if (mainApplication == MainApplication::startedBefore)
            mainApplicationId = startMainApplication();
        tray.emplace(startHelper());
    }

    // The main application, as the user started it before switching off.
    DWORD startMainApplication()
    {
        mainApplicationProcess = ChildProcess::start(quoted(mainApplication), {.environment = standInEnvironment(log)});
        waitForRecordsOf(mainApplicationImage, 1);
        return mainApplicationProcess->id();
    }

    // The command lines of the processing program's starts with one switch.
    std::vector<std::wstring> processingStarts(const std::wstring& switchText)
    {
        std::vector<std::wstring> commandLines;
        for (const standin::Record& record : recordsOf(processingImage))
            if (record.arguments.back() == switchText)
                commandLines.push_back(record.commandLine);
        return commandLines;
    }

    std::vector<DbText> statesOf()
    {
        std::vector<DbText> states;
        for (const WorkflowRow& row : db->rows())
            states.push_back(row.state);
        return states;
    }

    bool allStatesAre(const std::wstring& state)
    {
        for (const WorkflowRow& row : db->rows())
            if (row.state != state)
                return false;
        return true;
    }

    // The window on the screen, as after a show request.
    void show()
    {
        ShowWindow(window, SW_SHOWNOACTIVATE);
        ASSERT_TRUE(waitUntil([&] { return windowVisible(window); }));
    }
};

// --- The on/off button -------------------------------------------------------

TEST_F(TrayProgramSwitchOff, TheOnOffButtonStopsEveryActiveWorkflowEndsTheMainApplicationAndEndsItself)
{
    ASSERT_NO_FATAL_FAILURE(startSwitchedOn({
        {.configID = L"wf one", .isActive = L"TRUE", .state = L"WF_STATE_STOPPED"},
        {.configID = L"wf2", .isActive = L"TRUE", .state = L"WF_STATE_START"},
        {.configID = L"inactive", .isActive = L"FALSE", .state = L"WF_STATE_STARTED"},
    }));

    {
        // Held, the shutdown cannot get past its first stop, so the caption
        // it shows meanwhile can be read without a race.
        StandInGate gate;
        clickAt(window, onOffButtonCentre);
        EXPECT_TRUE(waitUntil([&] { return windowCaption(window) == product::shuttingDownCaption; }))
            << "caption: " << windowCaption(window);
        // Once the shutdown thread waits for its first stop, the button is
        // disabled and takes no further click; one that put it up would have
        // the closing at the end refused.
        ASSERT_TRUE(waitUntil([&] { return runningCopiesOf(processingImage) == 3; }));
        clickAt(window, onOffButtonCentre);
    }

    EXPECT_EQ(tray->waitForExit(), std::optional<DWORD>(0));
    EXPECT_EQ(processingStarts(L"/stop"), (std::vector<std::wstring>{processingCommandLine(L"\"wf one\"", L" /stop"),
                                                                    processingCommandLine(L"wf2", L" /stop")}));
    EXPECT_EQ(statesOf(), (std::vector<DbText>{L"WF_STATE_STOPPED", L"WF_STATE_STOPPED", L"WF_STATE_STARTED"}));
    EXPECT_TRUE(processEnds(mainApplicationId)) << "taskkill did not end the main application";
    // The task-kill command names the main application's image only: the
    // processing programs that the start-up started go on.
    for (const standin::Record& started : recordsOf(processingImage)) {
        if (started.arguments.back() == L"/start") {
            EXPECT_TRUE(processRunning(started.processId)) << started.commandLine;
        }
    }
}

TEST_F(TrayProgramSwitchOff, AStopThatCannotBeStartedIsShownAndTheProgramStillEnds)
{
    ASSERT_NO_FATAL_FAILURE(startSwitchedOn({
        {.configID = L"first", .isActive = L"TRUE", .state = L"WF_STATE_START"},
        {.configID = L"second", .isActive = L"TRUE", .state = L"WF_STATE_START"},
    }));
    // Moved away while its copies run: the stops cannot start it.
    std::filesystem::rename(processingProgram, folder.path() / L"moved away.exe");

    clickAt(window, onOffButtonCentre);

    const auto box = waitForMessageBox(tray->id());
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->caption, product::exceptionBoxCaption);
    EXPECT_EQ(box->text.rfind(product::exceptionBoxTextStart(L"EOSError", product::helperImage), 0), 0u) << box->text;
    EXPECT_NE(box->text.find(product::osErrorLine(2)), std::wstring::npos) << box->text;
    EXPECT_TRUE(pressOk(box->window));

    EXPECT_EQ(tray->waitForExit(), std::optional<DWORD>(0));
    EXPECT_TRUE(processingStarts(L"/stop").empty());
    EXPECT_TRUE(allStatesAre(L"WF_STATE_STARTED"));
    // The failure came before the task-kill command.
    EXPECT_TRUE(processRunning(mainApplicationId));
}

// A switch-off with the button left up: a second click handled before the
// button is disabled puts it up again, and Enter on the focused button never
// puts it down. The shutdown runs to its end all the same, but its closing
// of the window is refused and the program goes on.
struct ButtonLeftUp {
    const char* name;
    std::function<void(TrayProgramSwitchOff& test)> switchOff;
};

class TrayProgramSwitchOffWithTheButtonUp : public TrayProgramSwitchOff,
                                            public testing::WithParamInterface<ButtonLeftUp> {};

TEST_P(TrayProgramSwitchOffWithTheButtonUp, RunsTheShutdownButTheWindowStaysOpen)
{
    ASSERT_NO_FATAL_FAILURE(startSwitchedOn(
        {
            {.configID = L"wf one", .isActive = L"TRUE", .state = L"WF_STATE_START"},
            {.configID = L"wf2", .isActive = L"TRUE", .state = L"WF_STATE_START"},
        },
        MainApplication::notStarted));

    GetParam().switchOff(*this);

    EXPECT_TRUE(waitUntil([&] { return processingStarts(L"/stop").size() == 2; }));
    EXPECT_TRUE(waitUntil([&] { return allStatesAre(L"WF_STATE_STOPPED"); }));
    EXPECT_TRUE(processEnds(mainApplicationOfTheTrayIcon())) << "taskkill did not end the main application";
    // The shutdown asked to close the window as soon as it had started the
    // task-kill command, so that request is handled before a tray click
    // posted now. The click still starting the main application shows that
    // the program went on past it.
    clickTrayIcon(tray->id());
    EXPECT_EQ(waitForRecordsOf(mainApplicationImage, 2).size(), 2u);
    EXPECT_EQ(sendMessage(window, WM_QUERYENDSESSION), std::optional<LRESULT>(FALSE));

    endSession(TRUE);
    EXPECT_EQ(tray->waitForExit(), std::optional<DWORD>(0));
}

// The tray click holds the main thread until the main application is ready
// for input; both clicks on the button are posted meanwhile, so the second
// is waiting when the first one's switch-off handles pending messages.
void secondClickBeforeTheButtonIsDisabled(TrayProgramSwitchOff& test)
{
    StandInGate gate;
    test.clickTrayIcon(test.tray->id());
    ASSERT_TRUE(waitUntil([&] { return test.runningCopiesOf(mainApplicationImage) == 1; }));
    test.clickAt(test.window, onOffButtonCentre);
    test.clickAt(test.window, onOffButtonCentre);
    gate.open();
}

void enterOnTheFocusedButton(TrayProgramSwitchOff& test)
{
    test.clickTrayIcon(test.tray->id());
    test.waitForRecordsOf(mainApplicationImage, 1);
    // The on/off button comes first in the tab order.
    PostMessageW(test.window, WM_KEYDOWN, VK_TAB, 1);
    PostMessageW(test.window, WM_KEYDOWN, VK_RETURN, 1);
}

INSTANTIATE_TEST_SUITE_P(, TrayProgramSwitchOffWithTheButtonUp,
                         testing::Values(ButtonLeftUp{"SecondClickBeforeTheButtonIsDisabled",
                                                      secondClickBeforeTheButtonIsDisabled},
                                         ButtonLeftUp{"EnterOnTheFocusedButton", enterOnTheFocusedButton}),
                         caseName<ButtonLeftUp>);

TEST_F(TrayProgramSwitchOff, APressReleasedOutsideTheButtonSwitchesNothingOffButLetsTheWindowClose)
{
    ASSERT_NO_FATAL_FAILURE(startSwitchedOn({{.configID = L"wf one", .isActive = L"TRUE", .state = L"WF_STATE_START"}}));

    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(onOffButtonCentre.x, onOffButtonCentre.y));
    PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    // The button is down now: the end of the session may come.
    EXPECT_TRUE(waitUntil([&] { return sendMessage(window, WM_QUERYENDSESSION).value_or(FALSE) != FALSE; }));
    EXPECT_EQ(windowCaption(window), product::runningCaption);
    // Posted after the release, so a click that the release fired would
    // have begun its shutdown before the close is handled.
    PostMessageW(window, WM_CLOSE, 0, 0);

    EXPECT_EQ(tray->waitForExit(), std::optional<DWORD>(0));
    EXPECT_TRUE(processingStarts(L"/stop").empty());
    EXPECT_TRUE(allStatesAre(L"WF_STATE_STARTED"));
    EXPECT_TRUE(processRunning(mainApplicationId));
}

// Once the button is down, a close request or a cancelled end of the session
// ends the program while the shutdown thread may still be at work; the end
// waits for it, so the stops it began are carried out and recorded.
struct EndRequest {
    const char* name;
    std::function<void(TrayProgramSwitchOff& test)> send;
};

class TrayProgramEndDuringTheShutdown : public TrayProgramSwitchOff,
                                        public testing::WithParamInterface<EndRequest> {};

TEST_P(TrayProgramEndDuringTheShutdown, WaitsForTheStopsItBegan)
{
    ASSERT_NO_FATAL_FAILURE(startSwitchedOn({
        {.configID = L"wf one", .isActive = L"TRUE", .state = L"WF_STATE_START"},
        {.configID = L"wf2", .isActive = L"TRUE", .state = L"WF_STATE_START"},
    }));

    {
        StandInGate gate;
        clickAt(window, onOffButtonCentre);
        // The shutdown thread waits for its first stop.
        ASSERT_TRUE(waitUntil([&] { return runningCopiesOf(processingImage) == 3; }));
        GetParam().send(*this);
    }

    EXPECT_EQ(tray->waitForExit(), std::optional<DWORD>(0));
    EXPECT_EQ(processingStarts(L"/stop").size(), 2u);
    EXPECT_TRUE(allStatesAre(L"WF_STATE_STOPPED"));
    EXPECT_TRUE(processEnds(mainApplicationId)) << "taskkill did not end the main application";
}

INSTANTIATE_TEST_SUITE_P(
    , TrayProgramEndDuringTheShutdown,
    testing::Values(EndRequest{"Close", [](TrayProgramSwitchOff& test) { sendMessage(test.window, WM_CLOSE); }},
                    EndRequest{"CancelledEndSession", [](TrayProgramSwitchOff& test) { test.endSession(FALSE); }}),
    caseName<EndRequest>);

// --- The on/off button after a failure ---------------------------------------

// A failed check (the processing program missing for a requested start) has
// ended the polling thread for good. The switch-off has no thread to wait for
// then, and still stops every active workflow.
TEST_F(TrayProgramSwitchOff, AfterAFailedCheckEndedThePollingTheOnOffButtonStillStopsEveryWorkflow)
{
    ASSERT_NO_FATAL_FAILURE(startSwitchedOn({
        {.configID = L"wf one", .isActive = L"TRUE", .state = L"WF_STATE_STOPPED"},
        {.configID = L"wf2", .isActive = L"TRUE", .state = L"WF_STATE_START"},
    }));
    // Moved away while its copies run, so the next start request fails.
    std::filesystem::rename(processingProgram, folder.path() / L"moved away.exe");
    db->insert({.configID = L"later", .isActive = L"FALSE", .state = L"WF_STATE_START"});

    const auto box = waitForMessageBox(tray->id());
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->caption, product::exceptionBoxCaption);
    ASSERT_TRUE(pressOk(box->window));
    // Back again: the stops can start it.
    installStandIn(processingImage);

    clickAt(window, onOffButtonCentre);

    EXPECT_EQ(tray->waitForExit(), std::optional<DWORD>(0));
    EXPECT_EQ(processingStarts(L"/stop"), (std::vector<std::wstring>{processingCommandLine(L"\"wf one\"", L" /stop"),
                                                                    processingCommandLine(L"wf2", L" /stop")}));
    // The request that failed stays unserved: no check ran after the failure.
    EXPECT_EQ(processingStarts(L"/start").size(), 2u);
    EXPECT_EQ(statesOf(), (std::vector<DbText>{L"WF_STATE_STOPPED", L"WF_STATE_STOPPED", L"WF_STATE_START"}));
    EXPECT_TRUE(processEnds(mainApplicationId)) << "taskkill did not end the main application";
}

// What stands where workflows.db should be and SQLite cannot use: the open,
// or the start-up's first statement, fails with the message shown.
struct UnusableRegistry {
    const char* name;
    void (*make)(const std::filesystem::path& file);
    const wchar_t* message;
};

void textFile(const std::filesystem::path& file)
{
    std::filesystem::create_directories(file.parent_path());
    testsupport::writeFile(file, "The workflows, one a line:\r\nwf one\r\nwf2\r\n");
}

void emptyFolder(const std::filesystem::path& file)
{
    std::filesystem::create_directories(file);
}

// What a folder holds, below it too: a file's bytes, or a mark for a folder.
std::map<std::wstring, std::string> contentsOf(const std::filesystem::path& folder)
{
    std::map<std::wstring, std::string> contents;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        contents[entry.path().lexically_relative(folder).wstring()] =
            entry.is_directory() ? "<folder>" : testsupport::fileBytes(entry.path());
    return contents;
}

// A registry holding `rows`, put at `file` in place of what stands there, as
// another program of the product that mends it would. The tray program may
// still hold the old file open (shared), so the bytes are written over it.
WorkflowsDb putRegistryAt(const std::filesystem::path& file, const std::vector<WorkflowRow>& rows)
{
    const testsupport::TempFolder scratch;
    {
        WorkflowsDb made = WorkflowsDb::create(scratch / L"workflows.db");
        for (const WorkflowRow& row : rows)
            made.insert(row);
    }
    if (std::filesystem::is_directory(file))
        std::filesystem::remove(file);
    testsupport::writeFile(file, testsupport::fileBytes(scratch / L"workflows.db"));
    return WorkflowsDb::open(file);
}

class TrayProgramUnusableRegistry : public TrayProgramSwitchOff,
                                    public testing::WithParamInterface<UnusableRegistry> {};

TEST_P(TrayProgramUnusableRegistry, IsShownOnceLeftAsItWasAndTheOnOffButtonStillEndsTheProgram)
{
    const std::filesystem::path file = workflowsDbPath();
    GetParam().make(file);
    const auto before = contentsOf(file.parent_path());
    ASSERT_NO_FATAL_FAILURE(startTrayProgram(MainApplication::startedBefore));

    const auto box = waitForMessageBox(tray->id());
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->caption, product::applicationTitle);
    EXPECT_EQ(box->text.rfind(GetParam().message, 0), 0u) << box->text;
    ASSERT_TRUE(pressOk(box->window));
    window = waitForMainWindow(tray->id());
    ASSERT_NE(window, nullptr) << "the tray program made no main window";
    EXPECT_EQ(contentsOf(file.parent_path()), before) << "the registry's folder changed";

    // The program stays in the tray, but nothing polls: a usable registry in
    // its place, with a start requested, stays unserved. Twenty polling
    // periods are enough to see a check that would run. The workflow is not
    // an active one, so the switch-off has nothing in it to stop.
    WorkflowsDb registry =
        putRegistryAt(file, {{.configID = L"later", .isActive = L"FALSE", .state = L"WF_STATE_START"}});
    EXPECT_FALSE(waitUntil([&] { return !recordsOf(processingImage).empty(); }, 2s));
    EXPECT_TRUE(messageBoxesOf(tray->id()).empty()) << "a second box";
    EXPECT_TRUE(tray->running());
    EXPECT_TRUE(notificationIconPresent(trayIconWindow(tray->id()), UINT(product::trayIconId)));

    clickAt(window, onOffButtonCentre);

    EXPECT_EQ(tray->waitForExit(), std::optional<DWORD>(0));
    // No stop, and no start either.
    EXPECT_TRUE(recordsOf(processingImage).empty());
    EXPECT_EQ(registry.rows()[0].state, L"WF_STATE_START");
    EXPECT_TRUE(processEnds(mainApplicationId)) << "taskkill did not end the main application";
}

INSTANTIATE_TEST_SUITE_P(
    , TrayProgramUnusableRegistry,
    testing::Values(UnusableRegistry{"TextFile", textFile, L"SQLite Error 26 - file is not a database"},
                    UnusableRegistry{"Folder", emptyFolder, L"SQLite Error 14 - unable to open database file"}),
    caseName<UnusableRegistry>);

// --- Close requests while running ----------------------------------------------

struct CloseRequest {
    const char* name;
    UINT message;
    WPARAM wParam;
};

class TrayProgramCloseRequest : public TrayProgramSwitchOff, public testing::WithParamInterface<CloseRequest> {};

TEST_P(TrayProgramCloseRequest, OnlyHidesTheWindowAndTheProgramGoesOn)
{
    ASSERT_NO_FATAL_FAILURE(startSwitchedOn({}, MainApplication::notStarted));
    show();

    sendMessage(window, GetParam().message, GetParam().wParam);

    EXPECT_TRUE(waitUntil([&] { return !windowVisible(window); }));
    // It still acts on a request written afterwards.
    db->insert({.configID = L"later", .isActive = L"TRUE", .state = L"WF_STATE_START"});
    EXPECT_EQ(waitForRecordsOf(processingImage, 1).size(), 1u);
    EXPECT_TRUE(waitUntil([&] { return allStatesAre(L"WF_STATE_STARTED"); }));
    EXPECT_TRUE(tray->running());
    EXPECT_EQ(windowCaption(window), product::runningCaption);
}

INSTANTIATE_TEST_SUITE_P(, TrayProgramCloseRequest,
                         testing::Values(CloseRequest{"Close", WM_CLOSE, 0},
                                         CloseRequest{"EndSessionToTheWindow", WM_ENDSESSION, TRUE},
                                         CloseRequest{"CancelledEndSessionToTheWindow", WM_ENDSESSION, FALSE}),
                         caseName<CloseRequest>);

// --- The end of the session --------------------------------------------------

struct EndOfSession {
    const char* name;
    WPARAM sessionEnds;
};

class TrayProgramEndOfSession : public TrayProgramSwitchOff, public testing::WithParamInterface<EndOfSession> {};

TEST_P(TrayProgramEndOfSession, TheWindowRefusesTheQueryAndTheEndStopsNoWorkflow)
{
    ASSERT_NO_FATAL_FAILURE(startSwitchedOn({
        {.configID = L"wf one", .isActive = L"TRUE", .state = L"WF_STATE_START"},
        {.configID = L"wf2", .isActive = L"TRUE", .state = L"WF_STATE_START"},
    }));
    show();

    EXPECT_EQ(sendMessage(window, WM_QUERYENDSESSION), std::optional<LRESULT>(FALSE));
    EXPECT_FALSE(windowVisible(window));
    EXPECT_NE(sendMessage(applicationWindow(tray->id()), WM_QUERYENDSESSION).value_or(FALSE), FALSE);

    endSession(GetParam().sessionEnds);

    EXPECT_EQ(tray->waitForExit(), std::optional<DWORD>(0));
    EXPECT_TRUE(processingStarts(L"/stop").empty());
    EXPECT_TRUE(allStatesAre(L"WF_STATE_STARTED"));
    EXPECT_TRUE(processRunning(mainApplicationId));
}

INSTANTIATE_TEST_SUITE_P(, TrayProgramEndOfSession,
                         testing::Values(EndOfSession{"SessionEnds", TRUE}, EndOfSession{"EndCancelled", FALSE}),
                         caseName<EndOfSession>);

// --- Requests that arrive while a check walks its lists --------------------------

// A request handled between two starts of a walk: the walk lets pending
// messages be handled before each start.
struct RequestInsideAWalk {
    const char* name;
    std::function<void(TrayProgramSwitchOff& test)> send;
    size_t startsCarriedOut;
    bool everyWorkflowStopped;
};

class TrayProgramRequestInsideAWalk : public TrayProgramSwitchOff,
                                      public testing::WithParamInterface<RequestInsideAWalk> {};

TEST_P(TrayProgramRequestInsideAWalk, NeverWaitsForTheCheckBeneathIt)
{
    const std::vector<std::wstring> ids{L"w1", L"w2", L"w3", L"w4"};
    ASSERT_NO_FATAL_FAILURE(startSwitchedOn({}, MainApplication::notStarted));

    StandInGate gate;
    // The tray click holds the main thread until the main application is
    // ready, so no check can list the requests written meanwhile before
    // they are all there.
    clickTrayIcon(tray->id());
    ASSERT_TRUE(waitUntil([&] { return runningCopiesOf(mainApplicationImage) == 1; }));
    for (const std::wstring& id : ids)
        db->insert({.configID = id, .isActive = L"TRUE", .state = L"WF_STATE_START"});
    ASSERT_TRUE(gate.letOneThrough([&] { return !recordsOf(mainApplicationImage).empty(); }));
    // The next check now waits for its walk's first start, the others to come.
    ASSERT_TRUE(waitUntil([&] { return runningCopiesOf(processingImage) == 1; }));
    GetParam().send(*this);
    gate.open();

    EXPECT_EQ(tray->waitForExit(), std::optional<DWORD>(0));
    // A shutdown's stops come only after the walk's last start.
    std::vector<std::wstring> expectedStarts;
    std::vector<DbText> expectedStates;
    for (size_t index = 0; index < ids.size(); ++index) {
        const bool started = index < GetParam().startsCarriedOut;
        if (started)
            expectedStarts.push_back(processingCommandLine(ids[index], L" /start"));
        expectedStates.push_back(GetParam().everyWorkflowStopped ? L"WF_STATE_STOPPED"
                                 : started                       ? L"WF_STATE_STARTED"
                                                                 : L"WF_STATE_START");
    }
    if (GetParam().everyWorkflowStopped)
        for (const std::wstring& id : ids)
            expectedStarts.push_back(processingCommandLine(id, L" /stop"));
    std::vector<std::wstring> starts;
    for (const standin::Record& record : recordsOf(processingImage))
        starts.push_back(record.commandLine);
    EXPECT_EQ(starts, expectedStarts);
    EXPECT_EQ(statesOf(), expectedStates);
    const DWORD clickedMainApplicationId = mainApplicationOfTheTrayIcon();
    if (GetParam().everyWorkflowStopped) {
        EXPECT_TRUE(processEnds(clickedMainApplicationId));
    } else {
        EXPECT_TRUE(processRunning(clickedMainApplicationId));
    }
}

void clickOnOff(TrayProgramSwitchOff& test)
{
    test.clickAt(test.window, onOffButtonCentre);
}

// Posted, not sent, so that the walk takes it up before its next start as it
// does the click: a sent message may also be handled while the walk waits
// for its start (Wine does so), or hold the test until the gate opens.
void postEndSession(TrayProgramSwitchOff& test, WPARAM sessionEnds)
{
    PostMessageW(test.applicationWindow(test.tray->id()), WM_ENDSESSION, sessionEnds, 0);
}

INSTANTIATE_TEST_SUITE_P(
    , TrayProgramRequestInsideAWalk,
    testing::Values(
        // The switch-off waits until the check has returned; then every
        // active workflow is stopped.
        RequestInsideAWalk{"OnOffClick", clickOnOff, 4, true},
        // The program ends once the check has returned, in order.
        RequestInsideAWalk{"CancelledEndSession", [](TrayProgramSwitchOff& test) { postEndSession(test, FALSE); },
                           4, false},
        // The program ends at once: the rest of the walk never starts.
        RequestInsideAWalk{"EndSession", [](TrayProgramSwitchOff& test) { postEndSession(test, TRUE); }, 1,
                           false}),
    caseName<RequestInsideAWalk>);

} // namespace
} // namespace e2e
