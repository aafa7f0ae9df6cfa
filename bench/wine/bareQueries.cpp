#include "bench/wine/bareQueries.h"

#include <sqlite3.h>

namespace bench {
namespace {

// The texts the workflow store sends for its three lists.
constexpr const char* queries[] = {
    "SELECT * FROM workflows WHERE state = \"WF_STATE_START\"",
    "SELECT * FROM workflows WHERE state = \"WF_STATE_STOP\"",
    "SELECT * FROM workflows WHERE state = \"WF_STATE_DELETED\"",
};

// configID, the table's second column, as the store reads it.
constexpr int configIdColumn = 1;

} // namespace

std::optional<BareQueries> BareQueries::open(const wchar_t* file)
{
    sqlite3* handle = nullptr;
    const int opened = sqlite3_open16(file, &handle);
    // SQLite hands out a handle even when the open fails; owned, it closes.
    testsql::Connection connection(handle);
    if (opened != SQLITE_OK)
        return std::nullopt;
    return BareQueries(std::move(connection));
}

void BareQueries::runOnce()
{
    identifiers_.clear();
    for (const char* query : queries) {
        sqlite3_stmt* raw = nullptr;
        sqlite3_prepare_v2(connection_.get(), query, -1, &raw, nullptr);
        const testsql::Statement statement(raw);
        while (sqlite3_step(statement.get()) == SQLITE_ROW) {
            const auto* text = static_cast<const char16_t*>(sqlite3_column_text16(statement.get(), configIdColumn));
            identifiers_.emplace_back(text ? text : u"");
        }
    }
}

} // namespace bench
