// The stand-in under Wine: it logs what it was started with, becomes idle
// for WaitForInputIdle with its record already written, stays up or ends as
// its lifetime says, and concurrent stand-ins never mix their records.
#include "tests/e2e/support/childProcess.h"
#include "tests/e2e/support/hostPath.h"
#include "tests/e2e/support/installFolder.h"
#include "tests/e2e/support/otherWindows.h"
#include "tests/e2e/support/standIns.h"
#include "tests/support/productConstants.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Raw performance counter ticks, on the clock the logged start counter is compared against.
std::int64_t performanceCounter()
{
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

class StandIn : public testing::Test {
protected:
    // Declared first: what an earlier, killed test left running ends before
    // this one starts anything (installFolder.h).
    e2e::NoLeftoverInstallFolders noLeftovers;
    e2e::InstallFolder folder;
    const std::filesystem::path program =
        folder.install(e2e::windowsPathOfBuildFile(PELLORIN_STAND_IN_EXE), product::processingImage);
    const std::filesystem::path log = folder.path() / L"stand-in log.txt";

    // The arguments follow the program's quoted path; the child runs in the install folder, with
    // an environment naming the log and the lifetime, nullopt in the tests below meaning it stays
    // up until closed.
    e2e::ChildProcess start(const std::wstring& arguments, std::optional<std::chrono::milliseconds> lifetime,
        STARTUPINFOW startupInfo = {})
    {
        return e2e::ChildProcess::start(e2e::quoted(program) + arguments,
            {.environment = e2e::standInEnvironment(log, lifetime),
                .workingFolder = folder.path().wstring(),
                .startupInfo = startupInfo});
    }

    // When no record arrives the test fails, and an empty record is returned so the caller's
    // comparisons fail too instead of reading an empty vector.
    standin::Record onlyRecord()
    {
        const std::vector<standin::Record> records = e2e::waitForStandInRecords(log, 1);
        EXPECT_EQ(records.size(), 1u);
        return records.empty() ? standin::Record{} : records.front();
    }
};

TEST_F(StandIn, LogsItsCommandLineExactlyAndAsParsed)
{
    const std::int64_t before = performanceCounter();
    // The command line mixes two blanks between words, a backslash-escaped quote inside a word,
    // two backslashes before a closing quote that reduce to one, and a tab inside quotes.
    const e2e::ChildProcess child =
        start(L" \"workflow with blanks\"  /start a\\\"b \"c d\\\\\" \"tab\there\"", 0ms);
    const standin::Record record = onlyRecord();
    const std::int64_t after = performanceCounter();

    // The raw command line must come back unchanged, doubled blank included.
    EXPECT_EQ(record.commandLine,
        e2e::quoted(program) + L" \"workflow with blanks\"  /start a\\\"b \"c d\\\\\" \"tab\there\"");
    EXPECT_EQ(record.arguments, (std::vector<std::wstring>{program.wstring(), L"workflow with blanks", L"/start",
                                    L"a\"b", L"c d\\", L"tab\there"}));
    EXPECT_EQ(record.image, product::processingImage);
    EXPECT_EQ(record.modulePath, program.wstring());
    EXPECT_EQ(record.currentFolder, folder.path().wstring());
    EXPECT_EQ(record.processId, child.id());
    // The start time is on this process's own clock.
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    EXPECT_EQ(record.performanceFrequency, frequency.QuadPart);
    // before and after bracket the child's start, so its logged counter must lie between them.
    EXPECT_GE(record.performanceCounter, before);
    EXPECT_LE(record.performanceCounter, after);
}

// As the tray program starts the processing program.
TEST_F(StandIn, ReportsAHiddenStartAtZeroPositionAndSize)
{
    // Value-initialised, so the position and size fields stay zero while their flags are set.
    STARTUPINFOW hidden{};
    hidden.dwFlags = STARTF_USEPOSITION | STARTF_USESIZE | STARTF_USESHOWWINDOW;
    hidden.wShowWindow = SW_HIDE;
    const e2e::ChildProcess child = start(L"", 0ms, hidden);
    const standin::Record record = onlyRecord();

    EXPECT_EQ(record.startupFlags, DWORD(STARTF_USEPOSITION | STARTF_USESIZE | STARTF_USESHOWWINDOW));
    EXPECT_EQ(record.showWindow, SW_HIDE);
    EXPECT_EQ(record.x, 0u);
    EXPECT_EQ(record.y, 0u);
    EXPECT_EQ(record.xSize, 0u);
    EXPECT_EQ(record.ySize, 0u);
}

// As the tray click starts the main application.
TEST_F(StandIn, ReportsNoStartupFlagsWhenStartedWithDefaults)
{
    const e2e::ChildProcess child = start(L"", 0ms);

    EXPECT_EQ(onlyRecord().startupFlags, 0u);
}

TEST_F(StandIn, IsIdleWithItsRecordWrittenAndStaysUpUntilClosed)
{
    const e2e::ChildProcess child = start(L" /start", std::nullopt);

    // Zero from waitForInputIdle counts as idle; the log must already hold the record at that
    // moment.
    ASSERT_EQ(child.waitForInputIdle(), 0u);
    EXPECT_EQ(e2e::readStandInLog(log).size(), 1u) << "the record is written before the program is idle";
    EXPECT_TRUE(child.running());

    // Wine may count the program idle while it creates its window, before
    // the window is listed.
    std::vector<HWND> windows;
    ASSERT_TRUE(e2e::waitUntil([&] {
        windows = e2e::topLevelWindows({.className = standin::windowClass, .processId = child.id()});
        return !windows.empty();
    }));
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(e2e::windowCaption(windows.front()), product::processingImage);
    // The window exists but is not shown.
    EXPECT_FALSE(e2e::windowVisible(windows.front()));
    PostMessageW(windows.front(), WM_CLOSE, 0, 0);
    // Closing the window ends the program with exit code 0.
    EXPECT_EQ(child.waitForExit(), 0u);
}

TEST_F(StandIn, WithLifetimeZeroEndsOnceIdle)
{
    // With a lifetime of zero the program exits by itself after becoming idle, leaving one record.
    const e2e::ChildProcess child = start(L" /stop", 0ms);

    EXPECT_EQ(child.waitForInputIdle(), 0u);
    EXPECT_EQ(child.waitForExit(), 0u);
    EXPECT_EQ(e2e::readStandInLog(log).size(), 1u);
}

TEST_F(StandIn, ConcurrentStandInsWriteWholeRecords)
{
    constexpr int count = 20;
    // Long arguments with escaped characters, so that records that mixed
    // would show.
    std::map<DWORD, std::wstring> argumentOf;
    std::vector<e2e::ChildProcess> children;
    for (int i = 0; i < count; ++i) {
        // Each argument is over 4000 characters of a letter chosen by its index, a to t and A to
        // T, around a tab and a backslash, so a record pieced from two processes would match no
        // expected argument.
        const std::wstring argument = L"stand-in " + std::to_wstring(i) + L" " + std::wstring(2000, L'a' + i) +
                                      L"\t\\" + std::wstring(2000, L'A' + i);
        children.push_back(start(L" \"" + argument + L"\" /start", 0ms));
        argumentOf[children.back().id()] = argument;
    }
    for (const e2e::ChildProcess& child : children)
        EXPECT_EQ(child.waitForExit(), 0u);

    const std::vector<standin::Record> records = e2e::readStandInLog(log);
    // After the count check, each record must match a distinct child: erasing its entry makes a
    // second record from the same process fail.
    ASSERT_EQ(records.size(), size_t(count));
    for (const standin::Record& record : records) {
        ASSERT_EQ(argumentOf.count(record.processId), 1u) << "one record for each stand-in";
        EXPECT_EQ(record.arguments, (std::vector<std::wstring>{program.wstring(), argumentOf[record.processId],
                                        L"/start"}));
        argumentOf.erase(record.processId);
    }
}

} // namespace
