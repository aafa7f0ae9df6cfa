#pragma once

// Owners of SQLite's C API handles for the connections that tests, fuzz
// targets and benchmarks open themselves, apart from the product's store.

#include "common/UniqueAny.h"

#include <sqlite3.h>

namespace testsql {

using Connection = UniqueAny<sqlite3*, sqlite3_close_v2>;
using Statement = UniqueAny<sqlite3_stmt*, sqlite3_finalize>;

} // namespace testsql
