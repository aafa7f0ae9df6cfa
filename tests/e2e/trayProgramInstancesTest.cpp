// One tray program at a time, and its start at login, end to end: a later
// copy shows the running copy's window and ends without touching the
// workflows; the choice between "Manual" and "Automatic" lives in the
// user's Run key, which these tests use for real (its value is saved first
// and put back afterwards).
#include "tests/e2e/trayProgram.h"

#include "supervisor/instance/handOver.h"
#include "tests/e2e/support/otherWindows.h"
#include "tests/e2e/support/standInGate.h"
#include "tests/e2e/support/waitUntil.h"
#include "tests/support/registryValue.h"

#include <gtest/gtest.h>
#include <tlhelp32.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <thread>

namespace e2e {
namespace {

using product::processingImage;
using product::runKeyPath;
using product::runValueName;

// --- The Run key's value -----------------------------------------------------

using testsupport::RegistryValue;

RegistryValue regSz(const std::wstring& text)
{
    return {REG_SZ, testsupport::regSzBytes(text)};
}

RegistryValue regDword(DWORD number)
{
    const auto* bytes = reinterpret_cast<const BYTE*>(&number);
    return {REG_DWORD, std::vector<BYTE>(bytes, bytes + sizeof number)};
}

std::optional<RegistryValue> readRunValue()
{
    return testsupport::readRegistryValue(HKEY_CURRENT_USER, runKeyPath, runValueName);
}

void writeRunValue(const RegistryValue& value)
{
    testsupport::writeRegistryValue(HKEY_CURRENT_USER, runKeyPath, runValueName, value);
}

void deleteRunValue()
{
    testsupport::deleteRegistryValue(HKEY_CURRENT_USER, runKeyPath, runValueName);
}

// The prefix's Run value belongs to whoever set it before the test: saved and
// removed when made, so the test starts without one, and put back as it was
// when it goes.
class SavedRunValue {
public:
    SavedRunValue() : saved_(readRunValue()) { deleteRunValue(); }
    ~SavedRunValue()
    {
        try {
            if (saved_)
                writeRunValue(*saved_);
            else
                deleteRunValue();
        } catch (const std::exception& error) {
            ADD_FAILURE() << "the Run value was not put back: " << error.what();
        }
    }
    SavedRunValue(const SavedRunValue&) = delete;
    SavedRunValue& operator=(const SavedRunValue&) = delete;

private:
    std::optional<RegistryValue> saved_;
};

// --- What the window shows -------------------------------------------------

enum class StartupChoice { Manual, Automatic };

std::ostream& operator<<(std::ostream& out, StartupChoice choice)
{
    return out << (choice == StartupChoice::Manual ? "Manual" : "Automatic");
}

bool closeTo(COLORREF colour, BYTE red, BYTE green, BYTE blue)
{
    constexpr int tolerance = 24;
    return std::abs(GetRValue(colour) - red) <= tolerance && std::abs(GetGValue(colour) - green) <= tolerance &&
           std::abs(GetBValue(colour) - blue) <= tolerance;
}

// Whether the radio button's dot shows (its blue, #90BCDC) or not (the
// circle's black); nullopt while it fades or when the pixel is neither.
std::optional<bool> dotShown(HWND window, product::ScenePixel sceneCentre)
{
    // The scene is drawn at the display's DPI; the client area tells its scale.
    RECT client{};
    GetClientRect(window, &client);
    const POINT at{MulDiv(sceneCentre.x, client.right, product::sceneWidth),
                   MulDiv(sceneCentre.y, client.bottom, product::sceneHeight)};
    const HDC dc = GetDC(window);
    const COLORREF colour = GetPixel(dc, at.x, at.y);
    ReleaseDC(window, dc);
    if (closeTo(colour, 0x90, 0xBC, 0xDC))
        return true;
    if (closeTo(colour, 0, 0, 0))
        return false;
    return std::nullopt;
}

// Which radio button the shown window marks as checked, read from its pixels
// as a user would see it: exactly one dot shows.
std::optional<StartupChoice> shownStartupChoice(HWND window)
{
    const auto manual = dotShown(window, product::manualDotCentre);
    const auto automatic = dotShown(window, product::automaticDotCentre);
    if (!manual || !automatic || *manual == *automatic)
        return std::nullopt;
    return *manual ? StartupChoice::Manual : StartupChoice::Automatic;
}

// --- Processes -----------------------------------------------------------------

DWORD parentProcessId(DWORD processId)
{
    const UniqueFileHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry))
        if (entry.th32ProcessID == processId)
            return entry.th32ParentProcessID;
    return 0;
}

