// The queue of calls that other threads hand to the main thread: a call
// waits in it until the main thread drains it, whether or not the wake-up
// reached the main thread.
#include "supervisor/runtime/CallQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Drains the queue on this thread until `done` holds or the deadline passes.
template <class Condition>
bool drainUntil(CallQueue& queue, Condition done, std::chrono::seconds timeout = 30s)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        if (!queue.runPending())
            std::this_thread::sleep_for(1ms);
    }
    return true;
}

TEST(CallQueue, ACallWhoseWakeUpFailedRunsAtTheNextDrain)
{
    CallQueue queue([] { return false; });
    std::vector<std::string> ran;

    EXPECT_FALSE(queue.post([&] { ran.push_back("first"); }));
    EXPECT_FALSE(queue.post([&] { ran.push_back("second"); }));
    EXPECT_TRUE(ran.empty());

    EXPECT_TRUE(queue.runPending());
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    // Drained: a wake-up with an empty queue does nothing.
    EXPECT_FALSE(queue.runPending());
}

TEST(CallQueue, AWaitingCallerReturnsOnceTheMainThreadDrainsEvenWithoutAWakeUp)
{
    std::atomic<int> wakeUps{0};
    CallQueue queue([&] {
        ++wakeUps;
        return false;
    });
    const std::thread::id drainingThread = std::this_thread::get_id();
    std::thread::id ranOn;
    std::atomic<bool> returned{false};

    std::thread worker([&] {
        queue.runAndWait([&] { ranOn = std::this_thread::get_id(); });
        returned = true;
    });
    EXPECT_TRUE(drainUntil(queue, [&] { return returned.load(); }));
    worker.join();

    EXPECT_EQ(wakeUps.load(), 1);
    EXPECT_EQ(ranOn, drainingThread);
}

TEST(CallQueue, TheCallsOwnExceptionReachesTheWaitingCaller)
{
    CallQueue queue([] { return true; });
    std::atomic<bool> returned{false};
    std::string caught;

    std::thread worker([&] {
        try {
            queue.runAndWait([] { throw std::runtime_error("the check failed"); });
        } catch (const std::runtime_error& error) {
            caught = error.what();
        }
        returned = true;
    });
    EXPECT_TRUE(drainUntil(queue, [&] { return returned.load(); }));
    worker.join();

    EXPECT_EQ(caught, "the check failed");
}

TEST(CallQueue, ACallThatDrainsBeneathItselfRunsTheLaterCallsOnce)
{
    CallQueue queue([] { return true; });
    std::vector<std::string> ran;
    queue.post([&] {
        ran.push_back("outer");
        // As a check lets the main thread handle what waits before each start.
        queue.runPending();
    });
    queue.post([&] { ran.push_back("inner"); });

    queue.runPending();
    EXPECT_EQ(ran, (std::vector<std::string>{"outer", "inner"}));
}

} // namespace
