// The instance limiter with real processes: copies of a probe program that
// holds nothing but a limiter, started from install folders of their own.

#include "supervisor/instance/instanceRecord.h"
#include "supervisor/runtime/UniqueHandle.h"
#include "tests/e2e/support/childProcess.h"
#include "tests/e2e/support/hostPath.h"
#include "tests/e2e/support/installFolder.h"
#include "tests/e2e/support/waitUntil.h"
#include "tests/support/productConstants.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Report = std::map<std::string, std::string>;

// The report is UTF-8; kernel object names are UTF-16.
std::wstring fromUtf8(const std::string& text)
{
    // The UTF-8 bytes are handed over as char8_t, so wstring() converts them to UTF-16.
    return std::filesystem::path(std::u8string(text.begin(), text.end())).wstring();
}

// Reads key=value lines, split at the first '='; lines without '=' are skipped and a repeated key
// keeps its last value. Empty while the file cannot be opened, which report() treats as "not
// written yet".
std::optional<Report> readReport(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    Report report;
    for (std::string line; std::getline(in, line);)
        if (const size_t equals = line.find('='); equals != std::string::npos)
            report[line.substr(0, equals)] = line.substr(equals + 1);
    return report;
}

// The shared record as another process sees it; nothing once the block is gone.
std::optional<InstanceRecord> sharedRecord(const std::string& mappingName)
{
    // Opened read-only by name; when no object of that name exists the result is empty, which
    // blockGone waits for.
    const UniqueHandle mapping(OpenFileMappingW(FILE_MAP_READ, FALSE, fromUtf8(mappingName).c_str()));
    if (!mapping)
        return std::nullopt;
    // A mapping that exists but cannot be viewed throws instead of passing for a missing block.
    const UniqueMappedView view(MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, instanceRecordSize));
    if (!view)
        throw std::runtime_error("the block exists but cannot be mapped");
    return readInstanceRecord(view.get());
}

bool blockGone(const std::string& mappingName)
{
    // Polls through e2e::waitUntil until the name no longer opens; false when that never happens.
    return e2e::waitUntil([&] { return !sharedRecord(mappingName); });
}

// One running copy of the probe.
class Probe {
public:
    // Whether the probe destroys its window when closed; keepingTheWindow adds the keepWindow
    // argument.
    enum class End { destroyingTheWindow, keepingTheWindow };

    // The command line is the quoted probe path, the quoted report path, the instance limit, then
    // 1 or 0 for enabled and, when asked, keepWindow. reportPath_ is declared before process_, so
    // it is ready when the command line is built; the counter gives report-1.txt, report-2.txt and
    // so on in the program's folder.
    Probe(const std::filesystem::path& program, std::uint32_t maxInstances, bool enabled = true,
          End end = End::destroyingTheWindow)
        : reportPath_(program.parent_path() / (L"report-" + std::to_wstring(++started_) + L".txt")),
          process_(e2e::ChildProcess::start(L"\"" + program.wstring() + L"\" \"" + reportPath_.wstring() + L"\" " +
                                            std::to_wstring(maxInstances) + (enabled ? L" 1" : L" 0") +
                                            (end == End::keepingTheWindow ? L" keepWindow" : L"")))
    {
    }

    // What the copy's limiter did, once the copy has said it.
    const Report& report()
    {
        // The first successful read is cached; later calls return it without rereading the file.
        if (!report_ && !e2e::waitUntil([&] { return (report_ = readReport(reportPath_)).has_value(); }))
            throw std::runtime_error("the probe wrote no report");
        return *report_;
    }
    std::string operator[](const std::string& key) { return report().count(key) ? report().at(key) : "<none>"; }

    std::string state() { return (*this)["state"]; }
    std::string mappingName() { return (*this)["mappingName"]; }
    HWND applicationWindow() { return windowIn("applicationWindow"); }
    // The window as the shared record holds it.
    std::uint32_t recordedWindow() { return windowHandleValue(reinterpret_cast<std::uintptr_t>(applicationWindow())); }

    // Closes the copy's window, which ends it; its exit code.
    std::optional<DWORD> close()
    {
        // Posts WM_CLOSE to the probe's main window, then waits for the process and returns its
        // exit code.
        PostMessageW(windowIn("mainWindow"), WM_CLOSE, 0, 0);
        return process_.waitForExit();
    }
    std::optional<DWORD> waitForExit() const { return process_.waitForExit(); }
    void kill() const noexcept { process_.terminate(); }

private:
    HWND windowIn(const std::string& key)
    {
        // The report gives handles as decimal numbers, parsed here and turned back into an HWND.
        return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(std::stoull(report().at(key))));
    }

    // Shared by all probes in this process, so each report file name is unique.
    static inline std::atomic<unsigned> started_{0};
    std::filesystem::path reportPath_;
    e2e::ChildProcess process_;
    // Empty until the report has been read.
    std::optional<Report> report_;
};

