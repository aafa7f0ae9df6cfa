#pragma once

// Every test run gets the short form of the robustness tests; the long form,
// which gives rare interleavings a real chance to show, runs when the
// environment holds PELLORIN_ROBUSTNESS_LONG=1 (Wine hands the variable on to
// the Windows test programs).

#include <cstdlib>
#include <string_view>

namespace robustness {

inline bool longRun()
{
    const char* value = std::getenv("PELLORIN_ROBUSTNESS_LONG");
    return value != nullptr && std::string_view(value) == "1";
}

template <typename T>
T shortOrLong(T shortValue, T longValue)
{
    return longRun() ? longValue : shortValue;
}

} // namespace robustness
