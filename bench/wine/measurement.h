#pragma once

// The frame of a measuring program: one optional count on its command line
// (requests, starts or seconds) with its default, the measurement, and any
// failure told on standard error with exit code 1, which stops bench/run.sh.

#include "bench/wine/figures.h"

#include <exception>
#include <functional>
#include <stdexcept>
#include <string>

namespace bench {

inline int runMeasurement(const char* program, int argc, wchar_t** argv, int defaultCount,
                          const std::function<void(int)>& measure)
{
    try {
        const int count = argc > 1 ? std::stoi(argv[1]) : defaultCount;
        if (count < 1)
            throw std::invalid_argument("the count must be at least 1");
        measure(count);
        return 0;
    } catch (const std::exception& error) {
        progress(std::string(program) + ": " + error.what());
        return 1;
    }
}

} // namespace bench
