#include "pellorinHelperControllerU.h"

#include "autostart/automaticStart.h"
#include "check/shutdown.h"
#include "instance/handOver.h"
#include "instance/oleAutomationDate.h"
#include "resources/ResourceIds.h"
#include "runtime/Application.h"
#include "runtime/ProgramPath.h"
#include "runtime/WindowsText.h"
#include "scene/Dpi.h"
#include "workflow_store/appFolders.h"
#include "workflow_store/applicationSettings.h"
#include "workflow_store/workflowDBClientU.h"

#include <utility>

namespace {

constexpr char16_t windowClassName[] = u"TpellorinHelperController";
constexpr char16_t runningCaption[] = u"Quillmere Pellorin";
// Without the blank, so the search for a running copy never finds this window.
constexpr char16_t startingCaption[] = u"QuillmerePellorin";

// The program's own icon at the notification area's size, so it stays sharp.
HICON applicationIcon()
{
    const HANDLE icon = LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(PELLORIN_APPLICATION_ICON),
                                   IMAGE_ICON, GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON),
                                   LR_SHARED);
    return icon ? static_cast<HICON>(icon) : LoadIconW(nullptr, IDI_APPLICATION);
}

} // namespace

TpellorinHelperController::TpellorinHelperController(Application& application)
    : Form(application, {windowClassName, runningCaption, MainScene::clientSizeAt(systemDpi()).cx,
                         MainScene::clientSizeAt(systemDpi()).cy}),
      TrayIcon1(u"Quillmere Pellorin is Running", applicationIcon()),
      JvThread1(application, [this](Worker& sender, void* params) { JvThread1Execute(sender, params); }),
      jixInstanceControl1(application),
      JvThreadShutDown(
          application, [this](Worker& sender, void* params) { JvThreadShutDownExecute(sender, params); },
          [this] { JvThreadShutDownFinish(); })
{
    TrayIcon1.OnClick = [this] { TrayIcon1Click(); };
    vgScene1.BitmapStateButton2.OnClick = [this] { BitmapStateButton2Click(); };
    vgScene1.RadioButton1.OnClick = [this] { RadioButton1Click(); };
    vgScene1.RadioButton2.OnClick = [this] { RadioButton2Click(); };
}

