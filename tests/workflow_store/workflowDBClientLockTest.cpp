// Another program holding the database: a write waits for the lock and runs
// once it is free; a list or a schema read does not wait.

#include "workflow_store/sqlite/ESQLite3.h"

#include "tests/workflow_store/lockHolder.h"
#include "tests/workflow_store/workflowTableFixture.h"

#include <chrono>

using namespace testsupport;
using namespace std::chrono_literals;

namespace {

// The parameter is the statement the other connection uses to start its transaction.
class WorkflowDBClientHeldLock : public WorkflowTable, public ::testing::WithParamInterface<const char*> {};

TEST_P(WorkflowDBClientHeldLock, AWriteWaitsForTheReleaseAndRunsOnce)
{
    insertRows({{"a", "TRUE", "WF_STATE_START", std::nullopt, "0"}});
    std::vector<std::u16string> warmUp;
    client().listWorkflowsNeedToStart(warmUp);  // the schema is read before the lock

    LockHolder holder(file(), GetParam(), 10s);
    // The assertion stops the test if the lock is not held within 30 seconds, rather than running
    // the write unlocked.
    ASSERT_TRUE(holder.waitUntilLocked(30s)) << GetParam() << " could not be taken";

    client().writeToDataBase(u"UPDATE workflows SET processingstatus = processingstatus + 1 WHERE configID = ?",
                             {std::u16string_view(u"a")});

    // Per the failure message, releasing() tells whether the holder had begun letting go before
    // the write returned, which shows the write waited instead of going through under the lock.
    EXPECT_TRUE(holder.releasing()) << "the write went through while the lock was held";
    // processingstatus goes from 0 to 1, so the update ran exactly once even though it had to
    // wait.
    EXPECT_EQ(raw().rows("SELECT processingstatus FROM workflows"), (std::vector<Row>{{"1"}}));
}

// substr(6) drops the "BEGIN " prefix, so the instances are named IMMEDIATE and EXCLUSIVE.
INSTANTIATE_TEST_SUITE_P(LockKinds, WorkflowDBClientHeldLock,
                         ::testing::Values("BEGIN IMMEDIATE", "BEGIN EXCLUSIVE"),
                         [](const auto& info) { return std::string(info.param).substr(6); });

class WorkflowDBClientLocked : public WorkflowTable {};

TEST_F(WorkflowDBClientLocked, AListUnderAnExclusiveLockComesBackEmptyWithoutError)
{
    insertRows({{"a", "TRUE", "WF_STATE_START"}});
    std::vector<std::u16string> warmUp;
    // This first list makes the client read the schema while nothing is locked, so the later list
    // needs no schema read.
    client().listWorkflowsNeedToStart(warmUp);
    ASSERT_EQ(warmUp, std::vector<std::u16string>{u"a"});

    RawDatabase other(file());
    other.exec("BEGIN EXCLUSIVE");
    std::vector<std::u16string> list{u"from before"};
    // Here the list is expected to be refused without an exception, leaving only the caller's own
    // entry.
    client().listWorkflowsNeedToStart(list);
    // The lock is released before the assertion, so the fixture's own connection can still read
    // afterwards.
    other.exec("ROLLBACK");

    EXPECT_EQ(list, std::vector<std::u16string>{u"from before"});
}

TEST_F(WorkflowDBClientLocked, AStatementThatMustReadTheLockedSchemaFailsAtItsPrepare)
{
    insertRows({{"a", "TRUE", "WF_STATE_START"}});
    // Calling client() only constructs the client, so its first statement still has to read the
    // schema.
    client();  // opened, schema not read yet
    RawDatabase other(file());
    other.exec("BEGIN EXCLUSIVE");

    std::vector<std::u16string> list;
    try {
        client().listWorkflowsNeedToStart(list);
        ADD_FAILURE() << "the locked schema was read";
    } catch (const ESQLite3& error) {
        // Code 5 is SQLite's SQLITE_BUSY.
        EXPECT_EQ(error.ErrorCode(), 5);
        EXPECT_EQ(error.Message(), u"SQLite Error 5 - database is locked");
    }
    other.exec("ROLLBACK");
    // The exception comes from the prepare, before any row is read, so nothing was appended.
    EXPECT_TRUE(list.empty());
}

} // namespace
