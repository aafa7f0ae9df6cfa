// Holds the stand-ins' log mutex for a test.
#include "tests/e2e/support/standInGate.h"

#include "tests/e2e/support/waitUntil.h"
#include "tests/programs/standInLog.h"

#include <windows.h>

#include <stdexcept>

namespace e2e {

StandInGate::StandInGate() : mutex_(CreateMutexW(nullptr, FALSE, standin::logMutexName))
{
    if (!mutex_ || !take())
        throw std::runtime_error("the stand-ins' log mutex cannot be taken");
    shut_ = true;
}

StandInGate::~StandInGate()
{
    open();
}

bool StandInGate::letOneThrough(const std::function<bool()>& passed)
{
    return waitUntil([&] {
        ReleaseMutex(mutex_.get());
        shut_ = take();
        return shut_ && passed();
    });
}

void StandInGate::open() noexcept
{
    if (shut_)
        ReleaseMutex(mutex_.get());
    shut_ = false;
}

bool StandInGate::take() noexcept
{
    // A stand-in ended while it held the mutex leaves it abandoned: ours all the same.
    const DWORD waited = WaitForSingleObject(mutex_.get(), DWORD(patience.count()));
    return waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
}

} // namespace e2e
