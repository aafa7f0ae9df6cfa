/*
 * Reads, writes and deletes the automatic-start value through TRegistry, each call opening the key
 * afresh from the RunKey's root and path.
 */
#include "automaticStart.h"

#include "supervisor/runtime/Registry.h"

bool automaticStartupEnabled(const RunKey& runKey)
{
    TRegistry registry(runKey.root);
    // ValueExists is reached only when the read-only open succeeded.
    return registry.OpenKeyReadOnly(runKey.path) && registry.ValueExists(std::u16string(automaticStartValueName));
}

void writeAutomaticStartup(std::u16string_view programFolder, const RunKey& runKey)
{
    const std::u16string command = automaticStartCommand(programFolder);
    TRegistry registry(runKey.root);
    // Not tested here: with no key open, the write fails and says so.
    registry.OpenKey(runKey.path, true);
    registry.WriteString(std::u16string(automaticStartValueName), command);
}

void deleteAutomaticStartup(const RunKey& runKey)
{
    TRegistry registry(runKey.root);
    // Opened with false, a missing key is not created, and the delete is skipped.
    if (registry.OpenKey(runKey.path, false))
        registry.DeleteValue(std::u16string(automaticStartValueName));
}
