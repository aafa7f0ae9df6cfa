#pragma once

// Results go to standard output as "figure <name> <value>" lines, which
// bench/run.sh gathers into its table; progress goes to standard error.

#include <cstdio>
#include <string>

namespace bench {

inline void printFigure(const char* name, double value)
{
    std::printf("figure %s %.6g\n", name, value);
    std::fflush(stdout);
}

inline void progress(const std::string& line)
{
    std::fprintf(stderr, "%s\n", line.c_str());
}

} // namespace bench
