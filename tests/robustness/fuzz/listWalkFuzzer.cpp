// The store's lists and the check's walks over whatever rows another program
// may leave in the registry: NULLs, numbers, blobs, texts in and out of
// UTF-8, identifiers with blanks and double quotes, states that nearly match.
//
// Whatever the rows hold:
// - each list names, in row order, the identifier of every row whose state
//   is exactly the listed one (NULL reads as the empty text), leaving out
//   identifiers that would not find their row again (BLOBs, text that is not
//   UTF-8);
// - the walks start the processing program once for each listed identifier
//   that fits a command line, stops before removals before starts, each
//   after one pass of the message pump;
// - a listed row whose identifier fits gets its outcome (started, stopped,
//   or deleted); every other row is left exactly as it was, byte for byte.
#include "supervisor/check/workflowCheck.h"
#include "tests/support/productConstants.h"
#include "tests/support/sqliteOwners.h"
#include "tests/support/tempFolder.h"
#include "tests/supervisor/recordingStarter.h"
#include "workflow_store/utf8Text.h"
#include "workflow_store/workflowDBClientU.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <sqlite3.h>

#include <array>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// One stored value: its SQLite type and bytes (text as stored, UTF-8 or not).
struct Value {
    int type = SQLITE_NULL;
    std::string bytes;
    bool operator==(const Value&) const = default;
};

constexpr int columnCount = 7; // id, configID, configfile, isActive, status, state, processingstatus
constexpr int configIdColumn = 1;
constexpr int stateColumn = 5;

using Row = std::array<Value, columnCount>;

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "list walk: %s\n", what);
    std::abort();
}

using testsql::Statement;

Statement prepare(sqlite3* connection, const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr) != SQLITE_OK)
        fail(sqlite3_errmsg(connection));
    return Statement(statement);
}

