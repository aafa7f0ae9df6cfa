// stopPellorinAll.exe end to end under Wine, against stand-ins copied under the
// product's image names. taskkill ends every process of an image name in the
// Wine prefix, so these tests hold the wine-session lock.
#include "tests/stop_all/stopAllTestSupport.h"
#include "tests/support/tempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// How long a process may take to start or to end before the test gives up.
constexpr DWORD deadline = 60000;

struct ToolRun {
    DWORD exitCode = STILL_ACTIVE;
    std::string output;
    std::string errors;
};

class StopAllTool : public testing::Test {
protected:
    void TearDown() override
    {
        for (UniqueHandle& process : running_) {
            TerminateProcess(process.get(), 1);
            WaitForSingleObject(process.get(), deadline);
        }
        running_.clear();
    }

    // Starts a copy of the stand-in named imageName and waits until it waits
    // for messages.
    HANDLE startStandIn(const std::wstring& imageName)
    {
        const std::wstring path = (folder_ / imageName).wstring();
        if (!fileExists(path) && !CopyFileW(standIn_.c_str(), path.c_str(), TRUE))
            ADD_FAILURE() << "cannot copy the stand-in";
        std::wstring commandLine = inQuotes(path);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION created{};
        if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                            &created)) {
            ADD_FAILURE() << "cannot start a stand-in";
            return nullptr;
        }
        CloseHandle(created.hThread);
        running_.emplace_back(created.hProcess);
        EXPECT_EQ(WaitForInputIdle(created.hProcess, deadline), 0u) << "the stand-in did not come up";
        return created.hProcess;
    }

    // Runs the tool with its standard output and error in files, and waits for its end.
    ToolRun runTool()
    {
        ToolRun run;
        const std::wstring outputFile = (folder_ / (L"stdout-" + std::to_wstring(++runs_) + L".txt")).wstring();
        const std::wstring errorFile = (folder_ / (L"stderr-" + std::to_wstring(runs_) + L".txt")).wstring();
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        UniqueHandle output = ownFile(CreateFileW(outputFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                                                  CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        UniqueHandle errors = ownFile(CreateFileW(errorFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                                                  CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!output || !errors) {
            ADD_FAILURE() << "cannot create the output files";
            return run;
        }

        std::wstring commandLine = inQuotes(tool_);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = output.get();
        startup.hStdError = errors.get();
        PROCESS_INFORMATION created{};
        if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                            &created)) {
            ADD_FAILURE() << "cannot start stopPellorinAll.exe";
            return run;
        }
        UniqueHandle process(created.hProcess);
        UniqueHandle thread(created.hThread);
        output.reset();
        errors.reset();
        if (WaitForSingleObject(process.get(), deadline) != WAIT_OBJECT_0) {
            TerminateProcess(process.get(), 1);
            ADD_FAILURE() << "stopPellorinAll.exe did not end";
            return run;
        }
        GetExitCodeProcess(process.get(), &run.exitCode);
        run.output = readFileBytes(outputFile);
        run.errors = readFileBytes(errorFile);
        return run;
    }

    static bool ends(HANDLE process) { return WaitForSingleObject(process, deadline) == WAIT_OBJECT_0; }
    static bool stillRuns(HANDLE process) { return WaitForSingleObject(process, 0) == WAIT_TIMEOUT; }

    const std::wstring tool_ = builtProgram(STOP_PELLORIN_ALL);
    const std::wstring standIn_ = builtProgram(STOP_ALL_STAND_IN);
    testsupport::TempFolder folder_;
    std::vector<UniqueHandle> running_;
    int runs_ = 0;
};

TEST_F(StopAllTool, EndsEveryProcessOfTheProductAndNoOther)
{
    // The processing program's file begins with a small letter; the tool names
    // its image with a capital one.
    std::vector<HANDLE> product;
    for (int i = 0; i < 3; ++i)
        product.push_back(startStandIn(L"quillmerePellorinProcess.exe"));
    product.push_back(startStandIn(L"quillmereEnginePellorin.exe"));
    product.push_back(startStandIn(L"quillmerePellorin.exe"));
    product.push_back(startStandIn(L"quillmerePellorinHelper.exe"));
    const HANDLE bystander = startStandIn(L"quillmerePellorinBystander.exe");
    ASSERT_FALSE(HasFailure());

    const ToolRun run = runTool();

    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.errors, "");
    for (std::size_t i = 0; i < product.size(); ++i)
        EXPECT_TRUE(ends(product[i])) << "stand-in " << i << " still runs";
    EXPECT_TRUE(stillRuns(bystander));
}

TEST_F(StopAllTool, WritesNothingAndExitsWithZeroWhenNothingRuns)
{
    const ToolRun run = runTool();

    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.errors, "");
}

TEST_F(StopAllTool, ASecondRunRightAfterFindsNothingAndBehavesTheSame)
{
    const HANDLE processing = startStandIn(L"quillmerePellorinProcess.exe");
    const HANDLE helper = startStandIn(L"quillmerePellorinHelper.exe");
    ASSERT_FALSE(HasFailure());

    const ToolRun first = runTool();
    const ToolRun second = runTool();

    EXPECT_TRUE(ends(processing));
    EXPECT_TRUE(ends(helper));
    for (const ToolRun& run : {first, second}) {
        EXPECT_EQ(run.exitCode, 0u);
        EXPECT_EQ(run.output, "");
        EXPECT_EQ(run.errors, "");
    }
}

} // namespace
