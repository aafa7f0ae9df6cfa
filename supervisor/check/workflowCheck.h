#pragma once

// The check that keeps the workflows running, as plain functions over the
// store and the action lists, so they run the same on Windows and in the
// native tests. The main window calls them with its process component and
// its message pump.

#include "supervisor/runtime/ProgramStarter.h"

#include <functional>
#include <string>
#include <vector>

class TworkflowDBClient;

using StringList = std::vector<std::u16string>;

// The processing program's command line: the program path (already quoted
// when it holds a blank), a blank, the identifier (quoted when it holds a
// blank) and the switch (" /start" or " /stop").
std::u16string processingCommandLine(const std::u16string& quillmerePellorinProcessCMD,
                                     const std::u16string& id, std::u16string_view switchText);

// Whether an identifier reaches the processing program as one argument, the
// one it is. The identifier is only put between double quotes when it holds
// a blank, nothing in it escaped: a double quote, a control character (a tab
// splits the argument) or, when quoted, a last backslash (it escapes the
// closing quote) would change the arguments, and an empty identifier puts
// none there. The walks and the shutdown skip all of these.
bool fitsCommandLine(const std::u16string& id);

// Empties the three action lists and fills them from the store.
void updateActions(TworkflowDBClient& store, StringList& actionListStart, StringList& actionListStop,
                   StringList& actionListWipe);

// What a walk needs besides its list.
struct WalkContext {
    TworkflowDBClient& store;
    ProgramStarter& starter;
    const std::u16string& quillmerePellorinProcessCMD;
    // Handles the main thread's pending window messages; runs before each start.
    std::function<void()> processMessages;
};

// The three walks: for each identifier of the list, start the processing
// program with the walk's switch, then record the outcome, only where the row
// still holds the state that the list was filled for (a request written
// meanwhile by another program is kept).
void stopWorkflows(const StringList& actionListStop, const WalkContext& context);
void wipeWorkflows(const StringList& actionListWipe, const WalkContext& context);
void startWorkflows(const StringList& actionListStart, const WalkContext& context);

// One check, in its order: the lists filled afresh from the store, then every
// stop, then every removal, then every start.
void checkWorkflows(StringList& actionListStart, StringList& actionListStop, StringList& actionListWipe,
                    const WalkContext& context);
