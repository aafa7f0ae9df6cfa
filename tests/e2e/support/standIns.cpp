// Points stand-ins at their log and reads what they wrote.
#include "tests/e2e/support/standIns.h"

#include "supervisor/runtime/UniqueHandle.h"

#include <windows.h>

#include <stdexcept>
#include <string>

namespace e2e {
namespace {

// The whole file, shared with stand-ins that append to it meanwhile.
std::string fileBytes(const std::filesystem::path& file)
{
    const UniqueFileHandle handle(CreateFileW(file.c_str(), GENERIC_READ,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
        nullptr));
    if (!handle) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            return {};
        throw std::runtime_error("cannot open the stand-in log, error " + std::to_string(error));
    }
    std::string bytes;
    char buffer[65536];
    DWORD read = 0;
    // Reads in 64 KiB pieces until a read fails or returns nothing at the end of the file; a
    // failed read keeps what came before it.
    while (ReadFile(handle.get(), buffer, sizeof buffer, &read, nullptr) && read > 0)
        bytes.append(buffer, read);
    return bytes;
}

} // namespace

std::vector<EnvironmentChange> standInEnvironment(
    const std::filesystem::path& log, std::optional<std::chrono::milliseconds> lifetime)
{
    // With no lifetime the variable is removed from the started program's environment, not
    // inherited from the test's; a lifetime of 1500 ms gives "1500".
    return {
        {standin::logVariable, log.wstring()},
        {standin::lifetimeVariable,
            lifetime ? std::optional<std::wstring>(std::to_wstring(lifetime->count())) : std::nullopt},
    };
}

std::vector<standin::Record> readStandInLog(const std::filesystem::path& log)
{
    // Reads the whole file again on every call.
    return standin::parseLog(fileBytes(log));
}

std::vector<standin::Record> waitForStandInRecords(
    const std::filesystem::path& log, size_t count, std::chrono::milliseconds timeout)
{
    std::vector<standin::Record> records;
    // The log is reread on each poll; at the deadline the last records read come back, possibly
    // fewer than count.
    waitUntil(
        [&] {
            records = readStandInLog(log);
            return records.size() >= count;
        },
        timeout);
    return records;
}

} // namespace e2e
