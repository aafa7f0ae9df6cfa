#pragma once

// Helpers shared by the workflow store's tests: a plain SQLite connection to
// set up and inspect files behind the store's back, and read-only files;
// their scratch folders and file contents come from the tests' own support.

#include "tests/support/fileContents.h"
#include "tests/support/tempFolder.h"

#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

inline std::u16string u16(const std::filesystem::path& path) { return path.u16string(); }
// ASCII with \uXXXX escapes, for failure messages.
std::string printable(std::u16string_view text);

using Value = std::optional<std::string>;
using Row = std::vector<Value>;

// A connection of its own, as another program of the product would hold one.
class RawDatabase {
public:
    explicit RawDatabase(const std::filesystem::path& file, int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    ~RawDatabase();
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    // Runs `sql` (any number of statements); throws std::runtime_error on failure.
    void exec(const std::string& sql);
    // Like exec, but hands back SQLite's result instead of throwing.
    int tryExec(const std::string& sql);
    // Every row of a query, each column as text (NULL as nullopt).
    std::vector<Row> rows(const std::string& sql);
    // Inserts one row, binding the values in order (nullopt binds NULL).
    void insert(const std::string& sql, const Row& values);

    sqlite3* handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

// Makes the file read-only the portable way (on Windows the read-only
// attribute) and reports whether writing is now refused; a process running as
// root on Linux writes regardless.
bool makeReadOnly(const std::filesystem::path& file);
void makeWritable(const std::filesystem::path& file);

} // namespace testsupport
