#include "ThreadComponent.h"

#include "Application.h"

#include <windows.h>

#include <algorithm>

struct ThreadComponent::WorkerThread {
    explicit WorkerThread(Application& application) : worker(application) {}
    Worker worker;
    std::thread thread;
};

void Worker::Synchronize(const std::function<void()>& call)
{
    application_.Synchronize(call);
}

ThreadComponent::ThreadComponent(Application& application, Body onExecute, FinishHandler onFinish,
                                 ThreadStarter startThread)
    : application_(application), onExecute_(std::move(onExecute)), onFinish_(std::move(onFinish)),
      startThread_(std::move(startThread))
{
}

ThreadComponent::~ThreadComponent()
{
    TerminateWaitFor();
}

std::thread ThreadComponent::startStdThread(std::function<void()> run)
{
    return std::thread(std::move(run));
}

void ThreadComponent::Execute(void* params)
{
    // Exclusive: no second worker while one still runs.
    if (!workers_.empty())
        return;
    auto& running = *workers_.emplace_back(std::make_unique<WorkerThread>(application_));
    try {
        running.thread = startThread_([this, &running, params] { run(running, params); });
    } catch (...) {
        // No thread, so no end notice will ever take the entry away again.
        workers_.pop_back();
        throw;
    }
}

void ThreadComponent::run(WorkerThread& running, void* params)
{
    try {
        onExecute_(running.worker, params);
    } catch (...) {
        // The main thread shows the box; this worker waits until it is closed.
        const std::exception_ptr failure = std::current_exception();
        try {
            running.worker.Synchronize([&failure] {
                try {
                    std::rethrow_exception(failure);
                } catch (...) {
                    ShowApplicationErrorBox();
                }
            });
        } catch (...) {
        }
    }
    application_.Queue([this, &running] { finished(&running); });
}

void ThreadComponent::finished(WorkerThread* worker)
{
    worker->thread.join();
    workers_.remove_if([worker](const auto& owned) { return owned.get() == worker; });
    if (onFinish_) {
        try {
            onFinish_();
        } catch (...) {
            // The end notification's failures are dropped without a word.
        }
    }
}

void ThreadComponent::TerminateWaitFor()
{
    for (auto& running : workers_)
        running->worker.Terminate();
    // Each worker's end arrives as a call on the main thread; until then the
    // main thread keeps handling messages and the workers' calls.
    while (!workers_.empty())
        application_.HandleMessage(true);
}

bool ThreadComponent::WaitFor(unsigned milliseconds)
{
    const ULONGLONG deadline = GetTickCount64() + milliseconds;
    while (!workers_.empty()) {
        // Looked at on every turn: messages that keep arriving must not
        // postpone the give-up.
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline)
            return false;
        if (!application_.HandleMessage(false))
            application_.WaitForMessageOrCall(static_cast<DWORD>(deadline - now));
    }
    return true;
}
