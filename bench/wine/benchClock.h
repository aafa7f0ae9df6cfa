#pragma once

// The performance counter: system-wide and monotonic, so a reading taken in
// one process compares with one the stand-in logs in another.

#include <windows.h>

#include <cstdint>

namespace bench {

inline std::int64_t counterNow()
{
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

inline double secondsBetween(std::int64_t from, std::int64_t to)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return double(to - from) / double(frequency.QuadPart);
}

} // namespace bench
