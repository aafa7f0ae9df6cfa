#include "supervisor/autostart/automaticStart.h"

#include <gtest/gtest.h>

namespace {

TEST(AutomaticStartCommand, IsTheFolderWithTheTrayProgramsNameQuotedOnlyWithABlank)
{
    EXPECT_EQ(automaticStartCommand(u"C:\\Tools\\Pellorin\\"), u"C:\\Tools\\Pellorin\\quillmerePellorinHelper.exe");
    EXPECT_EQ(automaticStartCommand(u"C:\\Program Files\\Pellorin\\"),
              u"\"C:\\Program Files\\Pellorin\\quillmerePellorinHelper.exe\"");
}

} // namespace
