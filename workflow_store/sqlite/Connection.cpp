#include "workflow_store/sqlite/Connection.h"

#include "workflow_store/sqlite/ESQLite3.h"
#include "workflow_store/utf8Text.h"

#include <sqlite3.h>

namespace sqlite {

void closeConnection(sqlite3* connection) noexcept
{
    // close_v2 never refuses: should a statement still be alive, the
    // connection goes once that statement is finalized, so an owner of a
    // statement never holds a dangling handle.
    sqlite3_close_v2(connection);
}

Connection Connection::open(const std::u16string& path, OpenMode mode)
{
    const int flags = mode == OpenMode::ReadWriteCreate ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                                                         : SQLITE_OPEN_READWRITE;
    sqlite3* raw = nullptr;
    const int result = sqlite3_open_v2(toUtf8(path).c_str(), &raw, flags, nullptr);
    // SQLite hands out a handle even when the open fails; owning it at once
    // closes it on every path.
    Connection owner(raw);
    if (result != SQLITE_OK)
        throw ESQLite3::databaseError(result, fromUtf8(sqlite3_errmsg(raw)));
    return owner;
}

long long Connection::lastInsertRowId() const noexcept
{
    return sqlite3_last_insert_rowid(handle_.get());
}

} // namespace sqlite
