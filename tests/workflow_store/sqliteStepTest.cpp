// The store's two retry layers over sqlite3_step, on a table of their own.

#include "workflow_store/sqlite/Connection.h"
#include "workflow_store/sqlite/ESQLite3.h"
#include "workflow_store/sqlite/Statement.h"
#include "workflow_store/sqlite/Step.h"

#include "tests/workflow_store/testSupport.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace testsupport;
using namespace std::chrono_literals;

namespace {

// Each case gets a fresh file holding the row (1, 0) and a read-write connection to it, so n
// counts the updates that went through.
class SqliteStep : public ::testing::Test {
protected:
    void SetUp() override
    {
        file_ = folder_ / "step.db";
        RawDatabase(file_).exec("CREATE TABLE t (id INTEGER PRIMARY KEY, n INTEGER); INSERT INTO t VALUES (1, 0)");
        connection_ = sqlite::Connection::open(u16(file_), sqlite::OpenMode::ReadWrite);
        // Read the schema now, so that the statements below meet the lock at
        // their step, not at their prepare.
        sqlite::Statement::prepare(connection_, u"SELECT n FROM t");
    }

    TempFolder folder_;
    std::filesystem::path file_;
    sqlite::Connection connection_;
};

TEST_F(SqliteStep, TheStepReportsBusyAfterItsAttemptsAndCanBeSteppedAgain)
{
    sqlite::Statement statement = sqlite::Statement::prepare(connection_, u"UPDATE t SET n = n + 1");
    {
        RawDatabase other(file_);
        other.exec("BEGIN EXCLUSIVE");
        // Once its attempts run out, stepWithBusyRetries returns SQLITE_BUSY rather than throwing,
        // and the statement stays usable.
        EXPECT_EQ(sqlite::stepWithBusyRetries(statement), SQLITE_BUSY);
        other.exec("ROLLBACK");
    }
    // After the ROLLBACK the same statement steps to completion, and n goes from 0 to 1.
    EXPECT_EQ(sqlite::stepWithBusyRetries(statement), SQLITE_DONE);
    EXPECT_EQ(RawDatabase(file_).rows("SELECT n FROM t"), (std::vector<Row>{{"1"}}));
}

TEST_F(SqliteStep, TheRepetitionGivesUpOnALockThatOutlastsItsPatience)
{
    RawDatabase other(file_);
    other.exec("BEGIN EXCLUSIVE");
    // Here the lock is taken before the prepare, which still succeeds because the fixture has
    // already read the schema.
    sqlite::Statement statement = sqlite::Statement::prepare(connection_, u"UPDATE t SET n = n + 1");
    try {
        // With 200 ms of patience the repetition raises ESQLite3 with SQLITE_BUSY, and n stays 0.
        sqlite::stepRepeatingWhileBusy(statement, 200ms);
        ADD_FAILURE() << "went through a held lock";
    } catch (const ESQLite3& error) {
        EXPECT_EQ(error.ErrorCode(), SQLITE_BUSY);
        EXPECT_EQ(error.Message(), u"SQLite Error 5 - database is locked");
    }
    other.exec("ROLLBACK");
    EXPECT_EQ(other.rows("SELECT n FROM t"), (std::vector<Row>{{"0"}}));
}

// With a patience of hours, a repetition of this failure would hang the test.
TEST_F(SqliteStep, TheRepetitionRaisesOtherFailuresWithoutWaiting)
{
    // Id 1 is the fixture's row, so the insert breaks the primary key. SQLITE_CONSTRAINT must be
    // raised at the first step rather than retried.
    sqlite::Statement statement = sqlite::Statement::prepare(connection_, u"INSERT INTO t VALUES (1, 5)");
    try {
        sqlite::stepRepeatingWhileBusy(statement, 10h);
        ADD_FAILURE() << "duplicate key accepted";
    } catch (const ESQLite3& error) {
        EXPECT_EQ(error.ErrorCode(), SQLITE_CONSTRAINT);
        EXPECT_EQ(error.Message(), u"SQLite Error 19 - UNIQUE constraint failed: t.id");
    }
}

} // namespace
