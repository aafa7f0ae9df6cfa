// The statements the settings store runs, as SQLite reports them: the eight
// set-up statements at every opening, then exactly the value statements of
// the operation, with every name and value bound (SQLite reports the text
// with its parameters unexpanded).

#include "workflow_store/applicationSettings.h"

#include "tests/support/productConstants.h"
#include "tests/workflow_store/testSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace testsupport;

namespace {

std::vector<std::string>* traced = nullptr;

int recordStatement(unsigned, void*, void*, void* text)
{
    const std::string sql = static_cast<const char*>(text);
    if (sql.rfind("--", 0) != 0)  // statements run inside triggers start with "-- TRIGGER"
        traced->push_back(sql);
    return 0;
}

// Registered as an automatic extension: SQLite calls it for every connection
// opened in this process, so the store's own connections are traced too.
int traceEveryConnection(sqlite3* db, char**, const void*)
{
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, recordStatement, nullptr);
    return SQLITE_OK;
}

const std::vector<std::string> setUp = {
    "PRAGMA synchronous=off;",
    "PRAGMA legacy_file_format=off;",
    "CREATE TABLE IF NOT EXISTS Sections(SectionID INTEGER PRIMARY KEY,SectionName TEXT UNIQUE COLLATE NoCase);",
    "CREATE TABLE IF NOT EXISTS Keys(KeyID INTEGER PRIMARY KEY,SectionID INTEGER,KeyName TEXT COLLATE NoCase,"
    "KeyValue TEXT,UNIQUE(SectionID,KeyName));",
    "CREATE INDEX IF NOT EXISTS iKeySectionID ON Keys (SectionID);",
    "CREATE TRIGGER IF NOT EXISTS sd AFTER DELETE ON Sections BEGIN DELETE FROM Keys WHERE "
    "SectionID=old.SectionID;END;",
    "CREATE TRIGGER IF NOT EXISTS su AFTER UPDATE ON Sections BEGIN UPDATE Keys SET SectionID=new.SectionID WHERE "
    "SectionID=old.SectionID;END;",
    "CREATE TRIGGER IF NOT EXISTS k AFTER DELETE ON Keys WHEN NOT EXISTS (SELECT 0 FROM Keys WHERE "
    "SectionID=old.SectionID)BEGIN DELETE FROM Sections WHERE SectionID = OLD.SectionID;END;",
};

std::vector<std::string> afterSetUp(std::vector<std::string> statements)
{
    std::vector<std::string> all = setUp;
    all.insert(all.end(), statements.begin(), statements.end());
    return all;
}

class ApplicationSettingsStatements : public ::testing::Test {
protected:
    void SetUp() override
    {
        traced = &statements_;
        ASSERT_EQ(sqlite3_auto_extension(reinterpret_cast<void (*)()>(traceEveryConnection)), SQLITE_OK);
    }

    void TearDown() override
    {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(traceEveryConnection));
        traced = nullptr;
    }

    // What the next operation runs, and only that.
    std::vector<std::string> statementsOf(void (*operation)(TapplicationSettings&))
    {
        statements_.clear();
        operation(settings_);
        return statements_;
    }

    TempFolder base_;
    TapplicationSettings settings_{product::u16(product::settingsStoreName), TsettingsBaseFolder{u16(base_.path())}};
    std::vector<std::string> statements_;
};

TEST_F(ApplicationSettingsStatements, EachOperationRunsItsOwnStatementsAfterTheSetUp)
{
    const std::string read = "SELECT KeyValue FROM Keys NATURAL JOIN Sections WHERE SectionName=? AND KeyName=?;";
    const std::string selectSection = "SELECT SectionID FROM Sections WHERE SectionName=?;";
    const std::string insertSection = "INSERT INTO Sections(SectionName)VALUES(?);";
    const std::string selectKey = "SELECT KeyID FROM Keys WHERE SectionID=? AND KeyName=?;";
    const std::string insertKey = "INSERT INTO Keys(SectionID,KeyName,KeyValue)VALUES(?,?,?);";
    const std::string updateKey = "UPDATE Keys SET KeyValue=? WHERE KeyID=?;";

    EXPECT_EQ(statementsOf([](auto& s) { s.settingValue(u"first", u"d"); }), afterSetUp({read}));
    EXPECT_EQ(statementsOf([](auto& s) { s.setValue(u"first", u"1"); }),
              afterSetUp({selectSection, insertSection, selectKey, insertKey}));
    EXPECT_EQ(statementsOf([](auto& s) { s.setValue(u"second", u"2"); }),
              afterSetUp({selectSection, selectKey, insertKey}));
    EXPECT_EQ(statementsOf([](auto& s) { s.setValue(u"FIRST", u"one"); }),
              afterSetUp({selectSection, selectKey, updateKey}));
    EXPECT_EQ(statementsOf([](auto& s) { s.clearSettings(); }),
              afterSetUp({"DELETE FROM Sections;", "DELETE FROM Keys;"}));
}

} // namespace
