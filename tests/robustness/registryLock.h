#pragma once

// Another program of the product holding the workflow registry locked: a
// connection of its own that takes the exclusive lock, reads and writes under
// it, and lets go when told (its writes then commit together).

#include "tests/e2e/support/testSqlite.h"

#include <filesystem>
#include <memory>
#include <string_view>

namespace robustness {

class RegistryLock {
public:
    // Takes the lock; waits while the tray program holds a lock of its own.
    explicit RegistryLock(const std::filesystem::path& registry);
    // Rolls back what was written when the lock is still held.
    ~RegistryLock();
    RegistryLock(const RegistryLock&) = delete;
    RegistryLock& operator=(const RegistryLock&) = delete;

    // Rows whose state is `state`, as seen under the lock.
    int rowsInState(std::wstring_view state);
    // Writes a request under the lock; it becomes visible once released.
    void setState(std::wstring_view configID, std::wstring_view state);
    // Commits and lets go.
    void release();

private:
    e2e::sql::Connection connection_;
    bool held_ = false;
};

} // namespace robustness
