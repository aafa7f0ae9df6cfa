/*
 * Steps statements while other connections may hold the database. stepWithBusyRetries makes short
 * bursts of retries, and stepRepeatingWhileBusy repeats those bursts until a deadline and then
 * raises.
 */
#include "workflow_store/sqlite/Step.h"

#include "workflow_store/sqlite/ESQLite3.h"
#include "workflow_store/sqlite/Statement.h"

#include <thread>

namespace sqlite {

namespace {

constexpr int stepAttempts = 8;
constexpr std::chrono::milliseconds stepPause{10};
constexpr std::chrono::milliseconds repetitionPause{20};

} // namespace

int stepWithBusyRetries(Statement& statement)
{
    int result = 0;
    for (int attempt = 0; attempt < stepAttempts; ++attempt) {
        result = statement.stepOnce();
        if (!isBusyOrLocked(result))
            return result;
        std::this_thread::sleep_for(stepPause);
    }
    return result;
}

void stepRepeatingWhileBusy(Statement& statement, std::chrono::milliseconds patience)
{
    int result = stepWithBusyRetries(statement);
    if (isSuccess(result))
        return;
    // The deadline starts after the first burst. With patience of 100 ms and a database held
    // throughout, the first burst takes about 80 ms, and ESQLite3 comes at roughly 180 ms.
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (isBusyOrLocked(result) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(repetitionPause);
        result = stepWithBusyRetries(statement);
        if (isSuccess(result))
            return;
    }
    throw ESQLite3::databaseError(result, statement.errorMessage());
}

} // namespace sqlite
