// One limiter per process, whatever the first one has done.

#include "supervisor/instance/jixInstanceControl.h"
#include "supervisor/runtime/Application.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Passes only if building a second limiter on the same application throws EInstanceControl with
// this class name and message; a second limiter that gets built is a failure.
void expectSecondLimiterRefused(Application& application)
{
    try {
        TjixInstanceControl second(application);
        ADD_FAILURE() << "a second limiter was made";
    } catch (const EInstanceControl& e) {
        EXPECT_EQ(e.ClassName(), u"EInstanceControl");
        EXPECT_EQ(e.Message(), u"Only one copy of this component can be dropped on a form!");
    }
}

TEST(TjixInstanceControl, OnlyOneLivesInAProcessWhateverItsState)
{
    Application application;
    {
        TjixInstanceControl first(application);
        expectSecondLimiterRefused(application);
        // Disabled before Loaded, the first limiter stays idle, and a second limiter is still
        // refused.
        first.Enabled = false;
        first.Loaded();
        ASSERT_EQ(first.state(), TjixInstanceControl::State::idle);
        expectSecondLimiterRefused(application);
    }
    {
        TjixInstanceControl again(application);
        again.Loaded();
        ASSERT_EQ(again.state(), TjixInstanceControl::State::firstCopy);
        expectSecondLimiterRefused(application);
        // A refused second limiter must not change the first one's state.
        EXPECT_EQ(again.state(), TjixInstanceControl::State::firstCopy) << "the refusal left the first alone";
    }
    // Once every limiter is destroyed, building a new one succeeds again.
    EXPECT_NO_THROW(TjixInstanceControl{application}) << "the last one has gone";
}

} // namespace
