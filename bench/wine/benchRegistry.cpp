/*
 * Builds and writes the benchmark's workflow registry over one SQLite connection that lasts as
 * long as the object. The constructor makes the folders, the file and the workflows table, then
 * fills the table through insertRows, which addRows also uses. request and requestAll overwrite
 * states and return the performance counter read right after the write, so a caller can time how
 * long another program takes to act on it.
 */
#include "bench/wine/benchRegistry.h"

#include "bench/wine/benchClock.h"

#include <string>

namespace bench {

using namespace e2e::sql;

BenchRegistry::BenchRegistry(const std::filesystem::path& file, int rows, const std::wstring& prefix) : file_(file)
{
    std::filesystem::create_directories(file.parent_path());
    connection_ = open(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    run("CREATE TABLE workflows (id INTEGER PRIMARY KEY, configID TEXT, configfile TEXT, isActive TEXT, "
        "status TEXT, state TEXT, processingstatus INTEGER);");
    // The three states are taken in turn, so 100 rows give 34 stopped, 33 started and 33 new.
    static const wchar_t* const quietStates[] = {L"WF_STATE_STOPPED", L"WF_STATE_STARTED", L"WF_STATE_NEW"};
    insertRows(prefix, rows, quietStates);
}

BenchRegistry::~BenchRegistry() = default;

std::wstring BenchRegistry::rowId(const std::wstring& prefix, int n)
{
    return prefix + std::to_wstring(n);
}

std::int64_t BenchRegistry::request(const std::wstring& configID, const wchar_t* state)
{
    // Prepared afresh on each call; with no transaction open, the step commits on its own, so the
    // counter read after it marks the commit.
    const Statement update = prepare(connection_.get(), "UPDATE workflows SET state = ? WHERE configID = ?");
    bindText(update.get(), 1, state);
    bindText(update.get(), 2, configID);
    stepToEnd(connection_.get(), update.get(), "cannot write a request");
    return counterNow();
}

std::int64_t BenchRegistry::requestAll(const wchar_t* state)
{
    // BEGIN IMMEDIATE takes the write lock at once, so every row changes in a single commit and a
    // reader sees either none of the new states or all of them.
    run("BEGIN IMMEDIATE");
    const Statement update = prepare(connection_.get(), "UPDATE workflows SET state = ?");
    bindText(update.get(), 1, state);
    stepToEnd(connection_.get(), update.get(), "cannot write the requests");
    run("COMMIT");
    return counterNow();
}

int BenchRegistry::rowsInState(const wchar_t* state)
{
    return e2e::sql::rowsInState(connection_.get(), state);
}

void BenchRegistry::addRows(const std::wstring& prefix, int rows, const wchar_t* state)
{
    insertRows(prefix, rows, {&state, 1});
}

void BenchRegistry::insertRows(const std::wstring& prefix, int rows, std::span<const wchar_t* const> states)
{
    sqlite3* handle = connection_.get();
    run("BEGIN");
    const Statement insert = prepare(handle,
        "INSERT INTO workflows (configID, configfile, isActive, status, state, processingstatus) "
        "VALUES (?, ?, 'FALSE', 'WF_STATUS_IDLE', ?, 0)");
    for (int n = 0; n < rows; ++n) {
        const std::wstring id = rowId(prefix, n);
        bindText(insert.get(), 1, id);
        bindText(insert.get(), 2, L"C:\\Pellorin\\configs\\" + id + L".xml");
        // Row n takes states[n % size]; with the one-element span from addRows, every row gets the
        // same state.
        bindText(insert.get(), 3, states[std::size_t(n) % states.size()]);
        stepToEnd(handle, insert.get(), "cannot insert a row");
        sqlite3_reset(insert.get());
    }
    run("COMMIT");
}

void BenchRegistry::run(const char* sql)
{
    e2e::sql::run(connection_.get(), sql);
}

} // namespace bench
