// The updates: the identifier is compared character for character (blank,
// double quote, empty text, letter case), every row that shares it changes,
// each update touches only its own columns, and the expected-state form
// leaves a request that arrived since the list alone.

#include "tests/workflow_store/workflowTableFixture.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <set>

using namespace testsupport;

namespace {

struct UpdateOperation {
    const char* name;
    std::function<void(TworkflowDBClient&, std::u16string_view id)> call;
    // What the operation makes of a matching row; false deletes it.
    std::function<bool(Row&)> apply;
};

bool setState(Row& row, const char* state)
{
    row[colState] = state;
    return true;
}

const UpdateOperation updateOperations[] = {
    {"setWorkflowStarted", [](auto& c, auto id) { c.setWorkflowStarted(id); },
     [](Row& r) { return setState(r, "WF_STATE_STARTED"); }},
    {"setWorkflowStopped", [](auto& c, auto id) { c.setWorkflowStopped(id); },
     [](Row& r) { return setState(r, "WF_STATE_STOPPED"); }},
    {"setWorkflowDeletedAndRemoved", [](auto& c, auto id) { c.setWorkflowDeletedAndRemoved(id); },
     [](Row&) { return false; }},
    {"setWorkflowRunning", [](auto& c, auto id) { c.setWorkflowRunning(id); },
     [](Row& r) {
         r[colStatus] = "WF_STATUS_IDLE";
         return setState(r, "WF_STATE_RUNNING");
     }},
    {"setWorkflowShutDown", [](auto& c, auto id) { c.setWorkflowShutDown(id); },
     [](Row& r) {
         r[colStatus] = "WF_STATUS_DISABLED";
         return setState(r, "WF_STATE_STOPPED");
     }},
    {"workflowEditDone", [](auto& c, auto id) { c.workflowEditDone(id); },
     [](Row& r) {
         r[colStatus] = "WF_STATUS_DISABLED";
         return setState(r, "WF_STATE_EDIT_DONE");
     }},
    {"setWorkfowProcessing", [](auto& c, auto id) { c.setWorkfowProcessing(id); },
     [](Row& r) {
         r[colStatus] = "WF_STATUS_PROCESSING";
         return true;
     }},
    {"setProcessingStats", [](auto& c, auto id) { c.setProcessingStats(id, -7); },
     [](Row& r) {
         r[colProcessingstatus] = "-7";
         return true;
     }},
};

const std::vector<WorkflowRow> identifierRows = {
    /* id 1 */ {"wf 1", "TRUE", "WF_STATE_START", "WF_STATUS_STARTING", "3"},
    /* id 2 */ {"wf 1", "FALSE", "WF_STATE_STOP", std::nullopt, std::nullopt},
    /* id 3 */ {"\"wf 1\"", "TRUE", "WF_STATE_START", "WF_STATUS_IDLE", "0"},
    /* id 4 */ {"wf\"2", "TRUE", "WF_STATE_DELETED", std::nullopt, "1"},
    /* id 5 */ {"", "TRUE", "WF_STATE_STOP", "WF_STATUS_IDLE", std::nullopt},
    /* id 6 */ {std::nullopt, "TRUE", "WF_STATE_STOP", "WF_STATUS_IDLE", std::nullopt},
    /* id 7 */ {"WF 1", "TRUE", "WF_STATE_START", std::nullopt, std::nullopt},
    /* id 8 */ {"Stra\xC3\x9F" "e \xF0\x9F\x98\x80", "TRUE", "WF_STATE_START", std::nullopt, std::nullopt},
};

struct IdentifierCase {
    std::u16string id;
    std::set<std::string> matchingRowIds;
};

const IdentifierCase identifierCases[] = {
    {u"wf 1", {"1", "2"}},                    // blank kept, shared by two rows, case exact
    {u"\"wf 1\"", {"3"}},                     // quotes are part of the text
    {u"wf\"2", {"4"}},                        // a double quote inside
    {u"", {"5"}},                             // the empty text, never NULL
    {u"Stra\u00DFe \U0001F600", {"8"}},       // UTF-16 to UTF-8 on the way in
    {u"nobody", {}},                          // changes nothing, raises nothing
    {u"wf", {}},                              // no prefix match
    {u"wf 1' OR '1'='1", {}},                 // bound, never pasted
};

class WorkflowDBClientUpdate : public WorkflowTable, public ::testing::WithParamInterface<UpdateOperation> {};

TEST_P(WorkflowDBClientUpdate, ChangesEveryRowWithTheIdentifierAndNothingElse)
{
    const UpdateOperation& operation = GetParam();
    for (const IdentifierCase& c : identifierCases) {
        raw().exec("DELETE FROM workflows");
        insertRows(identifierRows);
        std::vector<Row> expected;
        for (Row row : snapshot()) {
            const bool matches = c.matchingRowIds.count(*row[colId]) != 0;
            if (!matches || operation.apply(row))
                expected.push_back(row);
        }

        operation.call(client(), c.id);

        EXPECT_EQ(snapshot(), expected) << operation.name << " with id " << printable(c.id);
    }
}

INSTANTIATE_TEST_SUITE_P(Updates, WorkflowDBClientUpdate, ::testing::ValuesIn(updateOperations),
                         [](const auto& info) { return std::string(info.param.name); });

class WorkflowDBClientSetters : public WorkflowTable {};

TEST_F(WorkflowDBClientSetters, ProcessingStatsStoresTheIntegerAsGiven)
{
    insertRows({{"a", "TRUE", "WF_STATE_STARTED"}});
    const std::int32_t values[] = {0, -1, 42, std::numeric_limits<std::int32_t>::min(),
                                   std::numeric_limits<std::int32_t>::max()};
    for (std::int32_t value : values) {
        client().setProcessingStats(u"a", value);
        EXPECT_EQ(raw().rows("SELECT typeof(processingstatus), processingstatus FROM workflows"),
                  (std::vector<Row>{{"integer", std::to_string(value)}}));
    }
}

// The check records a new state only where the row still holds the state the
// list was read for; a request written in between must survive.
struct ExpectedStateCase {
    const char* why;
    std::function<void(TworkflowDBClient&)> call;
    std::vector<Row> afterStates;  // configID, state of the remaining rows
};

TEST_F(WorkflowDBClientSetters, WithAnExpectedStateOnlyRowsStillInThatStateChange)
{
    const ExpectedStateCase cases[] = {
        {"started only where still a start request",
         [](auto& c) { c.setWorkflowStarted(u"x", u"WF_STATE_START"); },
         {{"x", "WF_STATE_STARTED"}, {"x", "WF_STATE_STOP"}, {"x", "WF_STATE_DELETED"}, {"y", "WF_STATE_START"}}},
        {"stopped only where still a stop request",
         [](auto& c) { c.setWorkflowStopped(u"x", u"WF_STATE_STOP"); },
         {{"x", "WF_STATE_START"}, {"x", "WF_STATE_STOPPED"}, {"x", "WF_STATE_DELETED"}, {"y", "WF_STATE_START"}}},
        {"removed only where still a removal request",
         [](auto& c) { c.setWorkflowDeletedAndRemoved(u"x", u"WF_STATE_DELETED"); },
         {{"x", "WF_STATE_START"}, {"x", "WF_STATE_STOP"}, {"y", "WF_STATE_START"}}},
        {"a stop request that replaced the start is kept",
         [](auto& c) { c.setWorkflowStarted(u"y", u"WF_STATE_STOP"); },
         {{"x", "WF_STATE_START"}, {"x", "WF_STATE_STOP"}, {"x", "WF_STATE_DELETED"}, {"y", "WF_STATE_START"}}},
        {"the expected state is compared exactly",
         [](auto& c) { c.setWorkflowStopped(u"x", u"wf_state_stop"); },
         {{"x", "WF_STATE_START"}, {"x", "WF_STATE_STOP"}, {"x", "WF_STATE_DELETED"}, {"y", "WF_STATE_START"}}},
    };
    for (const ExpectedStateCase& c : cases) {
        raw().exec("DELETE FROM workflows");
        insertRows({{"x", "TRUE", "WF_STATE_START"},
                    {"x", "TRUE", "WF_STATE_STOP"},
                    {"x", "TRUE", "WF_STATE_DELETED"},
                    {"y", "TRUE", "WF_STATE_START"}});

        c.call(client());

        EXPECT_EQ(raw().rows("SELECT configID, state FROM workflows ORDER BY id"), c.afterStates) << c.why;
    }
}

} // namespace
