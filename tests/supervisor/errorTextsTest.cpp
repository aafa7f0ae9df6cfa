/*
 * Checks the two message-box texts. An application error gets a full stop only when its last
 * character sorts after '.'; a blank (0x20) or a quote (0x27) keeps none, and a letter or a digit
 * gets one. The exception box names class, module and a 16-digit uppercase hex address on one
 * line, then the message with the same full-stop rule, each line ended by CRLF.
 */
#include "supervisor/runtime/errorTexts.h"
#include "tests/support/productConstants.h"

#include <gtest/gtest.h>

namespace {

TEST(ApplicationErrorBoxText, AddsAFullStopOnlyAfterACharacterSortingAfterIt)
{
    // Ends in a quote, which sorts before '.', so it is shown as it is.
    const std::u16string registryFailure = u"Failed to set data for '" + product::u16(product::runValueName) + u"'";
    struct Case {
        std::u16string message, shown;
    } cases[] = {
        {u"", u""},
        {u"Cannot open file C:\\x.db", u"Cannot open file C:\\x.db."},
        {u"Done.", u"Done."},
        {registryFailure, registryFailure},
        {u"ends with a blank ", u"ends with a blank "},
        {u"ends with a digit 5", u"ends with a digit 5."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(applicationErrorBoxText(c.message), c.shown);
}

TEST(ExceptionBoxText, NamesClassModuleAddressAndMessage)
{
    const std::u16string osError = product::u16(product::osErrorLine(2)) + u"The system cannot find the file specified";
    // 0x1A2B3C is shown zero-padded to 16 digits, 00000000001A2B3C; the OS text ends in a letter
    // and so gains a full stop.
    EXPECT_EQ(exceptionBoxText(u"EOSError", product::u16(product::helperImage), 0x1A2B3C, osError),
              product::u16(product::exceptionBoxTextStart(L"EOSError", product::helperImage)) +
                  u"00000000001A2B3C.\r\n" + osError + u".\r\n");
    EXPECT_EQ(exceptionBoxText(u"ESQLite3", u"h.exe", 0, u"Empty SQL Statement."),
              u"Exception ESQLite3 in module h.exe at 0000000000000000.\r\nEmpty SQL Statement.\r\n");
}

} // namespace
