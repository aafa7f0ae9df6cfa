#pragma once

// The opacity of a radio button's dot while it fades in or out. It is a pure
// function of the time it is asked about: the scene passes the time in, so
// the fade can be checked at any instant without waiting for it.
//
// A full fade, from transparent to opaque or back, takes 0.1 seconds. A fade
// that turns round half-way starts from where the dot is, and takes the time
// that part of the way needs, so the dot never jumps.
class DotFade {
public:
    static constexpr double fullFadeSeconds = 0.1;

    // Settled: fully shown or fully hidden, with no fade under way.
    explicit DotFade(bool shown) noexcept : from_(shown ? 1 : 0), to_(from_) {}

    void fadeTo(bool shown, double now) noexcept;
    // 0 (transparent) to 1 (opaque).
    double opacityAt(double now) const noexcept;
    bool runningAt(double now) const noexcept { return now < start_ + duration_; }

private:
    double from_;
    double to_;
    double start_ = 0;
    double duration_ = 0;
};
