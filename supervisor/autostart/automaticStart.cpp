/*
 * Builds the Run-key command for the tray program from its folder.
 */
#include "automaticStart.h"

#include "workflow_store/appFolders.h"

std::u16string automaticStartCommand(std::u16string_view programFolder)
{
    return quoteIfContainsSpace(std::u16string(programFolder) + u"quillmerePellorinHelper.exe");
}
