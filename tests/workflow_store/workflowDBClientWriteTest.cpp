// writeToDataBase and the start-up marking.

#include "workflow_store/sqlite/ESQLite3.h"

#include "tests/workflow_store/workflowTableFixture.h"

#include <cstdint>
#include <limits>

using namespace testsupport;

namespace {

class WorkflowDBClientWrite : public WorkflowTable {};

TEST_F(WorkflowDBClientWrite, BindsTextsAndIntegersInOrder)
{
    // The blank, double quote, semicolon and comment marker are stored verbatim, which shows the
    // value is bound rather than pasted into the SQL.
    const std::u16string identifier = u"Stra\u00DFe \U0001F600 \"x\"; DROP TABLE workflows; --";
    // The parameters mix a std::u16string, an empty view and a 64-bit integer, and they bind to
    // the placeholders from left to right.
    client().writeToDataBase(u"INSERT INTO workflows (configID, state, processingstatus) VALUES (?, ?, ?)",
                             {identifier, std::u16string_view(u""), std::numeric_limits<std::int64_t>::min()});

    // typeof(state) being "text" shows the empty view binds an empty string, not NULL. The
    // smallest int64 comes back unchanged as its decimal text.
    EXPECT_EQ(raw().rows("SELECT configID, typeof(state), state, processingstatus FROM workflows"),
              (std::vector<Row>{{"Stra\xC3\x9F" "e \xF0\x9F\x98\x80 \"x\"; DROP TABLE workflows; --", "text", "",
                                 "-9223372036854775808"}}));
}

TEST_F(WorkflowDBClientWrite, RunsOnlyTheFirstStatementOfTheText)
{
    // The text holds two statements, but only the first one is expected to run, so the row
    // "second" never appears.
    client().writeToDataBase(u"INSERT INTO workflows (configID) VALUES ('first'); "
                             u"INSERT INTO workflows (configID) VALUES ('second');");
    EXPECT_EQ(raw().rows("SELECT configID FROM workflows"), (std::vector<Row>{{"first"}}));
}

TEST_F(WorkflowDBClientWrite, RaisesWhenTheTextCannotBeRun)
{
    struct Case {
        const char* why;
        std::u16string sql;
        std::vector<sqlite::Parameter> parameters;
        int errorCode;
        std::u16string message;
    };
    // Code 1 is SQLITE_ERROR and 25 is SQLITE_RANGE. Text holding only blanks and comments gets
    // the same "Empty SQL Statement" error as empty text, because it contains no statement to run.
    const Case cases[] = {
        {"empty text", u"", {}, 1, u"Empty SQL Statement"},
        {"blanks and comments only", u"  \n-- nothing\n/* here */ ", {}, 1, u"Empty SQL Statement"},
        {"syntax error", u"UPDATE workflows SET WHERE", {}, 1, u"SQLite Error 1 - near \"WHERE\": syntax error"},
        {"missing table", u"DELETE FROM workflow", {}, 1, u"SQLite Error 1 - no such table: workflow"},
        {"more values than parameters", u"INSERT INTO workflows (configID) VALUES (?)",
         {std::u16string_view(u"a"), std::u16string_view(u"b")}, 25, u"SQLite Error 25 - column index out of range"},
    };
    for (const Case& c : cases) {
        try {
            client().writeToDataBase(c.sql, c.parameters);
            ADD_FAILURE() << c.why << ": no error";
        } catch (const ESQLite3& error) {
            EXPECT_EQ(error.ErrorCode(), c.errorCode) << c.why;
            EXPECT_EQ(error.Message(), c.message) << c.why;
        }
    }
    // The check after the loop shows that none of the failing calls left a row behind, the extra
    // binding included.
    EXPECT_TRUE(snapshot().empty());
}

TEST_F(WorkflowDBClientWrite, AConstraintFailureRaisesTheDatabaseError)
{
    // The unique index exists only in this test, so a second row with configID "a" breaks it.
    raw().exec("CREATE UNIQUE INDEX oneRowPerConfig ON workflows (configID)");
    insertRows({{"a", "TRUE", "WF_STATE_STOP"}});
    try {
        client().writeToDataBase(u"INSERT INTO workflows (configID) VALUES (?)", {std::u16string_view(u"a")});
        ADD_FAILURE() << "duplicate accepted";
    } catch (const ESQLite3& error) {
        // Code 19 is SQLite's SQLITE_CONSTRAINT, and the message names the table and column.
        EXPECT_EQ(error.ErrorCode(), 19);
        EXPECT_EQ(error.Message(), u"SQLite Error 19 - UNIQUE constraint failed: workflows.configID");
    }
}

// Only the exact text "TRUE" marks a row active; an active row becomes a
// start request whatever it held, an inactive one keeps everything.
TEST_F(WorkflowDBClientWrite, StartupMarksEveryActiveRowAndNoOther)
{
    insertRows({
        {"active stop", "TRUE", "WF_STATE_STOP", "WF_STATUS_IDLE"},
        {"active deleted", "TRUE", "WF_STATE_DELETED", std::nullopt},
        {"active started", "TRUE", "WF_STATE_STARTED", "WF_STATUS_PROCESSING"},
        {"active no state", "TRUE", std::nullopt, std::nullopt},
        {"lower case", "true", "WF_STATE_STOP", "WF_STATUS_IDLE"},
        {"mixed case", "True", "WF_STATE_STOP", "WF_STATUS_IDLE"},
        {"blank before", " TRUE", "WF_STATE_STOP", "WF_STATUS_IDLE"},
        {"blank after", "TRUE ", "WF_STATE_STOP", "WF_STATUS_IDLE"},
        {"null", std::nullopt, "WF_STATE_STOP", "WF_STATUS_IDLE"},
        {"false", "FALSE", "WF_STATE_DELETED", std::nullopt},
    });
    // The expectation is built from the rows as stored before the call and changed only where the
    // test expects a change.
    std::vector<Row> expected = snapshot();
    for (Row& row : expected)
        if (row[colIsActive] == "TRUE") {
            row[colStatus] = "WF_STATUS_STARTING";
            row[colState] = "WF_STATE_START";
        }

    client().startupAllActiveWorkflows();

    // The comparison covers every column of every row, so it would also catch a change to an
    // inactive row or to another column.
    EXPECT_EQ(snapshot(), expected);
}

} // namespace
