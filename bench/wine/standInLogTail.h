#pragma once

// Reads the stand-in's log as it grows, one new stretch at a time, so that
// waiting for the thousandth record does not parse the first 999 again.

#include "tests/programs/standInLog.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace bench {

class StandInLogTail {
public:
    explicit StandInLogTail(std::filesystem::path log) : log_(std::move(log)) {}

    // The records completed since the last call (none while the file is missing).
    std::vector<standin::Record> readNew();

private:
    std::filesystem::path log_;
    std::uint64_t offset_ = 0;
    std::string partialLine_;
};

} // namespace bench
