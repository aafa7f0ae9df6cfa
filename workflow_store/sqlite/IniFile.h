#pragma once

#include "workflow_store/sqlite/Connection.h"
#include "workflow_store/sqlite/Statement.h"

#include <string>
#include <string_view>

namespace sqlite {

// An ini file of sections and keys kept in an SQLite database: tables Sections
// and Keys, index iKeySectionID, triggers sd, su and k. Making the object opens
// the file (creating it when missing) and lays out the tables; the object's
// end finalizes its statements and closes the file. Section and key names
// compare with NOCASE. Every SQLite result other than OK, ROW or DONE raises
// ESQLite3; nothing waits for a lock held by another connection.
class IniFile {
public:
    explicit IniFile(const std::u16string& fileName);

    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    // The stored text (a NULL value reads as the empty text), or
    // `defaultValue` when the key does not exist.
    std::u16string ReadString(std::u16string_view section, std::u16string_view key,
                              std::u16string_view defaultValue);
    // Adds the section and the key when missing, else replaces the value.
    void WriteString(std::u16string_view section, std::u16string_view key, std::u16string_view value);
    // Deletes every section and every key; the tables, index and triggers stay.
    void Clear();

private:
    // Prepares `statement` on first use only; it is reset after each use and
    // lives as long as the file object.
    Statement& prepared(Statement& statement, std::u16string_view sql);
    int step(Statement& statement);
    void run(std::u16string_view sql);

    // Declared first so that it is closed last, after the statements.
    Connection connection_;
    Statement read_;
    Statement selectSection_;
    Statement insertSection_;
    Statement selectKey_;
    Statement insertKey_;
    Statement updateKey_;
};

} // namespace sqlite
