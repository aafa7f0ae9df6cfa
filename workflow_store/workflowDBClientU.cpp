#include "workflow_store/workflowDBClientU.h"

#include "workflow_store/fileSystemPath.h"
#include "workflow_store/sqlite/ESQLite3.h"
#include "workflow_store/sqlite/Step.h"

#ifdef _WIN32
#include "workflow_store/appFolders.h"
#endif

#include <chrono>
#include <exception>
#include <filesystem>
#include <system_error>

namespace {

constexpr std::u16string_view createTableSql =
    u"CREATE TABLE workflows (id INTEGER PRIMARY KEY, configID TEXT, configfile TEXT, isActive TEXT, "
    u"status TEXT, state TEXT, processingstatus INTEGER);";

// Fixed texts; the workflow identifier and the value set are always bound.
constexpr std::u16string_view setStateSql = u"UPDATE workflows SET state = ? WHERE configID = ?";
constexpr std::u16string_view setStatusSql = u"UPDATE workflows SET status = ? WHERE configID = ?";
constexpr std::u16string_view setProcessingStatusSql =
    u"UPDATE workflows SET processingstatus = ? WHERE configID = ?";
constexpr std::u16string_view deleteSql = u"DELETE FROM workflows WHERE configID = ?";
constexpr std::u16string_view onlyInStateSql = u" AND state = ?";

// Another program may hold the database for a while (its own write, a
// backup). Waiting this long keeps the tray program working through that,
// while a peer that never lets go cannot freeze it for good.
constexpr std::chrono::seconds busyPatience{30};

// The lists read the identifier by its position in `SELECT *`: configID is
// the table's second column.
constexpr int configIdColumn = 1;

// Only a missing path leads to creating a database; a folder of that name
// counts as missing (SQLite then fails to make the file), and a path whose
// state cannot be read is left to the plain open, which never creates.
bool noFileAt(const std::u16string& path)
{
    std::error_code error;
    const auto status = std::filesystem::status(fileSystemPath(path), error);
    return status.type() == std::filesystem::file_type::not_found ||
           status.type() == std::filesystem::file_type::directory;
}

std::u16string quotedLiteralQuery(std::u16string_view column, std::u16string_view value)
{
    // The double-quoted word names no column, so SQLite reads it as a text.
    return u"SELECT * FROM workflows WHERE " + std::u16string(column) + u" = \"" + std::u16string(value) + u"\"";
}

} // namespace

TworkflowDBClient::TworkflowDBClient(const std::u16string& databasePath)
{
    // Should opening fail, FDatabase closes whatever SQLite handed out as the
    // half-built client unwinds.
    openWorkflowDatabase(databasePath);
}

#ifdef _WIN32
TworkflowDBClient::TworkflowDBClient() : TworkflowDBClient(workflowDatabasePath()) {}
#endif

TworkflowDBClient::~TworkflowDBClient() = default;

void TworkflowDBClient::openWorkflowDatabase(const std::u16string& path)
{
    if (noFileAt(path)) {
        createWorkflowDatabase(path);
        return;
    }
    try {
        FDatabase = sqlite::Connection::open(path, sqlite::OpenMode::ReadWrite);
    } catch (const ESQLite3& error) {
        if ((error.ErrorCode() & 0xFF) == 14)  // SQLITE_CANTOPEN
            throw ESQLite3::cannotOpenFile(path);
        throw;
    }
}

void TworkflowDBClient::createWorkflowDatabase(const std::u16string& path)
{
    FDatabase = sqlite::Connection::open(path, sqlite::OpenMode::ReadWriteCreate);
    writeToDataBase(createTableSql);
}

void TworkflowDBClient::writeToDataBase(std::u16string_view sqlLause, const std::vector<sqlite::Parameter>& parameters)
{
    sqlite::Statement statement = sqlite::Statement::prepare(FDatabase, sqlLause);
    statement.bindAll(parameters);
    sqlite::stepRepeatingWhileBusy(statement, busyPatience);
}

