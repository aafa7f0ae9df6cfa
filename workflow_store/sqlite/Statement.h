#pragma once

#include "common/UniqueAny.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3_stmt;

namespace sqlite {

class Connection;

void finalizeStatement(sqlite3_stmt* statement) noexcept;

// A value for one parameter of a statement: a text or a 64-bit integer. Texts
// are views: the caller keeps them alive until the call that binds them
// returns.
using Parameter = std::variant<std::u16string_view, std::int64_t>;

// Owns one prepared statement; finalized when the owner goes.
class Statement {
public:
    Statement() noexcept = default;

    // Compiles the first statement of `sql` (as UTF-8, version-2 prepare); the
    // rest of the text is ignored. A failure raises the database error; a text
    // without any statement raises "Empty SQL Statement".
    static Statement prepare(const Connection& connection, std::u16string_view sql);

    bool isPrepared() const noexcept { return bool(statement_); }

    // Parameters count from 1. A failed bind raises the database error.
    void bind(int index, const Parameter& value);
    void bindAll(const std::vector<Parameter>& values);

    // One call of sqlite3_step; the raw result code.
    int stepOnce() noexcept;
    void reset() noexcept;

    // Columns count from 0. A NULL reads as the empty text; a text SQLite
    // cannot produce (out of memory) raises the database error.
    std::u16string columnText(int column) const;
    // False when columnText cannot hand the value back as it is stored: a
    // BLOB, or text that is not well-formed UTF-8. Written back as text, what
    // it read would name another value.
    bool columnTextReadsBack(int column) const;
    std::int64_t columnInt64(int column) const noexcept;

    // The connection's current error message, for a failed step.
    std::u16string errorMessage() const;

private:
    explicit Statement(sqlite3_stmt* statement) noexcept : statement_(statement) {}

    UniqueAny<sqlite3_stmt*, finalizeStatement> statement_;
};

// Result codes of SQLite that the store's callers look at, without pulling
// sqlite3.h into their headers.
bool isSuccess(int result) noexcept;       // OK, ROW or DONE
bool isBusyOrLocked(int result) noexcept;  // BUSY or LOCKED (extended forms too)
bool isRow(int result) noexcept;

} // namespace sqlite
