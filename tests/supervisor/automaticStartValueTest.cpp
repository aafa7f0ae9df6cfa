/*
 * Checks the text stored for automatic start: the install folder followed by the tray helper's
 * image name, put between double quotes only when the folder contains a blank.
 */
#include "supervisor/autostart/automaticStart.h"
#include "tests/support/productConstants.h"

#include <gtest/gtest.h>

namespace {

TEST(AutomaticStartCommand, IsTheFolderWithTheTrayProgramsNameQuotedOnlyWithABlank)
{
    const std::u16string helper = product::u16(product::helperImage);
    EXPECT_EQ(automaticStartCommand(u"C:\\Tools\\Pellorin\\"), u"C:\\Tools\\Pellorin\\" + helper);
    EXPECT_EQ(automaticStartCommand(u"C:\\Program Files\\Pellorin\\"), u"\"C:\\Program Files\\Pellorin\\" + helper + u"\"");
}

} // namespace
