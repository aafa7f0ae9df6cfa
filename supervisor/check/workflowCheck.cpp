/*
 * Implements the check: three lists of identifiers are filled from the store, then each is walked,
 * starting the processing program per identifier with a switch and then recording the outcome. A
 * Walk bundles the switch text, the store's record method and the member holding the state that
 * the list was selected for, so one loop serves stop, wipe and start. Identifiers that cannot pass
 * as one argument are skipped and left unrecorded.
 */
#include "workflowCheck.h"

#include "workflow_store/appFolders.h"
#include "workflow_store/workflowDBClientU.h"

#include <optional>
#include <string_view>

namespace {

using Record = void (TworkflowDBClient::*)(std::u16string_view id,
                                           std::optional<std::u16string_view> expectedState);

struct Walk {
    std::u16string_view switchText;
    Record record;
    // The state the list selected: the record applies only while the row still holds it.
    const std::u16string TworkflowDBClient::*listedState;
};

void walk(const StringList& list, const Walk& how, const WalkContext& context)
{
    const std::size_t count = list.size();
    for (std::size_t index = 0; index < count; ++index) {
        const std::u16string id = list[index];
        if (!fitsCommandLine(id))
            continue;
        const std::u16string commandLine =
            processingCommandLine(context.quillmerePellorinProcessCMD, id, how.switchText);
        // Pending messages are handled before every start, so a long list does not hold them until
        // the walk ends.
        context.processMessages();
        // After the start, the record call gets the store's state text for this list through the
        // member pointer, for example stateTextStop in the stop walk.
        context.starter.start(commandLine);
        (context.store.*how.record)(id, context.store.*how.listedState);
    }
}

} // namespace

std::u16string processingCommandLine(const std::u16string& quillmerePellorinProcessCMD,
                                     const std::u16string& id, std::u16string_view switchText)
{
    // With program text P, id a b and switch /start, the result is P "a b" /start; the switch
    // carries its own leading blank.
    return quillmerePellorinProcessCMD + u" " + quoteIfContainsSpace(id) + std::u16string(switchText);
}

bool fitsCommandLine(const std::u16string& id)
{
    if (id.empty())
        return false;
    for (const char16_t c : id)
        if (c == u'"' || c < u' ')
            return false;
    // Quoted, a last backslash would escape the closing double quote.
    return !(id.back() == u'\\' && id.find(u' ') != std::u16string::npos);
}

void updateActions(TworkflowDBClient& store, StringList& actionListStart, StringList& actionListStop,
                   StringList& actionListWipe)
{
    // Clearing first means entries from a previous check never carry over.
    actionListStop.clear();
    actionListStart.clear();
    actionListWipe.clear();
    store.listWorkflowsNeedToStart(actionListStart);
    store.listWorkflowsNeedToStop(actionListStop);
    store.listWorkflowsNeedToWipe(actionListWipe);
}

void stopWorkflows(const StringList& actionListStop, const WalkContext& context)
{
    walk(actionListStop, {u" /stop", &TworkflowDBClient::setWorkflowStopped, &TworkflowDBClient::stateTextStop},
         context);
}

void wipeWorkflows(const StringList& actionListWipe, const WalkContext& context)
{
    walk(actionListWipe,
         {u" /stop", &TworkflowDBClient::setWorkflowDeletedAndRemoved, &TworkflowDBClient::stateTextDeleted},
         context);
}

void startWorkflows(const StringList& actionListStart, const WalkContext& context)
{
    walk(actionListStart,
         {u" /start", &TworkflowDBClient::setWorkflowStarted, &TworkflowDBClient::stateTextStart}, context);
}

void checkWorkflows(StringList& actionListStart, StringList& actionListStop, StringList& actionListWipe,
                    const WalkContext& context)
{
    // The lists are refilled before any walk, and stops and removals run before starts.
    updateActions(context.store, actionListStart, actionListStop, actionListWipe);
    stopWorkflows(actionListStop, context);
    wipeWorkflows(actionListWipe, context);
    startWorkflows(actionListStart, context);
}
