// stopPellorinAll.exe end to end under Wine, against stand-ins copied under the
// product's image names. taskkill ends every process of an image name in the
// Wine prefix, so these tests hold the wine-session lock.
#include "tests/e2e/support/childProcess.h"
#include "tests/e2e/support/hostPath.h"
#include "tests/e2e/support/installFolder.h"
#include "tests/support/fileContents.h"
#include "tests/support/productConstants.h"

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
    // Starts a copy of the stand-in named imageName and waits until it waits
    // for messages.
    HANDLE startStandIn(const std::wstring& imageName)
    {
        const std::filesystem::path program = folder_.path() / imageName;
        if (!std::filesystem::exists(program))
            folder_.install(standIn_, imageName);
        running_.push_back(e2e::ChildProcess::start(e2e::quoted(program)));
        EXPECT_EQ(running_.back().waitForInputIdle(), 0u) << "the stand-in did not come up";
        return running_.back().handle();
    }

    // Runs the tool with its standard output and error in files, and waits for its end.
    ToolRun runTool()
    {
        ToolRun run;
        const std::filesystem::path outputFile = folder_.path() / (L"stdout-" + std::to_wstring(++runs_) + L".txt");
        const std::filesystem::path errorFile = folder_.path() / (L"stderr-" + std::to_wstring(runs_) + L".txt");
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        UniqueHandle output(CreateFileW(outputFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
        UniqueHandle errors(CreateFileW(errorFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!output || !errors) {
            ADD_FAILURE() << "cannot create the output files";
            return run;
        }

        std::wstring commandLine = e2e::quoted(tool_);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = output.get();
        startup.hStdError = errors.get();
        PROCESS_INFORMATION created{};
        if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                            &created)) {
            ADD_FAILURE() << "cannot start " << tool_.string();
            return run;
        }
        UniqueHandle process(created.hProcess);
        UniqueHandle thread(created.hThread);
        output.reset();
        errors.reset();
        if (WaitForSingleObject(process.get(), deadline) != WAIT_OBJECT_0) {
            TerminateProcess(process.get(), 1);
            ADD_FAILURE() << tool_.string() << " did not end";
            return run;
        }
        GetExitCodeProcess(process.get(), &run.exitCode);
        run.output = testsupport::fileBytes(outputFile);
        run.errors = testsupport::fileBytes(errorFile);
        return run;
    }

    static bool ends(HANDLE process) { return WaitForSingleObject(process, deadline) == WAIT_OBJECT_0; }
    static bool stillRuns(HANDLE process) { return WaitForSingleObject(process, 0) == WAIT_TIMEOUT; }

    // Declared first: what an earlier, killed test left running ends before
    // this one starts anything (installFolder.h).
    e2e::NoLeftoverInstallFolders noLeftovers_;
    const std::filesystem::path tool_ = e2e::windowsPathOfBuildFile(PELLORIN_STOP_ALL_EXE);
    const std::filesystem::path standIn_ = e2e::windowsPathOfBuildFile(PELLORIN_STAND_IN_EXE);
    // Declared before the programs: it goes after them, ending whatever still runs from it.
    e2e::InstallFolder folder_;
    std::vector<e2e::ChildProcess> running_;
    int runs_ = 0;
};

TEST_F(StopAllTool, EndsEveryProcessOfTheProductAndNoOther)
{
    // The processing program's file begins with a small letter and the main
    // application's with a capital one; the tool names their images the
    // other way round.
    std::vector<HANDLE> ofTheProduct;
    for (int i = 0; i < 3; ++i)
        ofTheProduct.push_back(startStandIn(product::processingImage));
    ofTheProduct.push_back(startStandIn(product::engineImage));
    ofTheProduct.push_back(startStandIn(product::mainApplicationImage));
    ofTheProduct.push_back(startStandIn(product::helperImage));
    const HANDLE bystander = startStandIn(L"quillmerePellorinBystander.exe");
    ASSERT_FALSE(HasFailure());

    const ToolRun run = runTool();

    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.errors, "");
    for (std::size_t i = 0; i < ofTheProduct.size(); ++i)
        EXPECT_TRUE(ends(ofTheProduct[i])) << "stand-in " << i << " still runs";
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
    const HANDLE processing = startStandIn(product::processingImage);
    const HANDLE helper = startStandIn(product::helperImage);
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
