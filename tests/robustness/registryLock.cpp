/*
 * Holds the registry under one exclusive SQLite transaction on its own connection: the constructor
 * begins it, setState and rowsInState work inside it, and release commits; if release never runs,
 * the destructor rolls the writes back.
 */
#include "tests/robustness/registryLock.h"

namespace robustness {

using namespace e2e::sql;

RegistryLock::RegistryLock(const std::filesystem::path& registry)
    : connection_(open(registry, SQLITE_OPEN_READWRITE))
{
    run(connection_.get(), "BEGIN EXCLUSIVE");
    held_ = true;
}

RegistryLock::~RegistryLock()
{
    // After release the transaction is already committed, so no ROLLBACK is sent.
    if (held_)
        sqlite3_exec(connection_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

int RegistryLock::rowsInState(std::wstring_view state)
{
    return e2e::sql::rowsInState(connection_.get(), state);
}

void RegistryLock::setState(std::wstring_view configID, std::wstring_view state)
{
    const Statement statement = prepare(connection_.get(), "UPDATE workflows SET state = ? WHERE configID = ?");
    bindText(statement.get(), 1, state);
    bindText(statement.get(), 2, configID);
    stepToEnd(connection_.get(), statement.get(), "cannot set a state");
}

void RegistryLock::release()
{
    run(connection_.get(), "COMMIT");
    held_ = false;
}

} // namespace robustness
