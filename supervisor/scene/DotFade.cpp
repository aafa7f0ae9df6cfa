/*
 * A linear opacity fade, timed by the caller's clock.
 */
#include "DotFade.h"

#include <cmath>

void DotFade::fadeTo(bool shown, double now) noexcept
{
    from_ = opacityAt(now);
    to_ = shown ? 1 : 0;
    start_ = now;
    // From opacity 0.4 to 1 takes 0.1 × 0.6 = 0.06 seconds.
    duration_ = fullFadeSeconds * std::fabs(to_ - from_);
}

double DotFade::opacityAt(double now) const noexcept
{
    // Tested first, so a zero duration never reaches the division below.
    if (now >= start_ + duration_)
        return to_;
    if (now <= start_)
        return from_;
    return from_ + (to_ - from_) * (now - start_) / duration_;
}
