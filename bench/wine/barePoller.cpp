// The baseline for the tray program's idle load: the same three queries that
// a check with nothing to do runs, every 100 milliseconds, through SQLite's C
// API alone, with no window, no thread hand-over and no store around them.
//
//   barePoller <workflows.db>
//
// Runs until it is asked to quit (WM_QUIT to its thread) or ended.
#include "bench/wine/bareQueries.h"

#include <windows.h>

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2)
        return 2;
    std::optional<bench::BareQueries> queries = bench::BareQueries::open(argv[1]);
    if (!queries)
        return 1;
    // A message queue of its own, so that it can be asked to quit.
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
    for (;;) {
        queries->runOnce();
        // The pause after each round; a message cuts it short only to quit.
        MsgWaitForMultipleObjectsEx(0, nullptr, 100, QS_ALLINPUT, 0);
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            if (message.message == WM_QUIT)
                return 0;
    }
}
