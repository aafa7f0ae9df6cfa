#pragma once

// The workflow registry as the tests see it, through a connection of their
// own, as another program of the product holds one: create workflows.db with
// the product's table, insert rows, request a state, read rows back. Every
// value is bound; NULL is an empty optional.

#include "tests/e2e/support/testSqlite.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>


namespace e2e {

using DbText = std::optional<std::wstring>;

struct WorkflowRow {
    std::int64_t id = 0; // given by the database on insert
    DbText configID{};
    DbText configfile{};
    DbText isActive{};
    DbText status{};
    DbText state{};
    std::optional<std::int64_t> processingstatus{};

    bool operator==(const WorkflowRow&) const = default;
};

class WorkflowsDb {
public:
    // Makes the folders on the way and a new file holding the product's
    // table (productConstants.h); throws
    // std::runtime_error if the file exists already or cannot be made.
    static WorkflowsDb create(const std::filesystem::path& file);
    // An existing file.
    static WorkflowsDb open(const std::filesystem::path& file);

    ~WorkflowsDb();
    WorkflowsDb(WorkflowsDb&&) noexcept;
    WorkflowsDb& operator=(WorkflowsDb&&) noexcept;

    // Inserts the row (its id is ignored) and returns the new row's id.
    std::int64_t insert(const WorkflowRow& row);
    // Writes `state` into the row with that id, as another program requests
    // a start, stop or removal.
    void setState(std::int64_t id, const DbText& state);
    // Several requests at once, in one transaction: each query of the tray
    // program finds all of them or none. A check reads its three lists with
    // three queries, so a commit that lands among them splits the requests
    // over that check and the next.
    void setStates(const std::vector<std::pair<std::int64_t, DbText>>& states);
    // Every row, in id order.
    std::vector<WorkflowRow> rows();

private:
    explicit WorkflowsDb(sql::Connection connection) noexcept;

    sql::Connection connection_;
};

} // namespace e2e