// --- A stand-in for the running copy's window -------------------------------

// What a WM_COPYDATA brought, copied while its sender waits.
struct ReceivedCopyData {
    ULONG_PTR dwData = 0;
    std::vector<BYTE> block;
    DWORD senderProcessId = 0;
    std::wstring senderClass;
    std::wstring senderCaption;
};

// A window of the running copy's class and caption, on a thread of its own
// that takes messages, recording each WM_COPYDATA: the receiving end of the
// hand-over, seen from outside the tray program.
class RunningCopyWindow {
public:
    RunningCopyWindow() : thread_([this] { run(); })
    {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [this] { return window_ != nullptr || failed_; });
    }
    ~RunningCopyWindow()
    {
        if (window_)
            PostMessageW(window_, WM_CLOSE, 0, 0);
        thread_.join();
    }
    RunningCopyWindow(const RunningCopyWindow&) = delete;
    RunningCopyWindow& operator=(const RunningCopyWindow&) = delete;

    HWND window() const noexcept { return window_; }
    std::vector<ReceivedCopyData> received()
    {
        std::lock_guard lock(mutex_);
        return received_;
    }

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_NCCREATE)
            SetWindowLongPtrW(window, GWLP_USERDATA,
                reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
        auto* self = reinterpret_cast<RunningCopyWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        switch (message) {
        case WM_COPYDATA: {
            const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
            ReceivedCopyData copy;
            copy.dwData = data->dwData;
            if (data->lpData)
                copy.block.assign(static_cast<const BYTE*>(data->lpData),
                    static_cast<const BYTE*>(data->lpData) + data->cbData);
            const HWND sender = reinterpret_cast<HWND>(wParam);
            copy.senderProcessId = windowProcessId(sender);
            copy.senderClass = windowClassName(sender);
            copy.senderCaption = windowCaption(sender);
            std::lock_guard lock(self->mutex_);
            self->received_.push_back(std::move(copy));
            return 0;
        }
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    void run()
    {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = product::mainWindowClass;
        RegisterClassExW(&windowClass);
        const HWND window = CreateWindowExW(0, windowClass.lpszClassName, product::runningCaption, WS_OVERLAPPED, 0,
            0, 0, 0, nullptr, nullptr, windowClass.hInstance, this);
        {
            std::lock_guard lock(mutex_);
            window_ = window;
            failed_ = window == nullptr;
        }
        ready_.notify_all();
        MSG message;
        while (window && GetMessageW(&message, nullptr, 0, 0) > 0)
            DispatchMessageW(&message);
        UnregisterClassW(windowClass.lpszClassName, windowClass.hInstance);
    }

    std::mutex mutex_;
    std::condition_variable ready_;
    HWND window_ = nullptr;
    bool failed_ = false;
    std::vector<ReceivedCopyData> received_;
    std::thread thread_;
};

// The local date and time now as an OLE Automation date: days since
// 30 December 1899, which is 109205 days after FILETIME's 1 January 1601.
double oleAutomationDateNow()
{
    SYSTEMTIME local{};
    GetLocalTime(&local);
    FILETIME asFileTime{};
    SystemTimeToFileTime(&local, &asFileTime);
    const auto ticks = (std::uint64_t(asFileTime.dwHighDateTime) << 32) | asFileTime.dwLowDateTime;
    return double(ticks) / 864'000'000'000.0 - 109'205.0;
}

template <class T>
T readLittleEndian(const std::vector<BYTE>& block, size_t offset)
{
    T value{};
    std::memcpy(&value, block.data() + offset, sizeof value);
    return value;
}

// --- The fixture ------------------------------------------------------------

class TrayProgramInstances : public TrayProgramTest {
protected:
    // The running copy's main window, shown the way a user shows it: by
    // starting the program again, which hands over and ends.
    void showThroughHandOver(HWND mainWindow)
    {
        const ChildProcess again = startHelper();
        EXPECT_EQ(again.waitForExit(), std::optional<DWORD>(0));
        ASSERT_TRUE(waitUntil([&] { return windowVisible(mainWindow); })) << "the window was not shown";
    }

    bool waitForShownChoice(HWND mainWindow, StartupChoice choice)
    {
        return waitUntil([&] { return shownStartupChoice(mainWindow) == choice; });
    }

    // Once no row is left in WF_STATE_START, every start that was requested
    // has been made and recorded; when no copy but the running one can write
    // the registry any more, no new request can come.
    void waitUntilNoStartIsPending(WorkflowsDb& db)
    {
        ASSERT_TRUE(waitUntil([&] {
            const auto rows = db.rows();
            return std::none_of(rows.begin(), rows.end(),
                [](const WorkflowRow& row) { return row.state == L"WF_STATE_START"; });
        }));
    }

    // What a click on "Automatic" must write for the program in `folder`.
    static RegistryValue automaticStartValue(const InstallFolder& folder)
    {
        return regSz(quoted(folder.path() / product::helperImage));
    }

    void pressKey(HWND window, WPARAM key)
    {
        const LPARAM scanCode = LPARAM(MapVirtualKeyW(UINT(key), MAPVK_VK_TO_VSC)) << 16;
        PostMessageW(window, WM_KEYDOWN, key, scanCode | 1);
        PostMessageW(window, WM_KEYUP, key, scanCode | 1 | (LPARAM{1} << 30) | (LPARAM{1} << 31));
    }

    SavedRunValue savedRunValue;
};

// --- A later copy ------------------------------------------------------------

struct LaterCopy {
    const char* name;
    bool fromAnotherFolder;
};

void PrintTo(const LaterCopy& copy, std::ostream* out)
{
    *out << copy.name;
}

class LaterCopies : public TrayProgramInstances, public testing::WithParamInterface<LaterCopy> {};

// A copy of the same file is refused by the instance limiter; a copy from
// another folder passes its own limiter and finds the running copy by its
// window alone. Either way it shows the running copy's window and ends: no
// workflow is marked or started by it, and a start requested just before it
// came is made once, by the running copy.
TEST_P(LaterCopies, ShowTheRunningCopysWindowAndEndWithoutTouchingTheWorkflows)
{
    WorkflowsDb db = createRegistry({
        {.configID = L"wf one", .isActive = L"TRUE", .state = L"WF_STATE_STOPPED"},
        {.configID = L"requested", .isActive = L"FALSE", .state = L"WF_STATE_STOPPED"},
    });
    const ChildProcess running = startHelper();
    // The window is made once the start-up has started "wf one".
    const HWND mainWindow = waitForMainWindow(running.id());
    ASSERT_NE(mainWindow, nullptr);
    ASSERT_EQ(waitForRecordsOf(processingImage, 1).size(), 1u);
    ASSERT_FALSE(windowVisible(mainWindow));

    // A copy from another folder would start that folder's processing
    // program, should it start workflows: it logs to the same log.
    InstallFolder otherFolder;
    otherFolder.install(processingProgram, processingImage);
    const std::filesystem::path program = GetParam().fromAnotherFolder
        ? otherFolder.install(helper, product::helperImage)
        : helper;

    db.setState(2, L"WF_STATE_START");
    const ChildProcess later = startHelper(program);

    EXPECT_EQ(later.waitForExit(), std::optional<DWORD>(0));
    EXPECT_TRUE(waitUntil([&] { return windowVisible(mainWindow); })) << "the running copy's window stays hidden";
    EXPECT_TRUE(running.running());

    waitUntilNoStartIsPending(db);
    const auto records = recordsOf(processingImage);
    ASSERT_EQ(records.size(), 2u) << "a workflow was started again";
    EXPECT_EQ(records[1].commandLine, processingCommandLine(L"requested", L" /start"));
    EXPECT_EQ(parentProcessId(records[1].processId), running.id());
    EXPECT_TRUE(recordsOf(product::mainApplicationImage).empty());
    const auto rows = db.rows();
    EXPECT_EQ(rows[0].status, L"WF_STATUS_STARTING");
    EXPECT_EQ(rows[0].state, L"WF_STATE_STARTED");
    EXPECT_EQ(rows[1].status, std::nullopt);
    EXPECT_EQ(rows[1].state, L"WF_STATE_STARTED");
}

INSTANTIATE_TEST_SUITE_P(TrayProgram, LaterCopies,
    testing::Values(LaterCopy{"OfTheSameFile", false}, LaterCopy{"FromAnotherFolder", true}),
    [](const testing::TestParamInfo<LaterCopy>& info) { return std::string(info.param.name); });

// The running copy makes its window only once its start-up has started its
// workflows; a copy refused meanwhile finds no window to hand over to, and
// still ends without marking or starting anything next to the running copy.
TEST_F(TrayProgramInstances, ACopyRefusedBeforeTheRunningCopyHasItsWindowStillStartsNothing)
{
    WorkflowsDb db = createRegistry({{.configID = L"wf one", .isActive = L"TRUE", .state = L"WF_STATE_STOPPED"}});
    StandInGate gate;
    const ChildProcess running = startHelper();
    // Its start-up has marked the workflow and waits for the processing
    // program it started, which waits for the lock this test holds.
    ASSERT_TRUE(waitUntil([&] { return folder.runningProcesses().size() == 2; }));
    ASSERT_TRUE(topLevelWindows({.className = product::mainWindowClass, .processId = running.id()}).empty());

    // Carrying on, it would wait for a processing program as well and never end.
    const ChildProcess later = startHelper();
    EXPECT_EQ(later.waitForExit(), std::optional<DWORD>(0));

    gate.open();
    const HWND mainWindow = waitForMainWindow(running.id());
    ASSERT_NE(mainWindow, nullptr);
    waitUntilNoStartIsPending(db);
    const auto records = recordsOf(processingImage);
    ASSERT_EQ(records.size(), 1u) << "the workflow was started twice";
    EXPECT_EQ(parentProcessId(records[0].processId), running.id());
    EXPECT_FALSE(windowVisible(mainWindow));
}

// The show request as the running copy receives it: "ShowOnOffWindow", the
// shared integer and the sending time in a 46-byte block, dwData 2, and the
// sender's own main window, captioned without the blank so that no later copy
// takes it for the running one. The sender never opened the workflow
// registry: no workflows.db was created.
TEST_F(TrayProgramInstances, TheShowRequestCarriesTheRecordAndTheSendersOwnWindow)
{
    RunningCopyWindow runningWindow;
    ASSERT_NE(runningWindow.window(), nullptr);
    const double before = oleAutomationDateNow();

    const ChildProcess later = startHelper();

    EXPECT_EQ(later.waitForExit(), std::optional<DWORD>(0));
    const double after = oleAutomationDateNow();
    const auto received = runningWindow.received();
    ASSERT_EQ(received.size(), 1u);
    const ReceivedCopyData& request = received[0];
    EXPECT_EQ(request.dwData, 2u);
    ASSERT_EQ(request.block.size(), 46u);
    EXPECT_EQ(readLittleEndian<std::uint32_t>(request.block, 0), 15u);
    EXPECT_EQ(readLittleEndian<std::int32_t>(request.block, 4), showRequestNumber);
    const double sent = readLittleEndian<double>(request.block, 8);
    const double oneMillisecond = 1.0 / 86'400'000.0;
    EXPECT_GE(sent, before - oneMillisecond);
    EXPECT_LE(sent, after + oneMillisecond);
    EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t*>(request.block.data() + 16), 15), product::showRequestText);
    EXPECT_EQ(request.senderProcessId, later.id());
    EXPECT_EQ(request.senderClass, product::mainWindowClass);
    EXPECT_EQ(request.senderCaption, product::handingOverCaption);

    EXPECT_FALSE(std::filesystem::exists(workflowsDbPath()));
    // The settings store was made all the same, with its folder.
    EXPECT_TRUE(std::filesystem::is_directory(quillmereFolder() / product::settingsStoreName));
    EXPECT_TRUE(recordsOf(processingImage).empty());
}

