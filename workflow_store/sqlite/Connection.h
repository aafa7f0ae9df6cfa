#pragma once

#include "common/UniqueAny.h"

#include <string>

struct sqlite3;

namespace sqlite {

void closeConnection(sqlite3* connection) noexcept;

enum class OpenMode {
    ReadWrite,        // an existing file only; SQLite falls back to reading
                      // when the file system refuses writing
    ReadWriteCreate,  // the file is made when missing
};

// Owns one SQLite connection. No busy timeout and no busy handler are set:
// a lock held by another program shows at once as SQLITE_BUSY, and the
// callers decide how long to wait.
class Connection {
public:
    Connection() noexcept = default;

    // Opens `path` (handed to SQLite in UTF-8) with the default VFS. On
    // failure the handle SQLite returned is closed and ESQLite3 carries the
    // result code and SQLite's message.
    static Connection open(const std::u16string& path, OpenMode mode);

    sqlite3* handle() const noexcept { return handle_.get(); }
    long long lastInsertRowId() const noexcept;

private:
    explicit Connection(sqlite3* handle) noexcept : handle_(handle) {}

    UniqueAny<sqlite3*, closeConnection> handle_;
};

} // namespace sqlite
