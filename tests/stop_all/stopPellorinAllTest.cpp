// The stop-all tool's entry with a runner of the test's own: the commands, their
// order, the guard and the failure line.
#include "stop_all/stopPellorinAllU.h"
#include "stop_all/UniqueHandle.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The command lines as the entry must build them, in the order it must run them; the tests compare
// recorded commands with this list element by element, so a change to the tool's commands or their
// order has to be made here as well.
const std::vector<std::wstring> theFourCommands{
    L"cmd.exe /ctaskkill.exe /F /IM QuillmerePellorinProcess.exe",
    L"cmd.exe /ctaskkill.exe /F /IM quillmereEnginePellorin.exe",
    L"cmd.exe /ctaskkill.exe /F /IM quillmerePellorin.exe",
    L"cmd.exe /ctaskkill.exe /F /IM quillmerePellorinHelper.exe",
};

// Records every command it is handed; fails as the test tells it.
struct RecordingRunner {
    // Every command handed over, in call order, so equality with theFourCommands checks both text
    // and sequence.
    std::vector<std::wstring> commands;
    // The showWindow argument of each call, kept parallel to commands; only returning() fills it.
    std::vector<int> showWindows;

    // Gives a runner that records each call and reports `result` every time; false stands for a
    // command that could not be started. The lambda captures this, so the RecordingRunner must
    // outlive the runner it returns.
    CommandRunner returning(bool result)
    {
        return [this, result](std::wstring_view command, int showWindow) {
            commands.emplace_back(command);
            showWindows.push_back(showWindow);
            return result;
        };
    }

    // Gives a runner that records each command and throws a copy of `failure` on call number
    // `number`, counting from 1. With number 2 the recording holds exactly the first two commands,
    // which shows the later ones were never reached.
    template <typename Failure>
    CommandRunner raisingOnCommand(std::size_t number, Failure failure)
    {
        return [this, number, failure](std::wstring_view command, int) {
            commands.emplace_back(command);
            // The command is recorded before the check, so size() already counts the current call
            // and number 1 throws on the first command.
            if (commands.size() == number)
                throw failure;
            return true;
        };
    }
};

// An anonymous pipe; what was written to it is read back once the writing end
// is closed.
struct Pipe {
    // Both ends stay empty if CreatePipe fails, so a test then hands a null handle to the code
    // under test.
    UniqueHandle read;
    UniqueHandle write;

    Pipe()
    {
        HANDLE readEnd = nullptr;
        HANDLE writeEnd = nullptr;
        // Reading happens only after the code under test has written, so the whole line has to fit
        // in the pipe's buffer; 65536 bytes is the size asked for.
        if (CreatePipe(&readEnd, &writeEnd, nullptr, 1 << 16)) {
            read.reset(readEnd);
            write.reset(writeEnd);
        }
    }

    // Collects everything written so far in 4096-byte chunks until ReadFile fails or reads
    // nothing.
    std::string written()
    {
        // Closing this process's writing end first lets ReadFile report the end of data; with a
        // writer still open the last read would wait for more.
        write.reset();
        std::string bytes;
        char chunk[4096];
        DWORD count = 0;
        while (ReadFile(read.get(), chunk, sizeof chunk, &count, nullptr) && count > 0)
            bytes.append(chunk, count);
        return bytes;
    }
};

// Wraps text in a FailureLine so writeFailureLine can be driven directly with chosen text.
FailureLine lineOf(std::wstring_view text)
{
    FailureLine line;
    line.append(text);
    return line;
}

// The expected bytes of a failure line: the text converted through the system's ANSI code page.
// Three bytes per UTF-16 unit are reserved, and the string is cut to the count the conversion
// returns, which is 0 when it fails.
std::string inAnsiCodePage(std::wstring_view text)
{
    std::string bytes(text.size() * 3, '\0');
    bytes.resize(WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), bytes.data(),
                                     static_cast<int>(bytes.size()), nullptr, nullptr));
    return bytes;
}

TEST(StopAllEntry, RunsTheFourCommandLinesInOrderWithHiddenWindows)
{
    RecordingRunner runner;

    // An empty result means the run produced no failure.
    EXPECT_FALSE(runStopAllCommands(runner.returning(true)));

    EXPECT_EQ(runner.commands, theFourCommands);
    EXPECT_EQ(runner.showWindows, std::vector<int>(4, SW_HIDE));
}

TEST(StopAllEntry, GoesOnWhenACommandCannotBeStarted)
{
    RecordingRunner runner;

    // A command that cannot be started is passed over: still no failure, and all four are tried.
    EXPECT_FALSE(runStopAllCommands(runner.returning(false)));

    EXPECT_EQ(runner.commands, theFourCommands);
}

