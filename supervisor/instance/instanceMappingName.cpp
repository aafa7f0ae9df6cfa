/*
 * Builds the two kernel object names that copies of one program file share: the block's from the
 * path, the lock's from that.
 */
#include "instanceMappingName.h"

#include <algorithm>

namespace {

std::u16string without(std::u16string text, char16_t removed)
{
    // Remove shifts the kept units forward; erase drops the leftover tail.
    text.erase(std::remove(text.begin(), text.end(), removed), text.end());
    return text;
}

} // namespace

std::u16string instanceMappingName(std::u16string_view programPath)
{
    return without(without(std::u16string(programPath), u'\\'), u' ');
}

std::u16string instanceLockName(std::u16string_view mappingName)
{
    return u"Pellorin instance count " + std::u16string(mappingName);
}