class InstanceLimiter : public testing::Test {
protected:
    std::filesystem::path install(const e2e::InstallFolder& folder)
    {
        // The installed copy is named with a blank in it.
        return folder.install(e2e::windowsPathOfBuildFile(PELLORIN_INSTANCE_PROBE_EXE), L"instance probe.exe");
    }

    // Declared first: what an earlier, killed test left running ends before
    // this one starts anything (installFolder.h).
    e2e::NoLeftoverInstallFolders noLeftovers;
    e2e::InstallFolder folder;
    // Declared after folder, so the install runs into a folder that already exists.
    const std::filesystem::path program = install(folder);
};

TEST_F(InstanceLimiter, ASecondCopyIsRefusedAndHandsOverToTheFirst)
{
    Probe first(program, 1);
    ASSERT_EQ(first.state(), "firstCopy");
    ASSERT_TRUE(IsWindow(first.applicationWindow())) << "the record names the copy's application window";
    const std::string name = first.mappingName();
    // The install path holds blanks and backslashes, yet the mapping's name must contain neither.
    EXPECT_EQ(name.find_first_of(" \\"), std::string::npos) << name;
    ASSERT_TRUE(sharedRecord(name));
    EXPECT_EQ(sharedRecord(name)->instanceCount, 1u);
    EXPECT_EQ(sharedRecord(name)->windowHandle, first.recordedWindow());

    // A minimised recorded window is restored by the hand-over.
    ShowWindow(first.applicationWindow(), SW_SHOWMINNOACTIVE);
    // Waits until the window is really minimised before the second copy starts.
    ASSERT_TRUE(e2e::waitUntil([&] { return IsIconic(first.applicationWindow()) != FALSE; }));

    // With a limit of 1 the second copy is refused and hands over to the window in the record.
    Probe second(program, 1);
    EXPECT_EQ(second.state(), "refused");
    EXPECT_EQ(second.waitForExit(), 0u) << "the refused copy ends by itself";
    EXPECT_EQ(second["lastInstanceHandle"], std::to_string(first.recordedWindow()));
    EXPECT_EQ(second["ownWindowVisibleAtHandOver"], "0") << "its own application window is hidden first";
    EXPECT_EQ(second["showMainFormAtHandOver"], "0");
    // The hand-over event sees the recorded window still minimised, so it runs before the window
    // is restored.
    EXPECT_EQ(second["recordedWindowIconicAtHandOver"], "1") << "the event runs before the restore";
    EXPECT_FALSE(IsIconic(first.applicationWindow()));

    ASSERT_TRUE(sharedRecord(name));
    EXPECT_EQ(sharedRecord(name)->instanceCount, 1u) << "the refused copy neither counted nor uncounted itself";
    EXPECT_EQ(sharedRecord(name)->windowHandle, first.recordedWindow());

    EXPECT_EQ(first.close(), 0u);
    // Once the only copy ends, the block is gone and the next copy starts as the first one again.
    EXPECT_TRUE(blockGone(name));
    Probe next(program, 1);
    EXPECT_EQ(next.state(), "firstCopy");
    EXPECT_EQ(next.close(), 0u);
}

TEST_F(InstanceLimiter, WithRoomForTwoTheThirdCopyHandsOverToTheSecond)
{
    Probe first(program, 2);
    ASSERT_EQ(first.state(), "firstCopy");
    Probe second(program, 2);
    ASSERT_EQ(second.state(), "counted");
    const std::string name = first.mappingName();
    ASSERT_TRUE(sharedRecord(name));
    EXPECT_EQ(sharedRecord(name)->instanceCount, 2u);
    // The record names the latest counted copy's window, so the third copy hands over to the
    // second, not the first.
    EXPECT_EQ(sharedRecord(name)->windowHandle, second.recordedWindow());

    Probe third(program, 2);
    EXPECT_EQ(third.state(), "refused");
    EXPECT_EQ(third["lastInstanceHandle"], std::to_string(second.recordedWindow()));
    EXPECT_EQ(third.waitForExit(), 0u);

    EXPECT_EQ(second.close(), 0u);
    ASSERT_TRUE(sharedRecord(name));
    EXPECT_EQ(sharedRecord(name)->instanceCount, 1u) << "a counted copy takes itself out when it ends";
    EXPECT_EQ(sharedRecord(name)->windowHandle, second.recordedWindow()) << "ending does not rewrite the window";
    EXPECT_EQ(first.close(), 0u);
}

TEST_F(InstanceLimiter, ACopyThatEndsWithoutDestroyingItsWindowStillLeavesTheCount)
{
    Probe first(program, 2);
    ASSERT_EQ(first.state(), "firstCopy");
    // This copy ends without destroying its window, yet its end must still lower the count.
    Probe second(program, 2, true, Probe::End::keepingTheWindow);
    ASSERT_EQ(second.state(), "counted");
    const std::string name = first.mappingName();
    EXPECT_EQ(second.close(), 0u);
    ASSERT_TRUE(sharedRecord(name));
    EXPECT_EQ(sharedRecord(name)->instanceCount, 1u);
    EXPECT_EQ(first.close(), 0u);
}

