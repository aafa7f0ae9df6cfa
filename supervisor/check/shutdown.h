#pragma once

// What the shutdown thread does once the polling has ended: stop every active
// workflow, pause, and end the product's main application.

#include "workflowCheck.h"

// The main application's image, ended by force at shutdown.
inline constexpr char16_t shutdownCommandLine[] = u"taskkill /F /IM quillmerePellorin.exe";

// Stops every active workflow, whatever its state: the processing program
// with " /stop", then the stop recorded. Identifiers that cannot go on a
// command line are skipped, as in the walks.
void stopAllWorkflows(TworkflowDBClient& store, ProgramStarter& starter,
                      const std::u16string& quillmerePellorinProcessCMD);

// The shutdown thread's body. Without a store (the start-up failed before it
// had one) no workflow is stopped, but the main application is still ended.
void shutDownProduct(TworkflowDBClient* store, ProgramStarter& starter,
                     const std::u16string& quillmerePellorinProcessCMD);
