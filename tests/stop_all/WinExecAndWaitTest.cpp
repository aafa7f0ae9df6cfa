// WinExecAndWait under Wine, with the probe program as the started process.
#include "stop_all/UniqueHandle.h"
#include "stop_all/WinExecAndWaitU.h"
#include "tests/e2e/support/hostPath.h"
#include "tests/support/fileContents.h"
#include "tests/support/tempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <thread>

namespace {

constexpr char mappingMark[] = "stopAllProbe inheritable mapping";

// What the probe found about its own start.
std::map<std::wstring, std::wstring> readReport(const std::filesystem::path& path)
{
    const std::string bytes = testsupport::fileBytes(path);
    std::wstring text(bytes.size() / sizeof(wchar_t), L'\0');
    std::memcpy(text.data(), bytes.data(), text.size() * sizeof(wchar_t));
    std::map<std::wstring, std::wstring> report;
    for (std::size_t start = 0, end; (end = text.find(L'\n', start)) != std::wstring::npos; start = end + 1) {
        const std::wstring line = text.substr(start, end - start);
        const std::size_t equals = line.find(L'=');
        report[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return report;
}

class StopAllWinExecAndWait : public testing::Test {
protected:
    void SetUp() override
    {
        // An inheritable handle of this process: the probe reports whether it
        // got it.
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        mapping_.reset(CreateFileMappingW(INVALID_HANDLE_VALUE, &inherit, PAGE_READWRITE, 0, 4096, nullptr));
        ASSERT_TRUE(mapping_);
        void* view = MapViewOfFile(mapping_.get(), FILE_MAP_WRITE, 0, 0, sizeof mappingMark);
        ASSERT_NE(view, nullptr);
        std::memcpy(view, mappingMark, sizeof mappingMark);
        UnmapViewOfFile(view);
    }

    // The probe's report command line, padded with 'x' to length characters
    // when length is given.
    std::wstring reportCommand(std::size_t length = 0) const
    {
        std::wstring command = e2e::quoted(probe_) + L" report " + e2e::quoted(reportFile_) + L" " +
                               std::to_wstring(reinterpret_cast<std::uintptr_t>(mapping_.get()));
        if (length > 0) {
            command += L' ';
            if (length > command.size())
                command.append(length - command.size(), L'x');
        }
        return command;
    }

    const std::filesystem::path probe_ = e2e::windowsPathOfBuildFile(PELLORIN_STOP_ALL_PROBE_EXE);
    testsupport::TempFolder folder_;
    const std::filesystem::path reportFile_ = folder_ / L"report.txt";
    UniqueHandle mapping_;
};

TEST_F(StopAllWinExecAndWait, RunsTheCommandLineHiddenInANewConsoleWithoutInheritedHandles)
{
    const std::wstring command = reportCommand();

    ASSERT_TRUE(WinExecAndWait(command, SW_HIDE));

    // The probe wrote its report before it ended, and the call returned only
    // after that end.
    auto report = readReport(reportFile_);
    EXPECT_EQ(report[L"commandLine"], command);
    EXPECT_EQ(report[L"useShowWindow"], L"1");
    EXPECT_EQ(report[L"showWindow"], std::to_wstring(SW_HIDE));
    EXPECT_EQ(report[L"inheritedMapping"], L"0");
    EXPECT_EQ(report[L"priorityClass"], std::to_wstring(NORMAL_PRIORITY_CLASS));
    // A console of its own: the probe is the only process attached to it.
    EXPECT_EQ(report[L"consoleProcesses"], L"1");
}

TEST_F(StopAllWinExecAndWait, PassesTheShowWindowValueOn)
{
    ASSERT_TRUE(WinExecAndWait(reportCommand(), SW_SHOWMINNOACTIVE));

    auto report = readReport(reportFile_);
    EXPECT_EQ(report[L"useShowWindow"], L"1");
    EXPECT_EQ(report[L"showWindow"], std::to_wstring(SW_SHOWMINNOACTIVE));
}

TEST_F(StopAllWinExecAndWait, ACommandLineOfExactly20000CharactersFits)
{
    const std::wstring command = reportCommand(20000);
    ASSERT_EQ(command.size(), 20000u);

    ASSERT_TRUE(WinExecAndWait(command, SW_HIDE));

    EXPECT_EQ(readReport(reportFile_)[L"commandLine"], command);
}

TEST_F(StopAllWinExecAndWait, ACommandLineOf20001CharactersIsRefused)
{
    const std::wstring command = reportCommand(20001);
    ASSERT_EQ(command.size(), 20001u);

    EXPECT_FALSE(WinExecAndWait(command, SW_HIDE));

    // Nothing was started: a started probe would have written its report
    // before the call returned.
    EXPECT_FALSE(std::filesystem::exists(reportFile_));
}

TEST_F(StopAllWinExecAndWait, AProgramThatCannotBeStartedGivesFalse)
{
    EXPECT_FALSE(WinExecAndWait(e2e::quoted(folder_ / L"noSuchProgram.exe") + L" report", SW_HIDE));
    EXPECT_FALSE(WinExecAndWait(L"", SW_HIDE));
}

TEST_F(StopAllWinExecAndWait, WaitsUntilTheStartedProcessHasEnded)
{
    const std::wstring serial = std::to_wstring(GetCurrentProcessId());
    const std::wstring startedName = L"Local\\stopAllProbe-started-" + serial;
    const std::wstring releaseName = L"Local\\stopAllProbe-release-" + serial;
    UniqueHandle started(CreateEventW(nullptr, TRUE, FALSE, startedName.c_str()));
    UniqueHandle release(CreateEventW(nullptr, TRUE, FALSE, releaseName.c_str()));
    UniqueHandle returned(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    ASSERT_TRUE(started && release && returned);

    std::atomic<bool> released{false};
    bool result = false;
    bool releasedBeforeReturn = false;
    std::thread caller([&] {
        result = WinExecAndWait(e2e::quoted(probe_) + L" block " + startedName + L" " + releaseName, SW_HIDE);
        releasedBeforeReturn = released.load();
        SetEvent(returned.get());
    });

    // The probe is up and now waits for the release, which only this thread gives.
    const HANDLE firstOf[] = {started.get(), returned.get()};
    const DWORD first = WaitForMultipleObjects(2, firstOf, FALSE, 60000);
    const bool returnedWhileBlocked = WaitForSingleObject(returned.get(), 0) == WAIT_OBJECT_0;

    released = true;
    SetEvent(release.get());
    caller.join();

    EXPECT_EQ(first, WAIT_OBJECT_0) << "the probe did not start";
    EXPECT_FALSE(returnedWhileBlocked);
    EXPECT_TRUE(result);
    EXPECT_TRUE(releasedBeforeReturn);
}

} // namespace