TpellorinHelperController::~TpellorinHelperController()
{
    // The polling thread ends before the lists and the store go: a check it
    // handed over still runs meanwhile.
    JvThread1.TerminateWaitFor();
    // The stops the shutdown thread began are carried out and recorded; one
    // that hangs must not keep the program, whose parts it still uses, alive.
    if (!JvThreadShutDown.WaitFor(10'000)) {
        TrayIcon1.Remove();
        ExitProcess(0);
    }
    try {
        FormDestroy();
    } catch (...) {
        application.HandleException();
    }
}

void TpellorinHelperController::Loaded()
{
    jixInstanceControl1.Loaded();
}

void TpellorinHelperController::FormCreate()
{
    pellorinSettings = std::make_unique<TapplicationSettings>(u"Pellorin", true);
    setCaption(startingCaption);
    if (FindWindowW(wide(windowClassName), wide(runningCaption))) {
        SendRecord();
        application.Terminate();
        return;
    }
    // A copy the instance limiter refused never runs next to the first one,
    // even while the first one's window cannot be found (it is shutting down).
    if (jixInstanceControl1.Refused())
        return;
    setCaption(runningCaption);
    pellorinRunning = true;
    quillmerePellorinProcessCMD = quoteIfContainsSpace(programFolder() + u"quillmerePellorinProcess.exe");
    actionListStart = std::make_unique<StringList>();
    actionListStop = std::make_unique<StringList>();
    actionListWipe = std::make_unique<StringList>();
    workflowDBClient = std::make_unique<TworkflowDBClient>();
    workflowDBClient->startupAllActiveWorkflows();
    setRadioButtons();
    runWalks(&TpellorinHelperController::startupPass);
    JvThread1.Execute(this);
}

void TpellorinHelperController::FormDestroy()
{
    actionListStart.reset();
    actionListStop.reset();
    actionListWipe.reset();
    workflowDBClient.reset();
    pellorinSettings.reset();
}

void TpellorinHelperController::TrayIcon1Click()
{
    JvCreateProcessShowWorkflows.CommandLine = quoteIfContainsSpace(programFolder() + u"QuillmerePellorin.exe");
    JvCreateProcessShowWorkflows.Run();
}

// --- The check -------------------------------------------------------------

WalkContext TpellorinHelperController::walkContext()
{
    return {*workflowDBClient, JvCreateProcess1, quillmerePellorinProcessCMD,
            [this] { application.ProcessMessages(); }};
}

void TpellorinHelperController::runWalks(void (TpellorinHelperController::*walks)())
{
    walking_ = true;
    struct Finally {
        TpellorinHelperController& window;
        ~Finally() { window.walksEnded(); }
    } finally{*this};
    (this->*walks)();
}

void TpellorinHelperController::walksEnded()
{
    walking_ = false;
    // A switch-off asked for meanwhile runs once the check has returned: the
    // polling thread no longer waits for it then.
    if (onoffDeferred_)
        application.Queue([this] {
            if (std::exchange(onoffDeferred_, false))
                onoff();
        });
}

void TpellorinHelperController::startupPass()
{
    updateActions();
    startWorkflows();
}

void TpellorinHelperController::DOcheckWorkflows()
{
    ::checkWorkflows(*actionListStart, *actionListStop, *actionListWipe, walkContext());
}

void TpellorinHelperController::updateActions()
{
    ::updateActions(*workflowDBClient, *actionListStart, *actionListStop, *actionListWipe);
}

void TpellorinHelperController::stopWorkflows()
{
    ::stopWorkflows(*actionListStop, walkContext());
}

void TpellorinHelperController::wipeWorkflows()
{
    ::wipeWorkflows(*actionListWipe, walkContext());
}

void TpellorinHelperController::startWorkflows()
{
    ::startWorkflows(*actionListStart, walkContext());
}

void TpellorinHelperController::JvThread1Execute(Worker& sender, void*)
{
    while (!sender.Terminated()) {
        sender.Synchronize([this] { runWalks(&TpellorinHelperController::DOcheckWorkflows); });
        Sleep(100);
    }
}

// --- Switching off ---------------------------------------------------------

void TpellorinHelperController::BitmapStateButton2Click()
{
    pellorinRunning = !pellorinRunning;
    onoff();
}

void TpellorinHelperController::onoff()
{
    if (pellorinRunning)
        return;
    // Inside a walk the polling thread waits for the check beneath us, so
    // waiting for it here would never end: switch off once the check is back.
    if (walking_) {
        onoffDeferred_ = true;
        return;
    }
    OwnedWindow::showHourglass();
    setCaption(u"Shutting Down...");
    application.ProcessMessages();
    JvThread1.TerminateWaitFor();
    vgScene1.BitmapStateButton2.setEnabled(false);
    application.ProcessMessages();
    JvThreadShutDown.Execute(this);
}

void TpellorinHelperController::JvThreadShutDownExecute(Worker&, void*)
{
    shutDownProduct(workflowDBClient.get(), JvCreateProcess1, quillmerePellorinProcessCMD);
}

void TpellorinHelperController::JvThreadShutDownFinish()
{
    Close();
}

bool TpellorinHelperController::FormCloseQuery()
{
    if (vgScene1.BitmapStateButton2.IsPressed())
        return true;
    setVisible(false);
    return false;
}

void TpellorinHelperController::WMEndSession()
{
    Close();
}

// --- Hand-over to the running copy -----------------------------------------

void TpellorinHelperController::SendRecord()
{
    const TMessageRecord record{std::u16string(showRequestText), showRequestNumber, currentOleAutomationDate()};
    std::vector<std::uint8_t> block = encodeMessageRecord(record);
    COPYDATASTRUCT copyDataStruct{};
    copyDataStruct.dwData = handOverDataTag;
    copyDataStruct.cbData = static_cast<DWORD>(block.size());
    copyDataStruct.lpData = block.data();
    SendData(copyDataStruct);
}

void TpellorinHelperController::SendData(COPYDATASTRUCT copyDataStruct)
{
    const HWND running = FindWindowW(wide(windowClassName), wide(runningCaption));
    if (!running)
        return;
    // The request names the sender's own main window. It is sent from the
    // creation handler, before the window's handle is due, so it is made now.
    SendMessageW(running, WM_COPYDATA, reinterpret_cast<WPARAM>(HandleNeeded()),
                 reinterpret_cast<LPARAM>(&copyDataStruct));
}

void TpellorinHelperController::WMCopyData(const COPYDATASTRUCT* copyDataStruct)
{
    HandleCopyDataRecord(copyDataStruct);
}

void TpellorinHelperController::HandleCopyDataRecord(const COPYDATASTRUCT* copyDataStruct)
{
    if (!copyDataStruct)
        return;
    const auto record = decodeMessageRecord(copyDataStruct->lpData, copyDataStruct->cbData);
    if (record && isShowRequest(*record))
        setVisible(true);
}

// --- Automatic start at login ----------------------------------------------

void TpellorinHelperController::setRadioButtons()
{
    if (automaticStartupEnabled())
        vgScene1.RadioButton2.setIsChecked(true);
    else
        vgScene1.RadioButton1.setIsChecked(true);
}

void TpellorinHelperController::enableAutomaticStartup()
{
    writeAutomaticStartup(programFolder());
}

void TpellorinHelperController::disableAutomaticStartup()
{
    deleteAutomaticStartup();
}

void TpellorinHelperController::RadioButton1Click()
{
    disableAutomaticStartup();
}

void TpellorinHelperController::RadioButton2Click()
{
    enableAutomaticStartup();
}

// --- Messages --------------------------------------------------------------

std::optional<LRESULT> TpellorinHelperController::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        vgScene1.attach(Handle());
        return 0;
    case WM_COPYDATA:
        WMCopyData(reinterpret_cast<const COPYDATASTRUCT*>(lParam));
        return 0;
    case WM_ENDSESSION:
        WMEndSession();
        return 0;
    }
    return vgScene1.handleMessage(Handle(), message, wParam, lParam);
}
