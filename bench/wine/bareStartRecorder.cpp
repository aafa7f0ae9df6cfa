#include "bench/wine/bareStartRecorder.h"

#include <stdexcept>

namespace bench {
namespace {

// What workflowDBClientU sends for setWorkflowStarted with the listed state.
constexpr const char* recordStartedSql = "UPDATE workflows SET state = ? WHERE configID = ? AND state = ?";

} // namespace

// Prepared once: the least a program that records starts must spend.
BareStartRecorder::BareStartRecorder(const std::filesystem::path& registry)
    : connection_(e2e::sql::open(registry, SQLITE_OPEN_READWRITE)),
      update_(e2e::sql::prepare(connection_.get(), recordStartedSql))
{
}

void BareStartRecorder::recordStarted(const std::wstring& configID)
{
    e2e::sql::bindText(update_.get(), 1, L"WF_STATE_STARTED");
    e2e::sql::bindText(update_.get(), 2, configID);
    e2e::sql::bindText(update_.get(), 3, L"WF_STATE_START");
    e2e::sql::stepToEnd(connection_.get(), update_.get(), "cannot record a start");
    sqlite3_reset(update_.get());
    // A record that found no row would be cheaper than the tray program's.
    if (sqlite3_changes(connection_.get()) != 1)
        throw std::runtime_error("a recorded start changed no row");
}

} // namespace bench
