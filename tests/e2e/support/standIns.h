#pragma once

// The test side of the stand-in (tests/programs/): the environment that
// points a stand-in at its log and sets its lifetime, and the reader of that
// log.

#include "tests/e2e/support/childProcess.h"
#include "tests/e2e/support/waitUntil.h"
#include "tests/programs/standInLog.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <vector>

namespace e2e {

// Environment changes for a program that starts stand-ins (or for a stand-in
// itself): log to `log`; stay up `lifetime` (0: exit once idle), or until
// ended when there is none.
std::vector<EnvironmentChange> standInEnvironment(
    const std::filesystem::path& log, std::optional<std::chrono::milliseconds> lifetime = std::nullopt);

// Every complete record of the log; none when the file does not exist yet.
// Throws std::invalid_argument when a line is not a record.
std::vector<standin::Record> readStandInLog(const std::filesystem::path& log);

// Waits until the log holds at least `count` records and returns them all
// (fewer when the deadline passed first).
std::vector<standin::Record> waitForStandInRecords(
    const std::filesystem::path& log, size_t count, std::chrono::milliseconds timeout = patience);

} // namespace e2e
