/*
 * Keeps calls in a deque under a mutex. post appends a call and wakes the main thread, runAndWait
 * wraps a call in a promise, and runPending pops and runs calls on the draining thread.
 */
#include "CallQueue.h"

#include <exception>
#include <future>
#include <utility>

CallQueue::CallQueue(std::function<bool()> wakeUp) : wakeUp_(std::move(wakeUp)) {}

bool CallQueue::post(Call call)
{
    {
        const std::lock_guard lock(mutex_);
        calls_.push_back(std::move(call));
    }
    return wakeUp_();
}

void CallQueue::runAndWait(const Call& call)
{
    std::promise<void> done;
    std::future<void> outcome = done.get_future();
    // Capturing by reference holds because outcome.get blocks until this wrapper has run.
    post([&call, &done] {
        try {
            call();
            done.set_value();
        } catch (...) {
            done.set_exception(std::current_exception());
        }
    });
    outcome.get();
}

bool CallQueue::runPending()
{
    bool ran = false;
    for (;;) {
        Call next;
        {
            const std::lock_guard lock(mutex_);
            if (calls_.empty())
                return ran;
            // The call is moved out under the lock and run after the lock is released.
            next = std::move(calls_.front());
            calls_.pop_front();
        }
        next();
        ran = true;
    }
}