TEST(StopAllEntry, TheFirstCommandNotStartingLeavesTheOtherThreeInOrder)
{
    std::vector<std::wstring> commands;
    const CommandRunner run = [&](std::wstring_view command, int) {
        commands.emplace_back(command);
        // Only the first call, where size() is 1, reports that its command did not start.
        return commands.size() != 1;
    };

    Pipe output;
    EXPECT_EQ(stopPellorinAll(run, output.write.get()), 0);

    EXPECT_EQ(commands, theFourCommands);
    // A command that does not start writes nothing and leaves the exit code at 0.
    EXPECT_EQ(output.written(), "");
}

TEST(StopAllEntry, AFailureSkipsTheRemainingCommands)
{
    RecordingRunner runner;

    // std::bad_alloc on the second command becomes the out-of-memory line, and the last two
    // commands are never run.
    const auto failure = runStopAllCommands(runner.raisingOnCommand(2, std::bad_alloc()));

    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->text(), L"EOutOfMemory: Out of memory");
    EXPECT_EQ(runner.commands, std::vector<std::wstring>(theFourCommands.begin(), theFourCommands.begin() + 2));
}

TEST(StopAllEntry, OtherFailuresAreAnExceptionWithTheirMessage)
{
    RecordingRunner runner;

    // Any other standard exception becomes "Exception: " followed by its what() text.
    const auto failure = runStopAllCommands(runner.raisingOnCommand(1, std::runtime_error("the pipe broke")));

    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->text(), L"Exception: the pipe broke");
    EXPECT_EQ(runner.commands.size(), 1u);
}

TEST(StopAllEntry, TheFailureLineIsWrittenEndedByCrLfAndTheExitCodeStaysZero)
{
    RecordingRunner runner;
    Pipe output;

    // The whole entry: the failure is written as one line ended by CRLF, and the exit code is
    // still 0.
    EXPECT_EQ(stopPellorinAll(runner.raisingOnCommand(3, std::bad_alloc()), output.write.get()), 0);

    EXPECT_EQ(output.written(), "EOutOfMemory: Out of memory\r\n");
    EXPECT_EQ(runner.commands.size(), 3u);
}

TEST(StopAllEntry, NothingIsWrittenWithoutAFailure)
{
    RecordingRunner runner;
    Pipe output;

    EXPECT_EQ(stopPellorinAll(runner.returning(true), output.write.get()), 0);

    EXPECT_EQ(output.written(), "");
}

TEST(StopAllEntry, TheFailureLineIsInTheAnsiCodePage)
{
    // Non-ASCII letters, so the conversion to the ANSI code page is actually exercised.
    const std::wstring text = L"Exception: caf\u00e9 \u00fcber";
    Pipe output;

    ASSERT_TRUE(writeFailureLine(output.write.get(), lineOf(text)));

    const std::string bytes = output.written();
    // Comparing with inAnsiCodePage keeps the check valid under any system code page; the literal
    // bytes are checked only under code page 1252.
    EXPECT_EQ(bytes, inAnsiCodePage(text) + "\r\n");
    if (GetACP() == 1252) {
        // The literal is split after \xfc because b and e are hex digits and would otherwise
        // extend that escape.
        EXPECT_EQ(bytes, "Exception: caf\xe9 \xfc" "ber\r\n");
    }
}

TEST(StopAllEntry, AFailureLineThatCannotBeWrittenEndsWithExitCodeOne)
{
    Pipe output;
    // With the read end closed, writing to the pipe fails.
    output.read.reset(); // nobody reads: the write fails

    EXPECT_FALSE(writeFailureLine(output.write.get(), lineOf(L"EOutOfMemory: Out of memory")));
    // A broken pipe, a null handle and INVALID_HANDLE_VALUE each make the entry return 1 when a
    // failure line cannot be written.
    for (HANDLE unwritable : {output.write.get(), HANDLE{nullptr}, INVALID_HANDLE_VALUE}) {
        RecordingRunner runner;
        EXPECT_EQ(stopPellorinAll(runner.raisingOnCommand(1, std::bad_alloc()), unwritable), 1);
    }
}

TEST(StopAllEntry, ALongMessageIsCutOffAtTheLinesCapacity)
{
    RecordingRunner runner;
    // 5000 characters, more than the line holds.
    const std::string message(5000, 'm');

    const auto failure = runStopAllCommands(runner.raisingOnCommand(1, std::runtime_error(message)));

    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->text().size(), FailureLine::capacity);
    // "Exception: " is 11 characters, so the 12th is the message's first 'm': the prefix is kept
    // and the end is cut off.
    EXPECT_EQ(failure->text().substr(0, 12), L"Exception: m");
    Pipe output;
    ASSERT_TRUE(writeFailureLine(output.write.get(), *failure));
    // Each 'm' becomes one ANSI byte, so the written size is the capacity plus 2 for CRLF.
    EXPECT_EQ(output.written().size(), FailureLine::capacity + 2);
}

} // namespace
