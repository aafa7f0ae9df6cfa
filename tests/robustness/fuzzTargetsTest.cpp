// Runs each fuzz target (fuzz/) for a bounded time: 20 seconds each in every
// test run, ten minutes each with PELLORIN_ROBUSTNESS_LONG=1. The corpus
// grows in the build folder from run to run; a finding is kept there too, and
// the target's output names it.
#include "tests/robustness/longRun.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// The program's exit code, or -1 when it could not be run or was ended by a signal.
int runToEnd(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

class FuzzTarget : public testing::TestWithParam<const char*> {};

TEST_P(FuzzTarget, FindsNothingWithinItsTime)
{
    const std::string target = GetParam();
    const std::filesystem::path work = std::filesystem::path(PELLORIN_FUZZ_WORK_DIR) / target;
    const std::filesystem::path corpus = work / "corpus";
    const std::filesystem::path findings = work / "findings";
    std::filesystem::create_directories(corpus);
    std::filesystem::create_directories(findings);

    const int seconds = robustness::shortOrLong(20, 600);
    const int exitCode = runToEnd({
        std::string(PELLORIN_FUZZ_BINARY_DIR) + "/" + target,
        "-max_total_time=" + std::to_string(seconds),
        // One input that runs this long is a hang, and a finding of its own.
        "-timeout=10",
        "-artifact_prefix=" + findings.string() + "/",
        "-print_final_stats=1",
        corpus.string(),
    });
    EXPECT_EQ(exitCode, 0) << target << " found a fault; the input that shows it is in " << findings;
}

INSTANTIATE_TEST_SUITE_P(Robustness, FuzzTarget, testing::Values("hand_over_fuzzer", "list_walk_fuzzer"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