// --- Start at login ----------------------------------------------------------

struct RunValueAtStart {
    const char* name;
    std::optional<RegistryValue> value;
    StartupChoice shown;
};

void PrintTo(const RunValueAtStart& atStart, std::ostream* out)
{
    *out << atStart.name;
}

class StartAtLogin : public TrayProgramInstances, public testing::WithParamInterface<RunValueAtStart> {};

// The window, hidden at start whatever the Run key holds, shows the Run value
// as it was at the start, whatever its type or data; starting changes nothing
// there. A click on "Automatic" stores this program's command as REG_SZ,
// replacing what was there; one on "Manual" deletes it.
TEST_P(StartAtLogin, TheWindowShowsTheValueAndTheClicksWriteAndDeleteIt)
{
    if (GetParam().value)
        writeRunValue(*GetParam().value);
    createRegistry();
    const ChildProcess running = startHelper();
    const HWND mainWindow = waitForMainWindow(running.id());
    ASSERT_NE(mainWindow, nullptr);
    ASSERT_FALSE(windowVisible(mainWindow)) << "the window shows at start";
    showThroughHandOver(mainWindow);

    EXPECT_TRUE(waitForShownChoice(mainWindow, GetParam().shown))
        << "the window shows " << testing::PrintToString(shownStartupChoice(mainWindow));
    EXPECT_EQ(readRunValue(), GetParam().value);

    clickAt(mainWindow, product::automaticButtonCentre);
    const RegistryValue automatic = automaticStartValue(folder);
    EXPECT_TRUE(waitUntil([&] { return readRunValue() == automatic; }))
        << "the Run key holds " << testing::PrintToString(readRunValue());
    EXPECT_TRUE(waitForShownChoice(mainWindow, StartupChoice::Automatic));

    clickAt(mainWindow, product::manualButtonCentre);
    EXPECT_TRUE(waitUntil([&] { return !readRunValue(); }));
    EXPECT_TRUE(waitForShownChoice(mainWindow, StartupChoice::Manual));
}

