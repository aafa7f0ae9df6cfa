/*
 * Opens workflows.db with a 10 s busy timeout and wraps the SQLite C calls the tests repeat:
 * preparing into an owned Statement, binding UTF-16 text, stepping a statement to its end and
 * counting the rows in one state. Failures of opening, preparing and stepping all go through fail,
 * which throws std::runtime_error carrying SQLite's latest message for the connection.
 */
#include "tests/e2e/support/testSqlite.h"

#include <stdexcept>

namespace e2e::sql {

namespace {

// The tray program holds its locks for single statements only.
constexpr int busyTimeoutMs = 10'000;

} // namespace

Connection open(const std::filesystem::path& file, int flags)
{
    // SQLite takes a UTF-8 file name, so the path is converted rather than narrowed to the code
    // page.
    const std::u8string name = file.u8string();
    sqlite3* handle = nullptr;
    const int result = sqlite3_open_v2(reinterpret_cast<const char*>(name.c_str()), &handle, flags, nullptr);
    // The handle is closed even when the open failed.
    Connection connection(handle);
    if (result != SQLITE_OK)
        fail(handle, "cannot open " + file.string());
    // Set only after a successful open, so it covers every statement run on this connection.
    sqlite3_busy_timeout(handle, busyTimeoutMs);
    return connection;
}

void fail(sqlite3* connection, const std::string& what)
{
    throw std::runtime_error("workflows.db: " + what + ": " + sqlite3_errmsg(connection));
}

Statement prepare(sqlite3* connection, const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    // A length of -1 makes SQLite read the SQL up to its terminating NUL.
    if (sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr) != SQLITE_OK)
        fail(connection, std::string("cannot prepare ") + sql);
    return Statement(statement);
}

void bindText(sqlite3_stmt* statement, int index, std::wstring_view text)
{
    static_assert(sizeof(wchar_t) == 2, "Windows text is UTF-16");
    // SQLite wants a byte count, two per UTF-16 unit; SQLITE_TRANSIENT makes it copy the text, so
    // the view need not outlive the call.
    sqlite3_bind_text16(statement, index, text.data(), int(text.size() * sizeof(wchar_t)), SQLITE_TRANSIENT);
}

void stepToEnd(sqlite3* connection, sqlite3_stmt* statement, const char* what)
{
    // Any other result fails, SQLITE_ROW included, so a statement that yields rows is an error
    // here.
    if (sqlite3_step(statement) != SQLITE_DONE)
        fail(connection, what);
}

void run(sqlite3* connection, const char* sql)
{
    // The temporary Statement lives until the end of this full expression, so it is still alive
    // while it is stepped.
    stepToEnd(connection, prepare(connection, sql).get(), sql);
}

int rowsInState(sqlite3* connection, std::wstring_view state)
{
    const Statement count = prepare(connection, "SELECT count(*) FROM workflows WHERE state = ?");
    bindText(count.get(), 1, state);
    // count(*) yields exactly one row, even when no row matches.
    if (sqlite3_step(count.get()) != SQLITE_ROW)
        fail(connection, "cannot count rows");
    return sqlite3_column_int(count.get(), 0);
}

} // namespace e2e::sql
