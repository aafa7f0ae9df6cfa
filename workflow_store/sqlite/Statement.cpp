#include "workflow_store/sqlite/Statement.h"

#include "workflow_store/sqlite/Connection.h"
#include "workflow_store/sqlite/ESQLite3.h"
#include "workflow_store/utf8Text.h"

#include <sqlite3.h>

namespace sqlite {

namespace {

std::u16string connectionMessage(sqlite3* connection)
{
    return fromUtf8(sqlite3_errmsg(connection));
}

} // namespace

void finalizeStatement(sqlite3_stmt* statement) noexcept
{
    // finalize only repeats the last step's error, which was reported then.
    sqlite3_finalize(statement);
}

Statement Statement::prepare(const Connection& connection, std::u16string_view sql)
{
    const std::string text = toUtf8(sql);
    sqlite3_stmt* raw = nullptr;
    // The length includes the terminating NUL, which spares SQLite a copy.
    const int result = sqlite3_prepare_v2(connection.handle(), text.c_str(),
                                          static_cast<int>(text.size() + 1), &raw, nullptr);
    Statement owner(raw);
    if (result != SQLITE_OK)
        throw ESQLite3::databaseError(result, connectionMessage(connection.handle()));
    if (!owner.isPrepared())
        throw ESQLite3::emptyStatement();
    return owner;
}

void Statement::bind(int index, const Parameter& value)
{
    int result = SQLITE_OK;
    if (const auto* text = std::get_if<std::u16string_view>(&value)) {
        const std::string utf8 = toUtf8(*text);
        // SQLITE_TRANSIENT: SQLite copies the text, which dies with this call.
        // A non-null pointer keeps the empty text from reading as NULL.
        result = sqlite3_bind_text64(statement_.get(), index, utf8.data(), utf8.size(), SQLITE_TRANSIENT,
                                     SQLITE_UTF8);
    } else {
        result = sqlite3_bind_int64(statement_.get(), index, std::get<std::int64_t>(value));
    }
    if (result != SQLITE_OK)
        throw ESQLite3::databaseError(result, connectionMessage(sqlite3_db_handle(statement_.get())));
}

void Statement::bindAll(const std::vector<Parameter>& values)
{
    int index = 1;
    for (const Parameter& value : values)
        bind(index++, value);
}

int Statement::stepOnce() noexcept
{
    return sqlite3_step(statement_.get());
}

void Statement::reset() noexcept
{
    // reset only repeats the last step's error, which was reported then.
    sqlite3_reset(statement_.get());
}

std::u16string Statement::columnText(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_.get(), column));
    if (text == nullptr) {
        if (sqlite3_errcode(sqlite3_db_handle(statement_.get())) == SQLITE_NOMEM)
            throw ESQLite3::databaseError(SQLITE_NOMEM, connectionMessage(sqlite3_db_handle(statement_.get())));
        return {};
    }
    const int length = sqlite3_column_bytes(statement_.get(), column);
    return fromUtf8(std::string_view(text, static_cast<std::size_t>(length)));
}

bool Statement::columnTextReadsBack(int column) const
{
    switch (sqlite3_column_type(statement_.get(), column)) {
    case SQLITE_BLOB:
        return false;
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_.get(), column));
        if (text == nullptr)
            return true; // out of memory: columnText raises it
        const std::string_view bytes(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_.get(), column)));
        // fromUtf8 keeps well-formed UTF-8 as it is and replaces anything else.
        return toUtf8(fromUtf8(bytes)) == bytes;
    }
    default:
        return true;
    }
}

std::int64_t Statement::columnInt64(int column) const noexcept
{
    return sqlite3_column_int64(statement_.get(), column);
}

std::u16string Statement::errorMessage() const
{
    return connectionMessage(sqlite3_db_handle(statement_.get()));
}

bool isSuccess(int result) noexcept
{
    return result == SQLITE_OK || result == SQLITE_ROW || result == SQLITE_DONE;
}

bool isBusyOrLocked(int result) noexcept
{
    const int primary = result & 0xFF;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool isRow(int result) noexcept
{
    return result == SQLITE_ROW;
}

} // namespace sqlite
