#include "supervisor/runtime/errorTexts.h"

#include <gtest/gtest.h>

namespace {

TEST(ApplicationErrorBoxText, AddsAFullStopOnlyAfterACharacterSortingAfterIt)
{
    struct Case {
        std::u16string message, shown;
    } cases[] = {
        {u"", u""},
        {u"Cannot open file C:\\x.db", u"Cannot open file C:\\x.db."},
        {u"Done.", u"Done."},
        {u"Failed to set data for 'Quillmere Pellorin Helper'", u"Failed to set data for 'Quillmere Pellorin Helper'"},
        {u"ends with a blank ", u"ends with a blank "},
        {u"ends with a digit 5", u"ends with a digit 5."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(applicationErrorBoxText(c.message), c.shown);
}

TEST(ExceptionBoxText, NamesClassModuleAddressAndMessage)
{
    EXPECT_EQ(exceptionBoxText(u"EOSError", u"quillmerePellorinHelper.exe", 0x1A2B3C,
                               u"System Error.  Code: 2.\r\nThe system cannot find the file specified"),
              u"Exception EOSError in module quillmerePellorinHelper.exe at 00000000001A2B3C.\r\n"
              u"System Error.  Code: 2.\r\nThe system cannot find the file specified.\r\n");
    EXPECT_EQ(exceptionBoxText(u"ESQLite3", u"h.exe", 0, u"Empty SQL Statement."),
              u"Exception ESQLite3 in module h.exe at 0000000000000000.\r\nEmpty SQL Statement.\r\n");
}

} // namespace
