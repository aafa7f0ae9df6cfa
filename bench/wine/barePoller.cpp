// The baseline for the tray program's idle load: the same three queries that
// a check with nothing to do runs, every 100 milliseconds, through SQLite's C
// API alone, with no window, no thread hand-over and no store around them.
//
//   barePoller <workflows.db>
//
// Runs until it is asked to quit (WM_QUIT to its thread) or ended.
#include "tests/support/sqliteOwners.h"

#include <sqlite3.h>
#include <windows.h>

#include <string>
#include <vector>

namespace {


constexpr const char* queries[] = {
    "SELECT * FROM workflows WHERE state = \"WF_STATE_START\"",
    "SELECT * FROM workflows WHERE state = \"WF_STATE_STOP\"",
    "SELECT * FROM workflows WHERE state = \"WF_STATE_DELETED\"",
};

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2)
        return 2;
    sqlite3* handle = nullptr;
    const int opened = sqlite3_open16(argv[1], &handle);
    const testsql::Connection connection(handle);
    if (opened != SQLITE_OK)
        return 1;
    // A message queue of its own, so that it can be asked to quit.
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
    std::vector<std::u16string> identifiers;
    for (;;) {
        identifiers.clear();
        for (const char* query : queries) {
            sqlite3_stmt* raw = nullptr;
            sqlite3_prepare_v2(connection.get(), query, -1, &raw, nullptr);
            const testsql::Statement statement(raw);
            while (sqlite3_step(statement.get()) == SQLITE_ROW) {
                const auto* text = static_cast<const char16_t*>(sqlite3_column_text16(statement.get(), 1));
                identifiers.emplace_back(text ? text : u"");
            }
        }
        // The pause after each round; a message cuts it short only to quit.
        MsgWaitForMultipleObjectsEx(0, nullptr, 100, QS_ALLINPUT, 0);
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            if (message.message == WM_QUIT)
                return 0;
    }
}
