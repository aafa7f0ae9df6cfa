#pragma once

// The three queries that a check with nothing to do runs, through SQLite's C
// API alone and with nothing around them: the work that the bare baselines
// of the idle load repeat. Each round reads every listed identifier, as a
// check refills its action lists.

#include "tests/support/sqliteOwners.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace bench {

class BareQueries {
public:
    // nullopt when SQLite cannot open the file.
    static std::optional<BareQueries> open(const wchar_t* file);

    void runOnce();

private:
    explicit BareQueries(testsql::Connection connection) : connection_(std::move(connection)) {}

    testsql::Connection connection_;
    std::vector<std::u16string> identifiers_;
};

} // namespace bench
