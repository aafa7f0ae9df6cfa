#pragma once

// Holds every stand-in back at its start. A stand-in writes its record under
// a mutex that all stand-ins share, before it makes its window; while a test
// owns that mutex, a stand-in just started is not ready for input, so the
// program that started it, waiting for exactly that, stays where it started
// it. The gate is shut from its making until it is opened or goes.

#include "supervisor/runtime/UniqueHandle.h"

#include <functional>

namespace e2e {

class StandInGate {
public:
    // Throws std::runtime_error when the mutex cannot be taken.
    StandInGate();
    ~StandInGate();
    StandInGate(const StandInGate&) = delete;
    StandInGate& operator=(const StandInGate&) = delete;

    // Lets the one stand-in on its way through, then holds the next one;
    // false when `passed` has not come true by the deadline.
    //
    // Whether that stand-in waits yet cannot be seen, so the gate opens for
    // an instant, again and again, until `passed` shows it has gone through:
    // the mutex goes to a waiter the moment it is released, and the test,
    // asking after it, gets it back only once the stand-in has written.
    bool letOneThrough(const std::function<bool()>& passed);

    // Lets every stand-in through from now on.
    void open() noexcept;

private:
    bool take() noexcept;

    UniqueHandle mutex_;
    bool shut_ = false;
};

} // namespace e2e
