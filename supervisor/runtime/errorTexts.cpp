/*
 * Builds the two error box texts, each adding a full stop to the message under its own rule.
 */
#include "errorTexts.h"

std::u16string applicationErrorBoxText(const std::u16string& message)
{
    // Compares code units: a message ending in '!' or ',' sorts below '.' and gets no stop, while
    // one ending in 'a' gets one.
    if (!message.empty() && message.back() > u'.')
        return message + u".";
    return message;
}

std::u16string exceptionBoxText(const std::u16string& className, const std::u16string& moduleName,
                                std::uintptr_t moduleOffset, const std::u16string& message)
{
    std::u16string address(16, u'0');
    // Fills from the last digit backwards, four bits at a time: offset 0x1A gives fourteen zeros,
    // then "1A".
    for (auto digit = address.rbegin(); digit != address.rend(); ++digit, moduleOffset >>= 4)
        *digit = u"0123456789ABCDEF"[moduleOffset & 0xF];
    const bool endsWithFullStop = !message.empty() && message.back() == u'.';
    return u"Exception " + className + u" in module " + moduleName + u" at " + address + u".\r\n" +
           message + (endsWithFullStop ? u"" : u".") + u"\r\n";
}
