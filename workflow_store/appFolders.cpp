/*
 * Wraps text in double quotes when it holds a blank, reserving room for both quotes.
 */
#include "workflow_store/appFolders.h"

std::u16string quoteIfContainsSpace(std::u16string_view text)
{
    if (text.find(u' ') == std::u16string_view::npos)
        return std::u16string(text);
    std::u16string quoted;
    quoted.reserve(text.size() + 2);
    quoted += u'"';
    quoted += text;
    quoted += u'"';
    return quoted;
}
