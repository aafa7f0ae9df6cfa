#pragma once

#include "common/Exception.h"

#include <string>
#include <string_view>

// A failure that SQLite reports, raised by the workflow store and the settings
// store. ErrorCode() is SQLite's result code, kept so that callers can tell a
// missing file from a locked one without reading the message.
class ESQLite3 : public Exception {
public:
    ESQLite3(int errorCode, std::u16string message, const void* address = raiseAddress());

    int ErrorCode() const noexcept { return errorCode_; }

    // "SQLite Error %d - %s": SQLite's result code and the connection's message.
    static ESQLite3 databaseError(int errorCode, std::u16string_view sqliteMessage,
                                  const void* address = raiseAddress());
    // "Cannot open file %s": an existing database that SQLite could not open.
    static ESQLite3 cannotOpenFile(std::u16string_view path, const void* address = raiseAddress());
    // "Empty SQL Statement": a text with nothing to run (blanks, comments).
    static ESQLite3 emptyStatement(const void* address = raiseAddress());

private:
    int errorCode_;
};
