#include "Application.h"

#include "EOSError.h"
#include "Form.h"
#include "Messages.h"
#include "UniqueHandle.h"
#include "WindowProcedure.h"
#include "WindowsText.h"
#include "supervisor/errorTexts.h"
#include "workflow_store/utf8Text.h"

#include <new>

namespace {

constexpr wchar_t applicationWindowClass[] = L"QuillmerePellorinApplication";

// A call that a worker hands to the main thread and waits for.
struct SyncCall {
    explicit SyncCall(const std::function<void()>& call) : call(call) {}
    const std::function<void()>& call;
    std::exception_ptr error;
    UniqueHandle done{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
};

Application* currentApplication = nullptr;

std::u16string moduleFileName()
{
    wchar_t path[MAX_PATH + 1] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::u16string name = fromWide(path);
    return name.substr(name.find_last_of(u"\\/") + 1);
}

} // namespace

Application::Application() : mainThread_(GetCurrentThreadId())
{
    currentApplication = this;
    // A real top-level window, never shown: the instance limiter records it
    // and the end-of-session messages reach it (a message-only window would
    // get neither).
    window_ = createHiddenOwnedWindow(applicationWindowClass, this);
}

Application::~Application()
{
    if (window_)
        DestroyWindow(window_);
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
    MSG message;
    if (wait) {
        if (GetMessageW(&message, nullptr, 0, 0) <= 0) {
            terminated_ = true;
            return false;
        }
    } else if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        return false;
    } else if (message.message == WM_QUIT) {
        terminated_ = true;
        return false;
    }
    dispatch(message);
    return true;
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
    MessageBoxW(window_, wide(text), wide(Title), MB_OK | MB_ICONERROR);
}

void Application::Synchronize(const std::function<void()>& call)
{
    if (GetCurrentThreadId() == mainThread_) {
        call();
        return;
    }
    SyncCall sync{call};
    if (!sync.done || !PostMessageW(window_, messages::synchronize, 0, reinterpret_cast<LPARAM>(&sync)))
        RaiseLastOSError();
    WaitForSingleObject(sync.done.get(), INFINITE);
    if (sync.error)
        std::rethrow_exception(sync.error);
}

void Application::Queue(std::function<void()> call)
{
    auto owned = std::make_unique<std::function<void()>>(std::move(call));
    // The window procedure takes the call over only once the post succeeded.
    if (PostMessageW(window_, messages::queuedCall, 0, reinterpret_cast<LPARAM>(owned.get())))
        owned.release();
}

LRESULT Application::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCCREATE:
        // The handle is needed before CreateWindowExW returns it.
        window_ = window;
        break;
    case messages::synchronize: {
        auto* sync = reinterpret_cast<SyncCall*>(lParam);
        try {
            sync->call();
        } catch (...) {
            sync->error = std::current_exception();
        }
        SetEvent(sync->done.get());
        return 0;
    }
    case messages::queuedCall: {
        std::unique_ptr<std::function<void()>> call(reinterpret_cast<std::function<void()>*>(lParam));
        try {
            (*call)();
        } catch (...) {
            HandleException();
        }
        return 0;
    }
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
    case WM_NCDESTROY:
        window_ = nullptr;
        break;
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