TEST_F(InstanceLimiter, WithNoRoomTheFirstCopyRunsAllTheSameAndLaterOnesAreRefused)
{
    // A limit of 0 still lets the first copy run; every later one is refused.
    Probe first(program, 0);
    ASSERT_EQ(first.state(), "firstCopy");
    Probe second(program, 0);
    EXPECT_EQ(second.state(), "refused");
    EXPECT_EQ(second.waitForExit(), 0u);
    ASSERT_TRUE(sharedRecord(first.mappingName()));
    EXPECT_EQ(sharedRecord(first.mappingName())->instanceCount, 1u);
    EXPECT_EQ(first.close(), 0u);
}

TEST_F(InstanceLimiter, TheSameFileInTwoFoldersHasTwoLimits)
{
    const e2e::InstallFolder otherFolder;
    Probe here(program, 1);
    // A separate install folder gets a mapping name of its own, so each folder counts its copies
    // apart.
    Probe there(install(otherFolder), 1);
    EXPECT_EQ(here.state(), "firstCopy");
    EXPECT_EQ(there.state(), "firstCopy");
    EXPECT_NE(here.mappingName(), there.mappingName());
    for (Probe* probe : {&here, &there}) {
        ASSERT_TRUE(sharedRecord(probe->mappingName()));
        EXPECT_EQ(sharedRecord(probe->mappingName())->instanceCount, 1u);
        EXPECT_EQ(sharedRecord(probe->mappingName())->windowHandle, probe->recordedWindow());
        EXPECT_EQ(probe->close(), 0u);
    }
}

TEST_F(InstanceLimiter, ACopyEndedByForceLeavesNoCountOnceItsBlockIsGone)
{
    Probe killed(program, 1);
    ASSERT_EQ(killed.state(), "firstCopy");
    const std::string name = killed.mappingName();
    // Ended by force, the copy takes nothing off the count; the block disappears only once no
    // process holds it, and the next copy starts over at 1.
    killed.kill();
    EXPECT_TRUE(blockGone(name));
    Probe next(program, 1);
    EXPECT_EQ(next.state(), "firstCopy");
    ASSERT_TRUE(sharedRecord(name));
    EXPECT_EQ(sharedRecord(name)->instanceCount, 1u);
    EXPECT_EQ(next.close(), 0u);
}

TEST_F(InstanceLimiter, ADisabledLimiterTouchesNoBlock)
{
    // A disabled limiter reports idle and creates no block, so the copy started after it is still
    // the first.
    Probe disabled(program, 1, false);
    ASSERT_EQ(disabled.state(), "idle");
    Probe first(program, 1);
    const std::string name = first.mappingName();
    EXPECT_EQ(first.state(), "firstCopy") << "the disabled copy made no block and counted nowhere";
    EXPECT_EQ(disabled.close(), 0u);
    ASSERT_TRUE(sharedRecord(name));
    EXPECT_EQ(sharedRecord(name)->instanceCount, 1u) << "its end took nothing from the count";
    EXPECT_EQ(first.close(), 0u);
}

TEST_F(InstanceLimiter, CopiesStartedTogetherNeverShareTheOnePlace)
{
    std::vector<std::unique_ptr<Probe>> copies;
    // Four copies started back to back race for the single place; exactly one may win it.
    for (int n = 0; n < 4; ++n)
        copies.push_back(std::make_unique<Probe>(program, 1));
    int counted = 0;
    for (const auto& copy : copies) {
        const std::string state = copy->state();
        EXPECT_TRUE(state == "firstCopy" || state == "refused") << state;
        counted += state == "firstCopy";
    }
    EXPECT_EQ(counted, 1);
    const std::string name = copies.front()->mappingName();
    ASSERT_TRUE(sharedRecord(name));
    EXPECT_EQ(sharedRecord(name)->instanceCount, 1u);
}

TEST_F(InstanceLimiter, ABlockThatCannotBeCreatedEndsTheCopyWithTheSystemsError)
{
    // Taken from a copy that has ended and whose block is gone, so the name is free for the event
    // below.
    std::string name;
    {
        Probe probe(program, 1);
        name = probe.mappingName();
        ASSERT_EQ(probe.close(), 0u);
        ASSERT_TRUE(blockGone(name));
    }
    // Another kind of object holds the name, so no mapping can take it.
    const UniqueHandle squatter(CreateEventW(nullptr, TRUE, FALSE, fromUtf8(name).c_str()));
    ASSERT_TRUE(squatter);

    Probe failing(program, 1);
    // The failing copy ends with exit code 1, and its error must begin with "EOSError: " and the
    // system's text; rfind at position 0 tests that prefix.
    EXPECT_EQ(failing.waitForExit(), 1u);
    const std::wstring_view osError = product::osErrorText;
    EXPECT_EQ(failing["error"].rfind("EOSError: " + std::string(osError.begin(), osError.end()), 0), 0u)
        << failing["error"];
}

} // namespace
