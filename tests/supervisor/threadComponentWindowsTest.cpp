// The thread component's waits end: after a worker that could not start, and
// at their deadline however many messages keep arriving.
#include "supervisor/runtime/Application.h"
#include "supervisor/runtime/OwnedWindow.h"
#include "supervisor/runtime/ThreadComponent.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <chrono>
#include <system_error>
#include <thread>
#include <utility>

namespace {

using namespace std::chrono_literals;

constexpr unsigned patienceMs = 30'000;

// A window of the test's own on the main thread whose every message posts
// the next one, so a message always waits in the queue, as under a fast
// timer or another program posting without pause. It stops by itself after
// `limit`, so a wait that never looks at its deadline fails the test instead
// of hanging it.
class EndlessMessages {
public:
    explicit EndlessMessages(std::chrono::seconds limit) : stopAt_(std::chrono::steady_clock::now() + limit)
    {
        window_.createHidden(L"PellorinTestEndlessMessages");
        PostMessageW(window_.get(), WM_APP, 0, 0);
    }

    // False once the stream has stopped by itself.
    bool flowing() const noexcept { return flowing_; }

    LRESULT windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message != WM_APP)
            return DefWindowProcW(window, message, wParam, lParam);
        flowing_ = std::chrono::steady_clock::now() < stopAt_;
        if (flowing_)
            PostMessageW(window, WM_APP, 0, 0);
        return 0;
    }

private:
    std::chrono::steady_clock::time_point stopAt_;
    bool flowing_ = true;
    OwnedWindow window_{*this};
};

TEST(ThreadComponent, AWorkerThatCannotStartLeavesNothingToWaitFor)
{
    Application application;
    int bodies = 0;
    int finishes = 0;
    bool refuseNextStart = true;
    ThreadComponent component(
        application, [&](Worker&, void*) { ++bodies; }, [&] { ++finishes; },
        [&](std::function<void()> run) {
            if (std::exchange(refuseNextStart, false))
                throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
            return std::thread(std::move(run));
        });

    EXPECT_THROW(component.Execute(nullptr), std::system_error);

    // Both return at once: there is no worker whose end they could wait for.
    ASSERT_TRUE(component.WaitFor(0));
    component.TerminateWaitFor();
    EXPECT_EQ(finishes, 0);

    // Exclusive refuses only while a worker runs: the next start runs its body.
    component.Execute(nullptr);
    ASSERT_TRUE(component.WaitFor(patienceMs));
    EXPECT_EQ(bodies, 1);
    EXPECT_EQ(finishes, 1);
}

TEST(ThreadComponent, WaitForGivesUpAtItsDeadlineWhileMessagesKeepArriving)
{
    Application application;
    ThreadComponent component(application, [](Worker& self, void*) {
        while (!self.Terminated())
            Sleep(1);
    });
    component.Execute(nullptr);
    EndlessMessages messages(30s);

    EXPECT_FALSE(component.WaitFor(300));
    EXPECT_TRUE(messages.flowing()) << "the wait ended only once the messages had stopped";

    // The worker still runs, and ends when asked.
    component.TerminateWaitFor();
    EXPECT_TRUE(component.WaitFor(0));
}

} // namespace
