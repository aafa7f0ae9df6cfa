// The stand-in's log format: every field survives the trip through a line,
// and lines that are not one whole record are refused.
#include "tests/programs/standInLog.h"
#include "tests/support/productConstants.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A record made to strain the format: tabs, a CR/LF pair, a trailing backslash, an empty argument
// and characters beyond the Basic Multilingual Plane, in both the command line and the arguments.
standin::Record awkwardRecord()
{
    const std::wstring program = std::wstring(L"C:\\Pellorin Test\\") + product::processingImage;
    standin::Record record;
    record.processId = 4242;
    record.performanceCounter = 123456789012345;
    record.performanceFrequency = 10'000'000;
    record.systemTime = 133'000'000'000'000'000;
    record.image = product::processingImage;
    record.modulePath = program;
    record.currentFolder = L"C:\\";
    record.commandLine = L"\"" + program + L"\" \"a\tb\" /start";
    record.startupFlags = 0x7;
    record.showWindow = 0;
    record.xSize = 640;
    record.arguments = {program, L"a\tb", L"line\r\nbreak\\", L"",
        L"\u00e4\u20ac\U0001F600=x"};
    return record;
}

TEST(StandInLog, EveryFieldSurvivesTheLine)
{
    const standin::Record record = awkwardRecord();
    const std::string line = standin::formatRecord(record);

    // The line's only newline is its last character, so the argument's own line break must have
    // been escaped.
    ASSERT_EQ(line.find('\n'), line.size() - 1) << "one record is one line";
    EXPECT_EQ(line.find('\r'), std::string::npos);
    // The line without its ending newline must parse back to an equal record.
    EXPECT_EQ(standin::parseRecord(std::string_view(line).substr(0, line.size() - 1)), record);
}

TEST(StandInLog, ALastLineWithoutItsEndIsLeftOut)
{
    const std::string line = standin::formatRecord(awkwardRecord());
    // Two whole lines and half a third: the cut tail is dropped, not treated as an error.
    const std::string log = line + line + line.substr(0, line.size() / 2);

    EXPECT_EQ(standin::parseLog(log).size(), 2u);
}

TEST(StandInLog, MixedOrCutRecordsAreRefused)
{
    const std::string line = standin::formatRecord(awkwardRecord());
    const std::string half = line.substr(0, line.size() / 2);

    // A cut record followed by a whole one, an extra field appended to a record, and a short line
    // with a non-numeric field each throw.
    EXPECT_THROW(standin::parseLog(half + line), std::invalid_argument);
    EXPECT_THROW(standin::parseLog(line.substr(0, line.size() - 1) + "\targ=extra\n"), std::invalid_argument);
    EXPECT_THROW(standin::parseLog("pid=1\tqpc=x\n"), std::invalid_argument);
}

} // namespace
