#pragma once

// Connections of the tests' and benchmarks' own to workflows.db, as the
// product's other programs hold them: SQLite's C API directly (apart from the
// product's store), a busy timeout so the tray program's short locks are
// waited for, owned statements, and failures as std::runtime_error.

#include "tests/support/sqliteOwners.h"

#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace e2e::sql {

using testsql::Connection;
using testsql::Statement;

// Opens the file with SQLite's open flags; waits up to 10 s on other
// programs' locks from then on.
Connection open(const std::filesystem::path& file, int flags);

[[noreturn]] void fail(sqlite3* connection, const std::string& what);
Statement prepare(sqlite3* connection, const char* sql);
void bindText(sqlite3_stmt* statement, int index, std::wstring_view text);
// Steps a statement that yields no row.
void stepToEnd(sqlite3* connection, sqlite3_stmt* statement, const char* what);
// Runs a statement without parameters that yields no row.
void run(sqlite3* connection, const char* sql);
int rowsInState(sqlite3* connection, std::wstring_view state);

} // namespace e2e::sql
