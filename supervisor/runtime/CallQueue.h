#pragma once

#include <deque>
#include <functional>
#include <mutex>

// Calls that other threads hand to the main thread. They wait here, inside
// the process, under a lock; what tells the main thread about them is only a
// wake-up that carries nothing, so no other program can hand it a call.
//
// The main thread runs the waiting calls whenever it drains the queue: on a
// wake-up, and whenever it would otherwise wait. A wake-up that could not be
// delivered therefore loses nothing; the call runs at the next drain.
class CallQueue {
public:
    using Call = std::function<void()>;

    // `wakeUp` tells the main thread that a call waits; false when it could not.
    explicit CallQueue(std::function<bool()> wakeUp);
    CallQueue(const CallQueue&) = delete;
    CallQueue& operator=(const CallQueue&) = delete;

    // Leaves `call` for the main thread without waiting for it. The call waits
    // in the queue whatever the wake-up did; the result is the wake-up's.
    bool post(Call call);
    // Leaves `call` for the main thread and waits, without a time limit, until
    // it has run; an exception it raised is raised again here. Never call it
    // from the thread that drains the queue.
    void runAndWait(const Call& call);

    // Runs the waiting calls, oldest first, one at a time and outside the
    // lock, so a call may drain the queue again beneath itself. True when at
    // least one ran.
    bool runPending();

private:
    std::mutex mutex_;
    std::deque<Call> calls_;
    std::function<bool()> wakeUp_;
};
