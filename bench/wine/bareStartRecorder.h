#pragma once

// The tray program's record of a start with nothing around it: the very
// UPDATE text its store sends (the state written only while the row still
// asks to start), through SQLite's C API alone on a connection of its own,
// each record a commit of its own (autocommit, no transaction around them).

#include "tests/e2e/support/testSqlite.h"

#include <filesystem>
#include <string>

namespace bench {

class BareStartRecorder {
public:
    explicit BareStartRecorder(const std::filesystem::path& registry);

    // Throws std::runtime_error unless it changed the workflow's row, which
    // must still ask to start.
    void recordStarted(const std::wstring& configID);

private:
    // Declared first: it goes last, after the statement prepared on it.
    e2e::sql::Connection connection_;
    e2e::sql::Statement update_;
};

} // namespace bench
