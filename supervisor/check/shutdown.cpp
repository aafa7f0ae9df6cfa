/*
 * Stops every active workflow by starting its processing program with /stop and recording the
 * stop, then pauses 100 ms and ends the main application with taskkill.
 */
#include "shutdown.h"

#include "workflow_store/workflowDBClientU.h"

#include <chrono>
#include <thread>

void stopAllWorkflows(TworkflowDBClient& store, ProgramStarter& starter,
                      const std::u16string& quillmerePellorinProcessCMD)
{
    StringList stopAllList;
    store.listAllActiveWorkflows(stopAllList);
    for (const std::u16string& id : stopAllList) {
        // A skipped identifier is neither started nor recorded, so its row keeps its state.
        if (!fitsCommandLine(id))
            continue;
        starter.start(processingCommandLine(quillmerePellorinProcessCMD, id, u" /stop"));
        store.setWorkflowStopped(id);
    }
}

void shutDownProduct(TworkflowDBClient* store, ProgramStarter& starter,
                     const std::u16string& quillmerePellorinProcessCMD)
{
    if (store)
        stopAllWorkflows(*store, starter, quillmerePellorinProcessCMD);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // This runs whether or not a store was given.
    starter.start(shutdownCommandLine);
}
