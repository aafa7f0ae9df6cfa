#pragma once

#include <chrono>

namespace sqlite {

class Statement;

// The workflow store's step: sqlite3_step at most eight times, pausing 10 ms
// after every busy or locked result (the eighth included). Returns the last
// result: ROW or DONE on success, else the failure.
int stepWithBusyRetries(Statement& statement);

// Runs a write to its end. A step that fails because another program holds
// the database (busy or locked) is stepped again, on the same statement, after
// 20 ms pauses until `patience` has passed since the first failure; then, or
// at once for any other failure, ESQLite3 carries the last result and the
// connection's message. Waiting cannot heal a read-only or corrupt file.
void stepRepeatingWhileBusy(Statement& statement, std::chrono::milliseconds patience);

} // namespace sqlite
