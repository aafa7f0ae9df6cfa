#pragma once

#include "check/workflowCheck.h"
#include "instance/jixInstanceControl.h"
#include "runtime/Form.h"
#include "runtime/ProcessLauncher.h"
#include "runtime/ThreadComponent.h"
#include "runtime/TrayIcon.h"
#include "scene/MainScene.h"

#include <windows.h>

#include <memory>
#include <string>

class TapplicationSettings;
class TworkflowDBClient;

// The tray program's one window. Hidden at start, it lives behind its tray
// icon; its creation starts the supervisor, its polling thread keeps the
// workflows running, and its on/off button shuts the product down.
class TpellorinHelperController : public Form {
public:
    explicit TpellorinHelperController(Application& application);
    ~TpellorinHelperController() override;

    // The components, in the order the window creates them.
    MainScene vgScene1;
    TrayIcon TrayIcon1;
    // The checks and the shutdown: the processing program starts hidden.
    ProcessLauncher JvCreateProcess1{ProcessLauncher::Window::Hidden};
    ThreadComponent JvThread1;
    // The tray click: the main application places its own window. A main
    // application that never becomes ready must not hold the checks for long.
    ProcessLauncher JvCreateProcessShowWorkflows{ProcessLauncher::Window::Default, 10'000};
    TjixInstanceControl jixInstanceControl1;
    ThreadComponent JvThreadShutDown;

private:
    std::unique_ptr<TapplicationSettings> pellorinSettings;

public:
    std::unique_ptr<TworkflowDBClient> workflowDBClient;
    std::unique_ptr<StringList> actionListStart;
    std::unique_ptr<StringList> actionListStop;
    std::unique_ptr<StringList> actionListWipe;
    bool pellorinRunning = false;
    std::u16string quillmerePellorinProcessCMD;

    // One check: the lists filled afresh, then stops, removals and starts.
    void DOcheckWorkflows();
    void updateActions();
    void stopWorkflows();
    void wipeWorkflows();
    void startWorkflows();

    void onoff();

    void SendRecord();
    void SendData(COPYDATASTRUCT copyDataStruct);

    void setRadioButtons();
    void enableAutomaticStartup();
    void disableAutomaticStartup();

protected:
    void Loaded() override;
    void FormCreate() override;
    bool FormCloseQuery() override;
    std::optional<LRESULT> handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void FormDestroy();
    void TrayIcon1Click();
    void BitmapStateButton2Click();
    void RadioButton1Click();
    void RadioButton2Click();
    void JvThread1Execute(Worker& sender, void* params);
    void JvThreadShutDownExecute(Worker& sender, void* params);
    void JvThreadShutDownFinish();
    void WMCopyData(const COPYDATASTRUCT* copyDataStruct);
    void WMEndSession();
    void HandleCopyDataRecord(const COPYDATASTRUCT* copyDataStruct);

    WalkContext walkContext();
    // A check or the start-up's pass runs beneath these; a switch-off asked
    // for meanwhile waits until they have returned.
    void runWalks(void (TpellorinHelperController::*walks)());
    void walksEnded();
    void startupPass();

    bool walking_ = false;
    bool onoffDeferred_ = false;
};
