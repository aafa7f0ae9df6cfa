// The tests' own SQLite connection to workflows.db (SQLite's C API, so the
// tests stand apart from the product's workflow store).
#include "tests/e2e/support/workflowsDb.h"

#include "tests/support/productConstants.h"

#include <stdexcept>

namespace e2e {

using namespace sql;

namespace {

void bind(sqlite3_stmt* statement, int index, const DbText& value)
{
    // An empty optional binds SQL NULL while an empty string binds '', so the two stay apart when
    // read back.
    if (value)
        sqlite3_bind_text16(statement, index, value->data(), int(value->size() * sizeof(wchar_t)), SQLITE_TRANSIENT);
    else
        sqlite3_bind_null(statement, index);
}

void bind(sqlite3_stmt* statement, int index, const std::optional<std::int64_t>& value)
{
    if (value)
        sqlite3_bind_int64(statement, index, *value);
    else
        sqlite3_bind_null(statement, index);
}

// The type is checked first because a NULL column has no text to copy, and it must map to an empty
// optional, not to an empty string.
DbText textColumn(sqlite3_stmt* statement, int index)
{
    if (sqlite3_column_type(statement, index) == SQLITE_NULL)
        return std::nullopt;
    const auto* text = static_cast<const wchar_t*>(sqlite3_column_text16(statement, index));
    // The byte count is read after the text has been fetched as UTF-16, so it counts the UTF-16
    // bytes; halving it gives the wchar_t count, and no terminating NUL is relied on.
    return std::wstring(text, size_t(sqlite3_column_bytes16(statement, index)) / sizeof(wchar_t));
}

std::optional<std::int64_t> integerColumn(sqlite3_stmt* statement, int index)
{
    if (sqlite3_column_type(statement, index) == SQLITE_NULL)
        return std::nullopt;
    return sqlite3_column_int64(statement, index);
}

} // namespace

WorkflowsDb::WorkflowsDb(sql::Connection connection) noexcept : connection_(std::move(connection)) {}
WorkflowsDb::~WorkflowsDb() = default;
WorkflowsDb::WorkflowsDb(WorkflowsDb&&) noexcept = default;
WorkflowsDb& WorkflowsDb::operator=(WorkflowsDb&&) noexcept = default;

WorkflowsDb WorkflowsDb::create(const std::filesystem::path& file)
{
    // The check comes first, so a registry left by someone else is refused rather than filled with
    // more rows.
    if (std::filesystem::exists(file))
        throw std::runtime_error("workflows.db: exists already: " + file.string());
    std::filesystem::create_directories(file.parent_path());
    // Only create may make the file; open below passes no SQLITE_OPEN_CREATE, so a missing file
    // fails there.
    WorkflowsDb database(sql::open(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE));
    sqlite3* connection = database.connection_.get();
    // If the table cannot be made, the throw destroys database and its connection, leaving behind
    // a file that holds no table.
    stepToEnd(connection, prepare(connection, product::workflowsTableSql).get(), "cannot create the table");
    return database;
}

WorkflowsDb WorkflowsDb::open(const std::filesystem::path& file)
{
    return WorkflowsDb(sql::open(file, SQLITE_OPEN_READWRITE));
}

std::int64_t WorkflowsDb::insert(const WorkflowRow& row)
{
    // id is not a column of the insert, so the database assigns it and row.id is ignored.
    const Statement statement = prepare(connection_.get(),
        "INSERT INTO workflows (configID, configfile, isActive, status, state, processingstatus) "
        "VALUES (?, ?, ?, ?, ?, ?)");
    bind(statement.get(), 1, row.configID);
    bind(statement.get(), 2, row.configfile);
    bind(statement.get(), 3, row.isActive);
    bind(statement.get(), 4, row.status);
    bind(statement.get(), 5, row.state);
    bind(statement.get(), 6, row.processingstatus);
    stepToEnd(connection_.get(), statement.get(), "cannot insert a row");
    // The id of the row this connection inserted last, which is the statement just stepped.
    return sqlite3_last_insert_rowid(connection_.get());
}

void WorkflowsDb::setState(std::int64_t id, const DbText& state)
{
    const Statement statement = prepare(connection_.get(), "UPDATE workflows SET state = ? WHERE id = ?");
    bind(statement.get(), 1, state);
    sqlite3_bind_int64(statement.get(), 2, id);
    stepToEnd(connection_.get(), statement.get(), "cannot set a state");
    // sqlite3_changes counts the rows changed by the UPDATE; 0 means no row has that id, and the
    // throw comes after the UPDATE ran, which setStates undoes.
    if (sqlite3_changes(connection_.get()) != 1)
        throw std::runtime_error("workflows.db: no row with id " + std::to_string(id));
}

void WorkflowsDb::setStates(const std::vector<std::pair<std::int64_t, DbText>>& states)
{
    // IMMEDIATE takes the write lock before the first update, waiting under the busy timeout, so
    // no reader sees part of the list.
    run(connection_.get(), "BEGIN IMMEDIATE");
    try {
        for (const auto& [id, state] : states)
            setState(id, state);
    } catch (...) {
        // Any failure, a missing id included, undoes the updates already made before the exception
        // is passed on.
        run(connection_.get(), "ROLLBACK");
        throw;
    }
    run(connection_.get(), "COMMIT");
}

std::vector<WorkflowRow> WorkflowsDb::rows()
{
    const Statement statement = prepare(connection_.get(),
        "SELECT id, configID, configfile, isActive, status, state, processingstatus FROM workflows ORDER BY id");
    std::vector<WorkflowRow> rows;
    int result;
    // Steps until SQLite stops returning rows; the last result tells a normal end from an error.
    while ((result = sqlite3_step(statement.get())) == SQLITE_ROW) {
        rows.push_back({
            .id = sqlite3_column_int64(statement.get(), 0),
            .configID = textColumn(statement.get(), 1),
            .configfile = textColumn(statement.get(), 2),
            .isActive = textColumn(statement.get(), 3),
            .status = textColumn(statement.get(), 4),
            .state = textColumn(statement.get(), 5),
            .processingstatus = integerColumn(statement.get(), 6),
        });
    }
    // A read that stopped early is an error rather than a shorter list.
    if (result != SQLITE_DONE)
        fail(connection_.get(), "cannot read the rows");
    return rows;
}

} // namespace e2e
