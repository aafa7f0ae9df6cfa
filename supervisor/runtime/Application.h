#pragma once

#include "CallQueue.h"
#include "OwnedWindow.h"
#include "UniqueHandle.h"
#include "common/Exception.h"

#include <windows.h>

#include <exception>
#include <functional>
#include <memory>
#include <string>

class Form;

// The program's application object: its hidden application window, the
// message loop, the main window and the application's error message box.
// One exists per program, made first in the program's entry.
class Application {
public:
    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    void Initialize();

    // The main window, rather than the application window, carries the
    // task-bar button while it is shown.
    bool MainFormOnTaskBar = false;
    // Whether Run shows the main window when the loop starts.
    bool ShowMainForm = true;
    std::u16string Title;

    // Creates the main window: its components in their order, their loaded
    // notifications, then OnCreate, then the window's handle (hidden). An
    // exception from OnCreate is shown and creation goes on; one from a loaded
    // notification is shown in the "Application Error" box and ends the
    // program with exit code 1.
    template <class TForm>
    void CreateForm(std::unique_ptr<TForm>& reference);

    // The message loop, until a quit request arrives.
    void Run();
    // Posts a quit request; the loop ends when it takes it.
    void Terminate();
    bool Terminated() const noexcept { return terminated_; }
    // Handles every pending message and runs the calls other threads left,
    // then returns; never waits for either.
    void ProcessMessages();
    // Handles one message or, when none waits, runs the calls other threads
    // left; with `wait`, waits for either first. False when there was nothing
    // to do (or a quit request was put aside, see Terminated).
    bool HandleMessage(bool wait);
    // Sleeps until a message or a call from another thread arrives, or for at
    // most `milliseconds`.
    void WaitForMessageOrCall(DWORD milliseconds);

    // The program's one application object, for window procedures that must
    // report an exception in the application's error box.
    static Application* Current() noexcept;

    HWND Handle() const noexcept { return window_.get(); }
    Form* MainForm() const noexcept { return mainForm_; }

    // The application's error message box for the exception being handled
    // (call inside a catch block): its message, the title, error icon, OK.
    void HandleException() noexcept;
    void ShowException(const std::u16string& message) noexcept;

    // Runs `call` on the main thread and waits for it without a time limit;
    // an exception it raises is raised again here. Called from the main
    // thread, it just runs `call`.
    void Synchronize(const std::function<void()>& call);
    // Hands `call` to the main thread without waiting; the main thread runs it
    // at its next turn, and shows an exception it raises.
    void Queue(std::function<void()> call);

private:
    void createForm(Form& form);
    friend class OwnedWindow;
    LRESULT windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void dispatch(MSG& message);
    bool wakeUp() noexcept;

    // Set whenever a call is left, so every wait of the main thread ends for
    // it even when the wake-up message could not be posted.
    UniqueHandle callWaiting_{CreateEventW(nullptr, FALSE, FALSE, nullptr)};
    CallQueue calls_{[this] { return wakeUp(); }};
    OwnedWindow window_{*this};
    Form* mainForm_ = nullptr;
    bool terminated_ = false;
    DWORD mainThread_;
};

template <class TForm>
void Application::CreateForm(std::unique_ptr<TForm>& reference)
{
    reference = std::make_unique<TForm>(*this);
    createForm(*reference);
}

// The standard exception message box, titled "Application Error", for the
// exception being handled (call inside a catch block).
void ShowApplicationErrorBox() noexcept;

// The class name, message and raise address of the exception being handled,
// whatever its type (call inside a catch block).
struct ExceptionDescription {
    std::u16string className;
    std::u16string message;
    const void* address = nullptr;
};
ExceptionDescription describeCurrentException() noexcept;
