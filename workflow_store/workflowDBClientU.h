#pragma once

#include "workflow_store/sqlite/Connection.h"
#include "workflow_store/sqlite/Statement.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The tray program's access to the workflow registry, the `workflows` table of
// workflows.db that it shares with the product's other programs. The client
// keeps one connection open from its construction to its end and never opens a
// transaction: every statement commits by itself.
//
// Lists stop silently at the first failure while they walk the rows and keep
// what they collected; a query that cannot be prepared raises ESQLite3. Every
// change goes through writeToDataBase, which waits while another program holds
// the database and raises ESQLite3 on any other failure.
class TworkflowDBClient {
public:
    // Opens the database at `databasePath`; when no file is there, creates it
    // with its table. An existing file is never deleted, emptied or recreated.
    explicit TworkflowDBClient(const std::u16string& databasePath);
#ifdef _WIN32
    // The registry of the current user, at workflowDatabasePath().
    TworkflowDBClient();
#endif
    virtual ~TworkflowDBClient();

    TworkflowDBClient(const TworkflowDBClient&) = delete;
    TworkflowDBClient& operator=(const TworkflowDBClient&) = delete;

    // Runs the first statement of `sqlLause` with `parameters` bound to ?1, ?2,
    // ... (texts as text, integers as integers). Prepared afresh each call.
    void writeToDataBase(std::u16string_view sqlLause, const std::vector<sqlite::Parameter>& parameters = {});

    // Marks every active workflow ("TRUE" in isActive) to be started: first
    // its status, then, in a second statement, its state.
    void startupAllActiveWorkflows();

    // Append the configID of every matching row to `list`, in the order SQLite
    // delivers them; duplicates stay, a NULL reads as the empty text.
    void listWorkflowsNeedToStart(std::vector<std::u16string>& list);
    void listWorkflowsNeedToStop(std::vector<std::u16string>& list);
    void listWorkflowsNeedToWipe(std::vector<std::u16string>& list);
    void listAllActiveWorkflows(std::vector<std::u16string>& list);

    // Record one workflow's new state in every row whose configID equals `id`
    // exactly. With `expectedState`, only rows that still hold that state are
    // touched: a request another program wrote since the list was read is
    // kept instead of being overwritten.
    void setWorkflowStarted(std::u16string_view id, std::optional<std::u16string_view> expectedState = std::nullopt);
    void setWorkflowStopped(std::u16string_view id, std::optional<std::u16string_view> expectedState = std::nullopt);
    void setWorkflowDeletedAndRemoved(std::u16string_view id,
                                      std::optional<std::u16string_view> expectedState = std::nullopt);

    // For the product's other programs; the tray program does not call them.
    void setWorkflowRunning(std::u16string_view id);
    void setWorkflowShutDown(std::u16string_view id);
    void workflowEditDone(std::u16string_view id);
    void setWorkfowProcessing(std::u16string_view id);
    void setProcessingStats(std::u16string_view id, std::int32_t imagesDone);

private:
    void openWorkflowDatabase(const std::u16string& path);
    void createWorkflowDatabase(const std::u16string& path);
    void listConfigIds(std::u16string_view query, std::vector<std::u16string>& list);
    void writeForWorkflow(std::u16string_view sql, std::vector<sqlite::Parameter> parameters,
                          std::optional<std::u16string_view> expectedState);

    sqlite::Connection FDatabase;

public:
    // The texts of the states and statuses, each its own name. The walks of
    // the checks pass a listed state back as the state a row must still hold.
    const std::u16string stateTextNew = u"WF_STATE_NEW";
    const std::u16string stateTextEdit = u"WF_STATE_EDIT";
    const std::u16string stateTextEditDone = u"WF_STATE_EDIT_DONE";
    const std::u16string stateTextStart = u"WF_STATE_START";
    const std::u16string stateTextStop = u"WF_STATE_STOP";
    const std::u16string stateTextStarted = u"WF_STATE_STARTED";
    const std::u16string stateTextStopped = u"WF_STATE_STOPPED";
    const std::u16string stateTextDelete = u"WF_STATE_DELETE";
    const std::u16string stateTextDeleted = u"WF_STATE_DELETED";
    const std::u16string stateTextDisabled = u"WF_STATE_DISABLED";
    const std::u16string stateTextRunning = u"WF_STATE_RUNNING";

    const std::u16string statusTextStarting = u"WF_STATUS_STARTING";
    const std::u16string statusTextStopping = u"WF_STATUS_STOPPING";
    const std::u16string statusTextIdle = u"WF_STATUS_IDLE";
    const std::u16string statusTextProcessing = u"WF_STATUS_PROCESSING";
    const std::u16string statusTextEditmode = u"WF_STATUS_EDIT";
    const std::u16string statusTextDisabled = u"WF_STATUS_DISABLED";
};
