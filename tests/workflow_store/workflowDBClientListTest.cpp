// The four lists: exact comparison of state and isActive, duplicates kept,
// NULL read as the empty text, additions at the end of the caller's list, and
// a failure inside the walk that keeps what was read before it.

#include "workflow_store/sqlite/ESQLite3.h"

#include "tests/workflow_store/workflowTableFixture.h"

using namespace testsupport;

namespace {

using ListOperation = void (TworkflowDBClient::*)(std::vector<std::u16string>&);

struct ListCase {
    const char* name;
    ListOperation list;
    std::vector<std::u16string> expected;  // after the entry that was there before
};

const std::vector<WorkflowRow> mixedRows = {
    {"a", "TRUE", "WF_STATE_START"},
    {"b", "TRUE", "WF_STATE_STOP"},
    {"a", "FALSE", "WF_STATE_START"},
    {std::nullopt, "TRUE", "WF_STATE_START"},
    {"started", "true", "WF_STATE_STARTED"},
    {"delete", " TRUE", "WF_STATE_DELETE"},
    {"deleted", "TRUE ", "WF_STATE_DELETED"},
    {"nothing", std::nullopt, std::nullopt},
    {"case", "True", "wf_state_start"},
    {"with blank", "TRUE", "WF_STATE_DELETED"},
    {"padded", "TRUE", " WF_STATE_STOP"},
    {"Stra\xC3\x9F" "e \xF0\x9F\x98\x80", "TRUE", "WF_STATE_STOP"},
    {"", "TRUE", "WF_STATE_STOP "},
};

class WorkflowDBClientList : public WorkflowTable, public ::testing::WithParamInterface<ListCase> {};

TEST_P(WorkflowDBClientList, AppendsTheIdentifiersOfExactlyTheMatchingRowsInRowOrder)
{
    insertRows(mixedRows);
    std::vector<std::u16string> list{u"from before"};
    (client().*GetParam().list)(list);

    std::vector<std::u16string> expected{u"from before"};
    expected.insert(expected.end(), GetParam().expected.begin(), GetParam().expected.end());
    EXPECT_EQ(list, expected);
}

TEST_P(WorkflowDBClientList, LeavesTheListAloneWhenNoRowMatches)
{
    insertRows({{"x", "FALSE", "WF_STATE_NEW"}});
    std::vector<std::u16string> list{u"from before"};
    (client().*GetParam().list)(list);
    EXPECT_EQ(list, std::vector<std::u16string>{u"from before"});
}

INSTANTIATE_TEST_SUITE_P(
    Lists, WorkflowDBClientList,
    ::testing::Values(
        ListCase{"NeedToStart", &TworkflowDBClient::listWorkflowsNeedToStart, {u"a", u"a", u""}},
        ListCase{"NeedToStop", &TworkflowDBClient::listWorkflowsNeedToStop, {u"b", u"Stra\u00DFe \U0001F600"}},
        ListCase{"NeedToWipe", &TworkflowDBClient::listWorkflowsNeedToWipe, {u"deleted", u"with blank"}},
        ListCase{"AllActive", &TworkflowDBClient::listAllActiveWorkflows,
                 {u"a", u"b", u"", u"with blank", u"padded", u"Stra\u00DFe \U0001F600", u""}}),
    [](const auto& info) { return std::string(info.param.name); });

class WorkflowDBClientListWalk : public WorkflowTable {};

// An identifier that the updates could never find again would have its row
// acted on at every check: a BLOB, or text that is not UTF-8, is left out of
// every list, while NULL still reads as the empty text.
TEST_F(WorkflowDBClientListWalk, LeavesOutIdentifiersThatCannotNameTheirRowAgain)
{
    raw().exec("INSERT INTO workflows (configID, isActive, state) VALUES "
               "(X'6869', 'TRUE', 'WF_STATE_START'), "               // a BLOB holding "hi"
               "(CAST(X'FF61' AS TEXT), 'TRUE', 'WF_STATE_START'), "  // a byte UTF-8 never has
               "(CAST(X'EDA080' AS TEXT), 'TRUE', 'WF_STATE_START'), " // an encoded surrogate
               "('kept', 'TRUE', 'WF_STATE_START'), "
               "(NULL, 'TRUE', 'WF_STATE_START')");

    std::vector<std::u16string> start;
    client().listWorkflowsNeedToStart(start);
    std::vector<std::u16string> active;
    client().listAllActiveWorkflows(active);

    const std::vector<std::u16string> expected{u"kept", u""};
    EXPECT_EQ(start, expected);
    EXPECT_EQ(active, expected);
}

// `workflows` as a view whose third row cannot be computed: the third step of
// the walk fails.
TEST_F(WorkflowDBClientListWalk, AFailedStepEndsTheWalkQuietlyAndKeepsWhatWasRead)
{
    raw().exec("ALTER TABLE workflows RENAME TO stored;"
               "CREATE VIEW workflows AS SELECT id, configID, configfile, isActive, status, "
               "CASE WHEN id = 3 THEN abs(-9223372036854775808) ELSE state END AS state, processingstatus "
               "FROM stored");
    raw().exec("INSERT INTO stored (id, configID, state) VALUES "
               "(1, 'one', 'WF_STATE_START'), (2, 'two', 'WF_STATE_START'), "
               "(3, 'three', 'WF_STATE_START'), (4, 'four', 'WF_STATE_START')");

    std::vector<std::u16string> list;
    client().listWorkflowsNeedToStart(list);

    EXPECT_EQ(list, (std::vector<std::u16string>{u"one", u"two"}));
}

} // namespace
