#pragma once

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <thread>

class Application;

// A worker started by a ThreadComponent. Its body reads Terminated() and hands
// work to the main thread with Synchronize().
class Worker {
public:
    explicit Worker(Application& application) : application_(application) {}
    bool Terminated() const noexcept { return terminated_.load(); }
    void Terminate() noexcept { terminated_.store(true); }
    // Runs `call` on the main thread and waits for it; its exception is
    // raised again here.
    void Synchronize(const std::function<void()>& call);

private:
    Application& application_;
    std::atomic<bool> terminated_{false};
};

// Runs a body on worker threads of its own:
// - Execute starts a worker at once, unless one still runs (exclusive);
// - an exception that leaves the body is shown in the "Application Error"
//   box by the main thread, while the worker waits for the box to close;
// - once the body has returned, OnFinish runs on the main thread and the
//   worker is joined and released there;
// - TerminateWaitFor asks every worker to stop and keeps the main thread
//   handling messages and synchronised calls until none is left.
// A worker is listed only while its thread runs, so a start that fails leaves
// nothing for the waits to wait for.
class ThreadComponent {
public:
    using Body = std::function<void(Worker& sender, void* params)>;
    using FinishHandler = std::function<void()>;
    // Starts a thread that runs `run`; raises std::system_error when the
    // system refuses one (a handle or memory quota).
    using ThreadStarter = std::function<std::thread(std::function<void()> run)>;

    ThreadComponent(Application& application, Body onExecute, FinishHandler onFinish = {},
                    ThreadStarter startThread = startStdThread);
    // Asks a running worker to stop and waits for it like TerminateWaitFor.
    ~ThreadComponent();
    ThreadComponent(const ThreadComponent&) = delete;
    ThreadComponent& operator=(const ThreadComponent&) = delete;

    // Starts a worker; an exception from the thread's start reaches the caller
    // and leaves the component as it was.
    void Execute(void* params);
    void TerminateWaitFor();
    // Waits like TerminateWaitFor without asking the workers to stop, for at
    // most `milliseconds`, however many messages keep arriving; true when no
    // worker is left.
    bool WaitFor(unsigned milliseconds);

private:
    struct WorkerThread;
    static std::thread startStdThread(std::function<void()> run);
    void run(WorkerThread& running, void* params);
    void finished(WorkerThread* worker);

    Application& application_;
    Body onExecute_;
    FinishHandler onFinish_;
    ThreadStarter startThread_;
    std::list<std::unique_ptr<WorkerThread>> workers_;
};
