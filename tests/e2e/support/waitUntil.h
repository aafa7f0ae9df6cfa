#pragma once

// Waiting on a condition with a deadline, never for a fixed time.

#include <chrono>
#include <functional>

namespace e2e {

// What the end-to-end tests allow a condition under Wine: generous, because a
// cold Wine start can take seconds; a passing test never waits this long.
inline constexpr std::chrono::milliseconds patience{30'000};

// Asks `condition` every `interval` until it holds (true) or `timeout` has
// passed (false, after one last ask at the deadline).
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = patience,
    std::chrono::milliseconds interval = std::chrono::milliseconds(10));

} // namespace e2e