void run(sqlite3* connection, const char* sql)
{
    if (sqlite3_exec(connection, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(sqlite3_errmsg(connection));
}

// A registry file of its own, with a connection beside the store's client, as
// another program of the product holds one.
class Registry {
public:
    Registry()
    {
        const std::string path = (folder_ / "workflows.db").string();
        sqlite3* handle = nullptr;
        const int opened = sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        raw_.reset(handle);
        if (opened != SQLITE_OK)
            fail("cannot create the registry");
        run(raw(), product::workflowsTableSql);
        client_ = std::make_unique<TworkflowDBClient>(std::u16string(path.begin(), path.end()));
        // Thousands of inputs a second: nothing here needs to survive a power cut.
        run(raw(), "PRAGMA synchronous = OFF; PRAGMA journal_mode = MEMORY;");
        client_->writeToDataBase(u"PRAGMA synchronous = OFF");
        client_->writeToDataBase(u"PRAGMA journal_mode = MEMORY");
    }

    sqlite3* raw() const { return raw_.get(); }
    TworkflowDBClient& client() const { return *client_; }

private:
    // Declared first: it goes last, once both connections have closed.
    testsupport::TempFolder folder_{"pellorin-list-walk-"};
    testsql::Connection raw_;
    std::unique_ptr<TworkflowDBClient> client_;
};

const std::vector<std::string> stateTexts{
    "WF_STATE_START", "WF_STATE_STOP", "WF_STATE_DELETED", "WF_STATE_STARTED", "WF_STATE_STOPPED",
    "WF_STATE_NEW", "WF_STATE_DELETE", "WF_STATE_RUNNING", "wf_state_start", "WF_STATE_START ",
    " WF_STATE_STOP", "WF_STATE_DELETED\n", "",
};
const std::vector<std::string> identifierTexts{
    "wf", "wf 1", "wf\"1", "\"", " ", "", "a\\", "a b\\", "\xC3\xBC", "\xED\xA0\x80", "\xC0\x80", "\xFF", "x\ty",
};
const std::vector<std::string> otherTexts{"TRUE", "true", " TRUE", "WF_STATUS_IDLE", ""};

// A value for one column: NULL, a number, a blob, a text from `usual`, or
// any bytes as a text.
Value consumeValue(FuzzedDataProvider& input, const std::vector<std::string>& usual)
{
    switch (input.ConsumeIntegralInRange(0, 7)) {
    case 0: return {SQLITE_NULL, {}};
    case 1: return {SQLITE_INTEGER, std::to_string(input.ConsumeIntegral<std::int64_t>())};
    case 2: return {SQLITE_FLOAT, std::to_string(input.ConsumeFloatingPoint<double>())};
    case 3: return {SQLITE_BLOB, input.ConsumeRandomLengthString(24)};
    case 4: return {SQLITE_TEXT, input.ConsumeRandomLengthString(24)};
    default: return {SQLITE_TEXT, usual[input.ConsumeIntegralInRange<std::size_t>(0, usual.size() - 1)]};
    }
}

void bind(sqlite3_stmt* statement, int index, const Value& value)
{
    switch (value.type) {
    case SQLITE_NULL: sqlite3_bind_null(statement, index); break;
    case SQLITE_INTEGER: sqlite3_bind_int64(statement, index, std::stoll(value.bytes)); break;
    case SQLITE_FLOAT: sqlite3_bind_double(statement, index, std::stod(value.bytes)); break;
    case SQLITE_BLOB:
        sqlite3_bind_blob(statement, index, value.bytes.data(), int(value.bytes.size()), SQLITE_TRANSIENT);
        break;
    default: sqlite3_bind_text(statement, index, value.bytes.data(), int(value.bytes.size()), SQLITE_TRANSIENT);
    }
}

void insertRows(sqlite3* connection, FuzzedDataProvider& input)
{
    run(connection, "DELETE FROM workflows");
    const Statement insert = prepare(connection,
        "INSERT INTO workflows (configID, configfile, isActive, status, state, processingstatus) "
        "VALUES (?, ?, ?, ?, ?, ?)");
    const int rows = input.ConsumeIntegralInRange(0, 12);
    for (int n = 0; n < rows; ++n) {
        bind(insert.get(), 1, consumeValue(input, identifierTexts));
        bind(insert.get(), 2, consumeValue(input, otherTexts));
        bind(insert.get(), 3, consumeValue(input, otherTexts));
        bind(insert.get(), 4, consumeValue(input, otherTexts));
        bind(insert.get(), 5, consumeValue(input, stateTexts));
        bind(insert.get(), 6, consumeValue(input, otherTexts));
        if (sqlite3_step(insert.get()) != SQLITE_DONE)
            fail(sqlite3_errmsg(connection));
        sqlite3_reset(insert.get());
    }
}

// Every row as stored, by row id.
std::map<std::int64_t, Row> snapshot(sqlite3* connection)
{
    const Statement select = prepare(connection,
        "SELECT id, configID, configfile, isActive, status, state, processingstatus FROM workflows");
    std::map<std::int64_t, Row> rows;
    while (sqlite3_step(select.get()) == SQLITE_ROW) {
        Row row;
        for (int column = 0; column < columnCount; ++column) {
            // Bytes first, then their count, as SQLite asks.
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(select.get(), column));
            const int size = sqlite3_column_bytes(select.get(), column);
            row[column] = {sqlite3_column_type(select.get(), column), bytes ? std::string(bytes, size) : std::string()};
        }
        rows[sqlite3_column_int64(select.get(), 0)] = row;
    }
    return rows;
}

// The identifier as the store reads it: the column's bytes as UTF-8 text.
std::u16string identifierOf(const Row& row)
{
    return fromUtf8(row[configIdColumn].bytes);
}

bool inState(const Row& row, std::string_view state)
{
    return row[stateColumn].type == SQLITE_TEXT && row[stateColumn].bytes == state;
}

// The update by identifier matches a row only where its stored text is the
// identifier written back in UTF-8.
bool findsItsRow(const Row& row)
{
    return row[configIdColumn].type == SQLITE_TEXT && toUtf8(identifierOf(row)) == row[configIdColumn].bytes;
}

// One argument on the processing program's command line, written with the
// blank-only quoting: no double quote, no control character, and no last
// backslash when the quotes come.
bool fits(const std::u16string& id)
{
    if (id.empty() || id.find(u'"') != std::u16string::npos)
        return false;
    for (const char16_t c : id)
        if (c < u' ')
            return false;
    return !(id.back() == u'\\' && id.find(u' ') != std::u16string::npos);
}

const std::u16string program = u"\"C:\\Program Files\\Pellorin\\" + product::u16(product::processingImage) + u"\"";

struct Walk {
    const char* listedState;
    const char16_t* switchText;
    std::optional<std::string> outcome; // nullopt: the row is deleted
};
// In the order the check runs them.
const std::array<Walk, 3> walks{{
    {"WF_STATE_STOP", u" /stop", "WF_STATE_STOPPED"},
    {"WF_STATE_DELETED", u" /stop", std::nullopt},
    {"WF_STATE_START", u" /start", "WF_STATE_STARTED"},
}};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Registry registry;
    FuzzedDataProvider input(data, size);
    insertRows(registry.raw(), input);
    const std::map<std::int64_t, Row> before = snapshot(registry.raw());

    StringList start, stop, wipe;
    RecordingStarter starter;
    int pumps = 0;
    checkWorkflows(start, stop, wipe, {registry.client(), starter, program, [&] { ++pumps; }});

    const std::array<const StringList*, 3> lists{&stop, &wipe, &start};
    std::vector<std::u16string> expectedStarts;
    std::map<std::int64_t, std::optional<Row>> expectedAfter;
    for (const auto& [id, row] : before)
        expectedAfter[id] = row;
    for (std::size_t w = 0; w < walks.size(); ++w) {
        StringList expectedList;
        for (const auto& [id, row] : before) {
            if (!inState(row, walks[w].listedState))
                continue;
            if (row[configIdColumn].type != SQLITE_NULL && !findsItsRow(row))
                continue;
            const std::u16string identifier = identifierOf(row);
            expectedList.push_back(identifier);
            if (!fits(identifier))
                continue;
            if (walks[w].outcome) {
                expectedAfter[id]->at(stateColumn) = {SQLITE_TEXT, *walks[w].outcome};
            } else {
                expectedAfter[id].reset();
            }
        }
        if (*lists[w] != expectedList)
            fail("a list does not name exactly the rows in its state");
        for (const std::u16string& identifier : expectedList) {
            if (!fits(identifier))
                continue;
            const bool blank = identifier.find(u' ') != std::u16string::npos;
            expectedStarts.push_back(program + u" " + (blank ? u"\"" + identifier + u"\"" : identifier) +
                                     walks[w].switchText);
        }
    }
    if (starter.started != expectedStarts)
        fail("the walks started other command lines than the lists call for");
    if (pumps != int(expectedStarts.size()))
        fail("the message pump did not run once before each start");

    const std::map<std::int64_t, Row> after = snapshot(registry.raw());
    for (const auto& [id, expected] : expectedAfter) {
        const auto found = after.find(id);
        const std::optional<Row> actual = found == after.end() ? std::nullopt : std::optional<Row>(found->second);
        if (actual != expected)
            fail("a row does not hold what the walks should have left in it");
    }
    if (after.size() > before.size())
        fail("rows appeared");
    return 0;
}
