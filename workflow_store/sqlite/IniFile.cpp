/*
 * Keeps ini-style sections and keys in SQLite. The constructor opens or creates the file and runs
 * the set-up statements. Each operation then reuses a statement prepared on first use, runs it
 * through step and resets it. WriteString first finds the section's id, inserting the section when
 * missing, and then updates or inserts the key. The triggers keep both tables in step when rows
 * are deleted.
 */
#include "workflow_store/sqlite/IniFile.h"

#include "workflow_store/sqlite/ESQLite3.h"

#include <array>

namespace sqlite {

namespace {

// Run in this order at every opening; the CREATE statements change nothing in
// a file that has its objects already.
constexpr std::array<std::u16string_view, 8> setUpStatements{
    u"PRAGMA synchronous=off;",
    u"PRAGMA legacy_file_format=off;",
    u"CREATE TABLE IF NOT EXISTS Sections(SectionID INTEGER PRIMARY KEY,SectionName TEXT UNIQUE COLLATE NoCase);",
    u"CREATE TABLE IF NOT EXISTS Keys(KeyID INTEGER PRIMARY KEY,SectionID INTEGER,KeyName TEXT COLLATE NoCase,KeyValue TEXT,UNIQUE(SectionID,KeyName));",
    u"CREATE INDEX IF NOT EXISTS iKeySectionID ON Keys (SectionID);",
    u"CREATE TRIGGER IF NOT EXISTS sd AFTER DELETE ON Sections BEGIN DELETE FROM Keys WHERE SectionID=old.SectionID;END;",
    u"CREATE TRIGGER IF NOT EXISTS su AFTER UPDATE ON Sections BEGIN UPDATE Keys SET SectionID=new.SectionID WHERE SectionID=old.SectionID;END;",
    u"CREATE TRIGGER IF NOT EXISTS k AFTER DELETE ON Keys WHEN NOT EXISTS (SELECT 0 FROM Keys WHERE SectionID=old.SectionID)BEGIN DELETE FROM Sections WHERE SectionID = OLD.SectionID;END;",
};

// NATURAL JOIN matches on SectionID, the only column both tables share; both comparisons use the
// columns' NOCASE collation, so "values" finds "Values".
constexpr std::u16string_view readSql = u"SELECT KeyValue FROM Keys NATURAL JOIN Sections WHERE SectionName=? AND KeyName=?;";
constexpr std::u16string_view selectSectionSql = u"SELECT SectionID FROM Sections WHERE SectionName=?;";
// SectionID is an INTEGER PRIMARY KEY, so it is the rowid, and lastInsertRowId hands it back.
constexpr std::u16string_view insertSectionSql = u"INSERT INTO Sections(SectionName)VALUES(?);";
constexpr std::u16string_view selectKeySql = u"SELECT KeyID FROM Keys WHERE SectionID=? AND KeyName=?;";
constexpr std::u16string_view insertKeySql = u"INSERT INTO Keys(SectionID,KeyName,KeyValue)VALUES(?,?,?);";
constexpr std::u16string_view updateKeySql = u"UPDATE Keys SET KeyValue=? WHERE KeyID=?;";
// With triggers present, each deleted section fires sd, which removes its keys; the second
// statement then removes keys that belong to no section.
constexpr std::u16string_view clearSectionsSql = u"DELETE FROM Sections;";
constexpr std::u16string_view clearKeysSql = u"DELETE FROM Keys;";

} // namespace

IniFile::IniFile(const std::u16string& fileName)
    : connection_(Connection::open(fileName, OpenMode::ReadWriteCreate))
{
    for (std::u16string_view sql : setUpStatements)
        run(sql);
}

// Once a member is prepared, the sql argument is ignored, so each member must always be paired
// with the same SQL text.
Statement& IniFile::prepared(Statement& statement, std::u16string_view sql)
{
    if (!statement.isPrepared())
        statement = Statement::prepare(connection_, sql);
    return statement;
}

int IniFile::step(Statement& statement)
{
    const int result = statement.stepOnce();
    if (!isSuccess(result))
        throw ESQLite3::databaseError(result, statement.errorMessage());
    return result;
}

void IniFile::run(std::u16string_view sql)
{
    // A fresh statement for each call, finalized on return; prepare compiles only the first
    // statement, so each set-up entry holds exactly one.
    Statement statement = Statement::prepare(connection_, sql);
    step(statement);
}

std::u16string IniFile::ReadString(std::u16string_view section, std::u16string_view key,
                                   std::u16string_view defaultValue)
{
    Statement& read = prepared(read_, readSql);
    read.bindAll({section, key});
    std::u16string value(defaultValue);
    // At most one row can match, because section names and (SectionID, KeyName) pairs are unique.
    if (isRow(step(read)))
        value = read.columnText(0);
    read.reset();
    return value;
}

void IniFile::WriteString(std::u16string_view section, std::u16string_view key, std::u16string_view value)
{
    Statement& selectSection = prepared(selectSection_, selectSectionSql);
    selectSection.bindAll({section});
    std::int64_t sectionId = 0;
    const bool sectionExists = isRow(step(selectSection));
    if (sectionExists)
        sectionId = selectSection.columnInt64(0);
    selectSection.reset();
    if (!sectionExists) {
        Statement& insertSection = prepared(insertSection_, insertSectionSql);
        insertSection.bindAll({section});
        step(insertSection);
        insertSection.reset();
        // This is the new section's SectionID, because the insert just ran on this connection.
        sectionId = connection_.lastInsertRowId();
    }

    Statement& selectKey = prepared(selectKey_, selectKeySql);
    selectKey.bindAll({sectionId, key});
    std::int64_t keyId = 0;
    const bool keyExists = isRow(step(selectKey));
    if (keyExists)
        keyId = selectKey.columnInt64(0);
    selectKey.reset();

    // Example: writing ("Values", "Width", "800") to an empty file inserts section 1, finds no key
    // and inserts key 1. Writing "900" afterwards finds both and only updates key 1's KeyValue.
    if (keyExists) {
        Statement& updateKey = prepared(updateKey_, updateKeySql);
        updateKey.bindAll({value, keyId});
        step(updateKey);
        updateKey.reset();
    } else {
        Statement& insertKey = prepared(insertKey_, insertKeySql);
        insertKey.bindAll({sectionId, key, value});
        step(insertKey);
        insertKey.reset();
    }
}

void IniFile::Clear()
{
    run(clearSectionsSql);
    run(clearKeysSql);
}

} // namespace sqlite
