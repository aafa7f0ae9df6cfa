#include "workflow_store/sqlite/ESQLite3.h"

#include <sqlite3.h>

#include <string>

ESQLite3::ESQLite3(int errorCode, std::u16string message, const void* address)
    : Exception(u"ESQLite3", std::move(message), address), errorCode_(errorCode)
{
}

ESQLite3 ESQLite3::databaseError(int errorCode, std::u16string_view sqliteMessage, const void* address)
{
    std::u16string message = u"SQLite Error ";
    for (char digit : std::to_string(errorCode))
        message += static_cast<char16_t>(digit);
    message += u" - ";
    message += sqliteMessage;
    return ESQLite3(errorCode, std::move(message), address);
}

ESQLite3 ESQLite3::cannotOpenFile(std::u16string_view path, const void* address)
{
    return ESQLite3(SQLITE_CANTOPEN, u"Cannot open file " + std::u16string(path), address);
}

ESQLite3 ESQLite3::emptyStatement(const void* address)
{
    // SQLite itself reports success with no statement; the caller still asked
    // for something to be run, which is an error.
    return ESQLite3(SQLITE_ERROR, u"Empty SQL Statement", address);
}
