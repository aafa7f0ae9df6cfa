#pragma once

// Owners of SQLite's C API handles for the connections that tests, fuzz
// targets and benchmarks open themselves, apart from the product's store.

#include <sqlite3.h>

#include <memory>

namespace testsql {

struct CloseConnection {
    void operator()(sqlite3* connection) const noexcept { sqlite3_close_v2(connection); }
};
using Connection = std::unique_ptr<sqlite3, CloseConnection>;

struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const noexcept { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

} // namespace testsql
