// The cost of one check that finds nothing to do, against registries of 100,
// 10,000 and 100,000 rows: the refill of the three action lists through the
// workflow store and the three walks over what came back (nothing). The
// baseline runs the same three queries through SQLite's C API alone, which is
// the least any check must spend scanning the table.
#include "supervisor/check/workflowCheck.h"
#include "tests/support/sqliteOwners.h"
#include "workflow_store/workflowDBClientU.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

using testsql::Connection;
using testsql::Statement;

Connection openConnection(const std::string& path, int flags)
{
    sqlite3* handle = nullptr;
    const int result = sqlite3_open_v2(path.c_str(), &handle, flags, nullptr);
    Connection connection(handle);
    if (result != SQLITE_OK)
        throw std::runtime_error("cannot open " + path);
    return connection;
}

void run(sqlite3* connection, const char* sql)
{
    if (sqlite3_exec(connection, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(connection));
}

// Registries of each size, made once and removed at exit. Their rows hold
// the states a quiet product leaves behind, none that asks for an action.
class Registries {
public:
    ~Registries()
    {
        std::error_code ignored;
        if (!folder_.empty())
            std::filesystem::remove_all(folder_, ignored);
    }

    const std::string& withRows(long rows)
    {
        auto found = paths_.find(rows);
        if (found == paths_.end())
            found = paths_.emplace(rows, create(rows)).first;
        return found->second;
    }

private:
    std::string create(long rows)
    {
        if (folder_.empty()) {
            std::string pattern = (std::filesystem::temp_directory_path() / "pellorin-bench-XXXXXX").string();
            if (!mkdtemp(pattern.data()))
                throw std::runtime_error("cannot make a folder for the registries");
            folder_ = pattern;
        }
        const std::string path = (folder_ / ("workflows-" + std::to_string(rows) + ".db")).string();
        const Connection connection = openConnection(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        run(connection.get(), "CREATE TABLE workflows (id INTEGER PRIMARY KEY, configID TEXT, configfile TEXT, "
                              "isActive TEXT, status TEXT, state TEXT, processingstatus INTEGER);");
        run(connection.get(), "BEGIN");
        sqlite3_stmt* raw = nullptr;
        sqlite3_prepare_v2(connection.get(),
                           "INSERT INTO workflows (configID, configfile, isActive, status, state, processingstatus) "
                           "VALUES (?, ?, ?, ?, ?, 0)",
                           -1, &raw, nullptr);
        const Statement insert(raw);
        static const char* const quietStates[] = {"WF_STATE_STARTED", "WF_STATE_STOPPED", "WF_STATE_NEW"};
        for (long n = 0; n < rows; ++n) {
            const std::string id = "workflow " + std::to_string(n);
            const std::string file = "C:\\Pellorin\\configs\\" + id + ".xml";
            sqlite3_bind_text(insert.get(), 1, id.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert.get(), 2, file.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert.get(), 3, n % 2 ? "TRUE" : "FALSE", -1, SQLITE_STATIC);
            sqlite3_bind_text(insert.get(), 4, "WF_STATUS_IDLE", -1, SQLITE_STATIC);
            sqlite3_bind_text(insert.get(), 5, quietStates[n % 3], -1, SQLITE_STATIC);
            if (sqlite3_step(insert.get()) != SQLITE_DONE)
                throw std::runtime_error(sqlite3_errmsg(connection.get()));
            sqlite3_reset(insert.get());
        }
        run(connection.get(), "COMMIT");
        return path;
    }

    std::filesystem::path folder_;
    std::map<long, std::string> paths_;
};

Registries registries;

// A check with nothing to do must start nothing.
class NoStarts : public ProgramStarter {
public:
    void start(const std::u16string&) override { ++starts; }
    int starts = 0;
};

void check(benchmark::State& state)
{
    const std::string& path = registries.withRows(state.range(0));
    TworkflowDBClient store(std::u16string(path.begin(), path.end()));
    NoStarts starter;
    const std::u16string program = u"\"C:\\Program Files\\Pellorin\\quillmerePellorinProcess.exe\"";
    const WalkContext context{store, starter, program, [] {}};
    StringList actionListStart, actionListStop, actionListWipe;
    for (auto _ : state)
        checkWorkflows(actionListStart, actionListStop, actionListWipe, context);
    if (starter.starts != 0)
        state.SkipWithError("the check found something to do");
}

// The same three queries, prepared afresh each time as the store does, with
// every row they deliver read; nothing else.
void bareQueries(benchmark::State& state)
{
    const Connection connection = openConnection(registries.withRows(state.range(0)), SQLITE_OPEN_READWRITE);
    static const char* const queries[] = {
        "SELECT * FROM workflows WHERE state = \"WF_STATE_START\"",
        "SELECT * FROM workflows WHERE state = \"WF_STATE_STOP\"",
        "SELECT * FROM workflows WHERE state = \"WF_STATE_DELETED\"",
    };
    long rowsRead = 0;
    for (auto _ : state) {
        for (const char* query : queries) {
            sqlite3_stmt* raw = nullptr;
            sqlite3_prepare_v2(connection.get(), query, -1, &raw, nullptr);
            const Statement statement(raw);
            while (sqlite3_step(statement.get()) == SQLITE_ROW) {
                benchmark::DoNotOptimize(sqlite3_column_text(statement.get(), 1));
                ++rowsRead;
            }
        }
    }
    if (rowsRead != 0)
        state.SkipWithError("the registry holds requests");
}

BENCHMARK(check)->Arg(100)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(bareQueries)->Arg(100)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