void TworkflowDBClient::startupAllActiveWorkflows()
{
    writeToDataBase(u"UPDATE workflows SET status=\"" + statusTextStarting + u"\" WHERE isActive = \"TRUE\"");
    writeToDataBase(u"UPDATE workflows SET state=\"" + stateTextStart + u"\" WHERE isActive = \"TRUE\"");
}

void TworkflowDBClient::listConfigIds(std::u16string_view query, std::vector<std::u16string>& list)
{
    sqlite::Statement statement = sqlite::Statement::prepare(FDatabase, query);
    try {
        while (sqlite::isRow(sqlite::stepWithBusyRetries(statement))) {
            // The updates find a row again by its identifier; one they never
            // could would be acted on at every check, so it is left out.
            if (statement.columnTextReadsBack(configIdColumn))
                list.push_back(statement.columnText(configIdColumn));
        }
    } catch (const std::exception&) {
        // A failure inside the walk ends it without a word: the next check
        // reads the table again, and what was collected stays usable.
    }
}

void TworkflowDBClient::listWorkflowsNeedToStart(std::vector<std::u16string>& list)
{
    listConfigIds(quotedLiteralQuery(u"state", stateTextStart), list);
}

void TworkflowDBClient::listWorkflowsNeedToStop(std::vector<std::u16string>& list)
{
    listConfigIds(quotedLiteralQuery(u"state", stateTextStop), list);
}

void TworkflowDBClient::listWorkflowsNeedToWipe(std::vector<std::u16string>& list)
{
    listConfigIds(quotedLiteralQuery(u"state", stateTextDeleted), list);
}

void TworkflowDBClient::listAllActiveWorkflows(std::vector<std::u16string>& list)
{
    listConfigIds(quotedLiteralQuery(u"isActive", u"TRUE"), list);
}

void TworkflowDBClient::writeForWorkflow(std::u16string_view sql, std::vector<sqlite::Parameter> parameters,
                                         std::optional<std::u16string_view> expectedState)
{
    if (!expectedState) {
        writeToDataBase(sql, parameters);
        return;
    }
    parameters.emplace_back(*expectedState);
    writeToDataBase(std::u16string(sql) + std::u16string(onlyInStateSql), parameters);
}

void TworkflowDBClient::setWorkflowStarted(std::u16string_view id, std::optional<std::u16string_view> expectedState)
{
    writeForWorkflow(setStateSql, {stateTextStarted, id}, expectedState);
}

void TworkflowDBClient::setWorkflowStopped(std::u16string_view id, std::optional<std::u16string_view> expectedState)
{
    writeForWorkflow(setStateSql, {stateTextStopped, id}, expectedState);
}

void TworkflowDBClient::setWorkflowDeletedAndRemoved(std::u16string_view id,
                                                     std::optional<std::u16string_view> expectedState)
{
    writeForWorkflow(deleteSql, {id}, expectedState);
}

void TworkflowDBClient::setWorkflowRunning(std::u16string_view id)
{
    writeToDataBase(setStateSql, {stateTextRunning, id});
    writeToDataBase(setStatusSql, {statusTextIdle, id});
}

void TworkflowDBClient::setWorkflowShutDown(std::u16string_view id)
{
    writeToDataBase(setStateSql, {stateTextStopped, id});
    writeToDataBase(setStatusSql, {statusTextDisabled, id});
}

void TworkflowDBClient::workflowEditDone(std::u16string_view id)
{
    writeToDataBase(setStatusSql, {statusTextDisabled, id});
    writeToDataBase(setStateSql, {stateTextEditDone, id});
}

void TworkflowDBClient::setWorkfowProcessing(std::u16string_view id)
{
    writeToDataBase(setStatusSql, {statusTextProcessing, id});
}

void TworkflowDBClient::setProcessingStats(std::u16string_view id, std::int32_t imagesDone)
{
    writeToDataBase(setProcessingStatusSql, {std::int64_t{imagesDone}, id});
}
