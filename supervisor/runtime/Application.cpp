#include "Application.h"

#include "EOSError.h"
#include "Form.h"
#include "Messages.h"
#include "ProgramPath.h"
#include "WindowsText.h"
#include "errorTexts.h"
#include "workflow_store/utf8Text.h"

#include <new>

namespace {

constexpr wchar_t applicationWindowClass[] = L"QuillmerePellorinApplication";

Application* currentApplication = nullptr;

// The program's file name without its folder.
std::u16string moduleFileName()
{
    const std::u16string path = programPath();
    return path.substr(path.find_last_of(u"\\/") + 1);
}

} // namespace

Application::Application() : mainThread_(GetCurrentThreadId())
{
    if (!callWaiting_)
        RaiseLastOSError();
    // The instance limiter records this window, and the end-of-session
    // messages reach it.
    window_.createHidden(applicationWindowClass);
    currentApplication = this;
}

Application::~Application()
{
    window_.destroy();
    currentApplication = nullptr;
}

Application* Application::Current() noexcept
{
    return currentApplication;
}

void Application::Initialize() {}

void Application::createForm(Form& form)
{
    form.Loaded();
    try {
        form.FormCreate();
    } catch (...) {
        HandleException();
    }
    form.createHandle();
    if (!mainForm_)
        mainForm_ = &form;
}

void Application::Run()
{
    if (ShowMainForm && mainForm_)
        mainForm_->setVisible(true);
    while (!terminated_)
        HandleMessage(true);
}

void Application::Terminate()
{
    PostQuitMessage(0);
}

void Application::ProcessMessages()
{
    while (HandleMessage(false)) {
    }
}

bool Application::HandleMessage(bool wait)
{
    for (;;) {
        MSG message;
        if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                terminated_ = true;
                return false;
            }
            dispatch(message);
            return true;
        }
        if (calls_.runPending())
            return true;
        if (!wait)
            return false;
        WaitForMessageOrCall(INFINITE);
    }
}

void Application::WaitForMessageOrCall(DWORD milliseconds)
{
    const HANDLE callWaiting = callWaiting_.get();
    MsgWaitForMultipleObjectsEx(1, &callWaiting, milliseconds, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}

void Application::dispatch(MSG& message)
{
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

void Application::HandleException() noexcept
{
    ShowException(describeCurrentException().message);
}

void Application::ShowException(const std::u16string& message) noexcept
{
    const std::u16string text = applicationErrorBoxText(message);
    MessageBoxW(window_.get(), wide(text), wide(Title), MB_OK | MB_ICONERROR);
}

void Application::Synchronize(const std::function<void()>& call)
{
    if (GetCurrentThreadId() == mainThread_) {
        call();
        return;
    }
    calls_.runAndWait(call);
}

void Application::Queue(std::function<void()> call)
{
    calls_.post([this, call = std::move(call)] {
        try {
            call();
        } catch (...) {
            HandleException();
        }
    });
}

bool Application::wakeUp() noexcept
{
    SetEvent(callWaiting_.get());
    // Within a modal loop (a message box) only a message gets through.
    const HWND window = window_.get();
    return window && PostMessageW(window, messages::wakeUp, 0, 0);
}

LRESULT Application::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case messages::wakeUp:
        // Whoever posted it, it only makes the main thread look at the queue.
        calls_.runPending();
        return 0;
    case WM_CLOSE:
        // A polite close (taskkill without /F, a task manager) goes to every
        // top-level window; this one lives as long as the program.
        return 0;
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_ENDSESSION:
        // The session ends: Windows may end the process as soon as this
        // returns, so end it here, waiting for no thread and freeing nothing.
        // Every statement of the store has committed by now.
        if (wParam)
            ExitProcess(0);
        // The end was cancelled: the program ends all the same, in order, once
        // whatever runs beneath this message has returned to the loop.
        Terminate();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

ExceptionDescription describeCurrentException() noexcept
{
    try {
        throw;
    } catch (const Exception& e) {
        return {e.ClassName(), e.Message(), e.Address()};
    } catch (const std::bad_alloc&) {
        return {u"EOutOfMemory", u"Out of memory", nullptr};
    } catch (const std::exception& e) {
        return {u"Exception", fromUtf8(e.what()), nullptr};
    } catch (...) {
        return {u"Exception", u"Unknown exception", nullptr};
    }
}

void ShowApplicationErrorBox() noexcept
{
    const ExceptionDescription failure = describeCurrentException();
    const auto moduleStart = reinterpret_cast<std::uintptr_t>(GetModuleHandleW(nullptr));
    const auto address = reinterpret_cast<std::uintptr_t>(failure.address);
    const std::uintptr_t offset = address >= moduleStart ? address - moduleStart : 0;
    const std::u16string text =
        exceptionBoxText(failure.className, moduleFileName(), offset, failure.message);
    MessageBoxW(nullptr, wide(text), L"Application Error", MB_OK | MB_ICONERROR | MB_TASKMODAL);
}