INSTANTIATE_TEST_SUITE_P(TrayProgram, StartAtLogin,
    testing::Values(RunValueAtStart{"NoValue", std::nullopt, StartupChoice::Manual},
        RunValueAtStart{"AnotherProgramsCommand", regSz(L"\"C:\\Other Tools\\other.exe\" /tray"),
            StartupChoice::Automatic},
        RunValueAtStart{"ADword", regDword(1), StartupChoice::Automatic},
        RunValueAtStart{"NoDataAtAll", RegistryValue{REG_BINARY, {}}, StartupChoice::Automatic}),
    [](const testing::TestParamInfo<RunValueAtStart>& info) { return std::string(info.param.name); });

// Space or Enter on the focused radio button chooses it as a click does, so
// the Run key always holds what the buttons show.
TEST_F(TrayProgramInstances, AChoiceMadeWithTheKeyboardWritesAndDeletesTheValue)
{
    createRegistry();
    const ChildProcess running = startHelper();
    const HWND mainWindow = waitForMainWindow(running.id());
    ASSERT_NE(mainWindow, nullptr);
    const RegistryValue automatic = automaticStartValue(folder);

    // The click leaves the focus on "Automatic"; another program then takes
    // the value away.
    clickAt(mainWindow, product::automaticButtonCentre);
    ASSERT_TRUE(waitUntil([&] { return readRunValue() == automatic; }));
    deleteRunValue();
    pressKey(mainWindow, VK_SPACE);
    EXPECT_TRUE(waitUntil([&] { return readRunValue() == automatic; }));

    clickAt(mainWindow, product::manualButtonCentre);
    ASSERT_TRUE(waitUntil([&] { return !readRunValue(); }));
    writeRunValue(regDword(1));
    pressKey(mainWindow, VK_RETURN);
    EXPECT_TRUE(waitUntil([&] { return !readRunValue(); }));
}

} // namespace
} // namespace e2e
