// The settings store on a base folder of the test's own: its folders, the
// layout of its file, the statements it issues, NOCASE names, clearing and
// the triggers.

#include "workflow_store/applicationSettings.h"

#include "workflow_store/appFolders.h"
#include "workflow_store/sqlite/ESQLite3.h"

#include "tests/support/productConstants.h"
#include "tests/workflow_store/testSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace testsupport;

namespace {

// The store name every case uses unless it passes its own to store().
const std::u16string storeName = product::u16(product::settingsStoreName);
// The folders below the base, as the cases name them.
const std::string company = product::ascii(product::companyFolder);
// Written with a slash because folderContents reports generic paths.
const std::string named = company + "/" + product::ascii(product::settingsStoreName);

// Lists every file and folder below `folder`, relative and with slash separators. The list is
// sorted so the order of the directory walk does not matter, and a file made by mistake shows up
// too.
std::vector<std::string> folderContents(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        names.push_back(fs::relative(entry.path(), folder).generic_string());
    std::sort(names.begin(), names.end());
    return names;
}

// Each case gets a base folder of its own. store() opens a settings store on it, and
// settingsFile() names where that store keeps its file.
class ApplicationSettings : public ::testing::Test {
protected:
    TapplicationSettings store(const std::u16string& name = storeName)
    {
        return TapplicationSettings(name, TsettingsBaseFolder{u16(base_.path())});
    }

    fs::path settingsFile() const
    {
        return base_ / product::companyFolder / product::settingsStoreName / product::settingsFileName;
    }

    TempFolder base_;
};

TEST_F(ApplicationSettings, CreationFixesThePathsAndMakesOnlyTheMissingFolders)
{
    struct Case {
        const char* why;
        std::vector<std::string> foldersBefore;
        std::vector<std::string> contentsAfter;
    };
    // Each case starts from a fresh base and makes its folders in the listed order, so a parent
    // exists before its child. In the second case company and company/Other are there already, and
    // only the named folder is added.
    const Case cases[] = {
        {"nothing there yet", {}, {company, named}},
        {"the company folder there", {company, company + "/Other"}, {company, company + "/Other", named}},
        {"both there", {company, named, named + "/kept"}, {company, named, named + "/kept"}},
    };
    for (const Case& c : cases) {
        TempFolder base;
        for (const std::string& folder : c.foldersBefore)
            fs::create_directory(base / folder);

        TapplicationSettings settings(storeName, TsettingsBaseFolder{u16(base.path())});

        // With base B, the directory is B, the company folder and the store name, each followed by
        // the delimiter, the trailing one included. The file name is appended to it directly.
        const std::u16string expectedDirectory = u16(base.path()) + pathDelimiter +
                                                 product::u16(product::companyFolder) + pathDelimiter + storeName +
                                                 pathDelimiter;
        EXPECT_EQ(settings.SettingsDirectory, expectedDirectory) << c.why;
        EXPECT_EQ(settings.settingsFilename, expectedDirectory + product::u16(product::settingsFileName)) << c.why;
        EXPECT_EQ(folderContents(base.path()), c.contentsAfter) << c.why << " (no file may be created)";
    }
}

TEST_F(ApplicationSettings, AFolderThatCannotBeMadeShowsOnlyAtTheFirstValueOperation)
{
    // A plain file takes the company folder's name, so no folder can be made below it. The
    // constructor stays silent, and the failure comes from SQLite with code 14 when the file is
    // first opened.
    writeFile(base_ / product::companyFolder, "a file where the folder should be");
    TapplicationSettings settings = store();  // reports nothing
    try {
        settings.setValue(u"key", u"value");
        ADD_FAILURE() << "a value was written without its folder";
    } catch (const ESQLite3& error) {
        EXPECT_EQ(error.ErrorCode(), 14);
        EXPECT_EQ(error.Message(), u"SQLite Error 14 - unable to open database file");
    }
}

// sqlite_master stores the CREATE texts without "IF NOT EXISTS" and without
// the closing semicolon.
TEST_F(ApplicationSettings, TheFirstReadCreatesTheFileWithExactlyItsObjects)
{
    // Reading a missing key returns the fallback, and that alone creates the file with its tables,
    // index and triggers.
    EXPECT_EQ(store().settingValue(u"missing", u"fallback"), u"fallback");

    RawDatabase db(settingsFile());
    // The autoindexes come from the UNIQUE constraints and have no SQL text, hence std::nullopt.
    EXPECT_EQ(
        db.rows("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name"),
        (std::vector<Row>{
            {"index", "iKeySectionID", "Keys", "CREATE INDEX iKeySectionID ON Keys (SectionID)"},
            {"index", "sqlite_autoindex_Keys_1", "Keys", std::nullopt},
            {"index", "sqlite_autoindex_Sections_1", "Sections", std::nullopt},
            {"table", "Keys", "Keys",
             "CREATE TABLE Keys(KeyID INTEGER PRIMARY KEY,SectionID INTEGER,KeyName TEXT COLLATE NoCase,"
             "KeyValue TEXT,UNIQUE(SectionID,KeyName))"},
            {"table", "Sections", "Sections",
             "CREATE TABLE Sections(SectionID INTEGER PRIMARY KEY,SectionName TEXT UNIQUE COLLATE NoCase)"},
            {"trigger", "k", "Keys",
             "CREATE TRIGGER k AFTER DELETE ON Keys WHEN NOT EXISTS (SELECT 0 FROM Keys WHERE "
             "SectionID=old.SectionID)BEGIN DELETE FROM Sections WHERE SectionID = OLD.SectionID;END"},
            {"trigger", "sd", "Sections",
             "CREATE TRIGGER sd AFTER DELETE ON Sections BEGIN DELETE FROM Keys WHERE SectionID=old.SectionID;END"},
            {"trigger", "su", "Sections",
             "CREATE TRIGGER su AFTER UPDATE ON Sections BEGIN UPDATE Keys SET SectionID=new.SectionID WHERE "
             "SectionID=old.SectionID;END"},
        }));
    EXPECT_EQ(db.rows("PRAGMA encoding"), (std::vector<Row>{{"UTF-8"}}));
    // The read inserts nothing, so both tables stay empty.
    EXPECT_EQ(db.rows("SELECT count(*) FROM Sections UNION ALL SELECT count(*) FROM Keys"),
              (std::vector<Row>{{"0"}, {"0"}}));
}

TEST_F(ApplicationSettings, ValuesComeBackUnchanged)
{
    // Quotes, semicolons and an SQL comment check that names and values are bound rather than
    // pasted into the statement. The line breaks, a character outside the BMP and the outer blanks
    // check that nothing is trimmed or converted.
    const std::u16string texts[] = {
        u"plain",
        u"it's \"quoted\"",
        u"a;b; DROP TABLE Keys; --",
        u"line one\r\nline two\n",
        u"Stra\u00DFe \U0001F600",
        u" padded ",
    };
    TapplicationSettings settings = store();
    for (const std::u16string& text : texts) {
        settings.setValue(text, text);  // the same text as key name and value
        EXPECT_EQ(settings.settingValue(text, u"default"), text) << printable(text);
    }
}

TEST_F(ApplicationSettings, KeyNamesIgnoreTheCaseOfAsciiLettersOnly)
{
    TapplicationSettings settings = store();
    settings.setValue(u"WindowState", u"maximised");
    // NoCase folds only ASCII letters. "windowSTATE" finds "WindowState", but the upper and lower
    // A with diaeresis name different keys.
    EXPECT_EQ(settings.settingValue(u"windowSTATE", u"default"), u"maximised");

    settings.setValue(u"\u00C4rger", u"upper");
    EXPECT_EQ(settings.settingValue(u"\u00E4rger", u"default"), u"default");

    // Writing WINDOWSTATE updates the existing row: the name keeps its first spelling and only the
    // value changes.
    settings.setValue(u"WINDOWSTATE", u"normal");
    RawDatabase db(settingsFile());
    EXPECT_EQ(db.rows("SELECT KeyName, KeyValue FROM Keys ORDER BY KeyID"),
              (std::vector<Row>{{"WindowState", "normal"}, {"\xC3\x84rger", "upper"}}));
}

TEST_F(ApplicationSettings, ASecondWriteReplacesTheValueInTheSameRow)
{
    TapplicationSettings settings = store();
    settings.setValue(u"key", u"first");
    RawDatabase db(settingsFile());
    // The row's ids before the second write. They must be the same afterwards, so the write is an
    // update and not a delete followed by an insert.
    const std::vector<Row> firstKeys = db.rows("SELECT KeyID, SectionID FROM Keys");

    settings.setValue(u"key", u"second");

    EXPECT_EQ(db.rows("SELECT KeyID, SectionID FROM Keys"), firstKeys);
    EXPECT_EQ(db.rows("SELECT KeyValue FROM Keys"), (std::vector<Row>{{"second"}}));
    // setValue keeps its keys in one section named Values.
    EXPECT_EQ(db.rows("SELECT SectionName FROM Sections"), (std::vector<Row>{{"Values"}}));
    EXPECT_EQ(settings.settingValue(u"key", u"default"), u"second");
}

TEST_F(ApplicationSettings, AnEmptyOrNullValueReadsAsTheDefault)
{
    TapplicationSettings settings = store();
    settings.setValue(u"empty", u"");
    settings.setValue(u"nulled", u"x");
    RawDatabase db(settingsFile());
    db.exec("UPDATE Keys SET KeyValue = NULL WHERE KeyName = 'nulled'");

    EXPECT_EQ(db.rows("SELECT typeof(KeyValue), KeyValue FROM Keys WHERE KeyName = 'empty'"),
              (std::vector<Row>{{"text", ""}}));
    // An empty text is stored as such but reads as the default, as NULL does, so a stored empty
    // value cannot be told from a missing one.
    EXPECT_EQ(settings.settingValue(u"empty", u"default"), u"default");
    EXPECT_EQ(settings.settingValue(u"nulled", u"default"), u"default");
}

TEST_F(ApplicationSettings, ClearSettingsEmptiesEverySectionAndKeepsTheLayout)
{
    TapplicationSettings settings = store();
    settings.setValue(u"key", u"value");
    RawDatabase db(settingsFile());
    // A second section with its own key, made outside the store, shows that clearing removes every
    // section and not only the store's own.
    db.exec("INSERT INTO Sections(SectionName) VALUES ('Other');"
            "INSERT INTO Keys(SectionID, KeyName, KeyValue) SELECT SectionID, 'k', 'v' FROM Sections "
            "WHERE SectionName = 'Other'");
    const std::vector<Row> layout = db.rows("SELECT type, name, sql FROM sqlite_master ORDER BY name");

    settings.clearSettings();

    EXPECT_EQ(db.rows("SELECT count(*) FROM Sections UNION ALL SELECT count(*) FROM Keys"),
              (std::vector<Row>{{"0"}, {"0"}}));
    // Only the rows go: the tables, index and triggers keep their definitions.
    EXPECT_EQ(db.rows("SELECT type, name, sql FROM sqlite_master ORDER BY name"), layout);
    EXPECT_EQ(settings.settingValue(u"key", u"default"), u"default");
}

TEST_F(ApplicationSettings, TheTriggersKeepSectionsAndKeysTogether)
{
    store().settingValue(u"any", u"");  // lays out the file
    RawDatabase db(settingsFile());
    auto counts = [&] { return db.rows("SELECT (SELECT count(*) FROM Sections), (SELECT count(*) FROM Keys)"); };
    // Explicit ids 1 and 2 let the steps below address the sections by number.
    db.exec("INSERT INTO Sections VALUES (1, 'A'), (2, 'B');"
            "INSERT INTO Keys(SectionID, KeyName, KeyValue) VALUES (1, 'a1', ''), (1, 'a2', ''), (2, 'b1', '')");

    // k fires for each deleted key but removes the section only when none of its keys remains.
    db.exec("DELETE FROM Keys WHERE KeyName = 'a1'");  // k: A still has a key
    EXPECT_EQ(counts(), (std::vector<Row>{{"2", "2"}}));
    db.exec("DELETE FROM Keys WHERE KeyName = 'a2'");  // k: A's last key
    EXPECT_EQ(db.rows("SELECT SectionName FROM Sections"), (std::vector<Row>{{"B"}}));

    // su moves B's key b1 from id 2 to 7 along with its section.
    db.exec("UPDATE Sections SET SectionID = 7 WHERE SectionName = 'B'");  // su
    EXPECT_EQ(db.rows("SELECT SectionID, KeyName FROM Keys"), (std::vector<Row>{{"7", "b1"}}));

    db.exec("DELETE FROM Sections WHERE SectionID = 7");  // sd
    // sd removes b1 along with section 7. k then finds nothing left to remove, so both tables end
    // up empty.
    EXPECT_EQ(counts(), (std::vector<Row>{{"0", "0"}}));
}

TEST_F(ApplicationSettings, ALockedFileIsNotWaitedFor)
{
    TapplicationSettings settings = store();
    settings.setValue(u"key", u"before");
    RawDatabase other(settingsFile());
    // The other connection holds an exclusive lock until its ROLLBACK, so the store cannot write
    // in the meantime.
    other.exec("BEGIN EXCLUSIVE");
    try {
        settings.setValue(u"key", u"after");
        ADD_FAILURE() << "written through a held lock";
    } catch (const ESQLite3& error) {
        // The store does not wait for the lock: the write fails with code 5, and the stored value
        // stays "before".
        EXPECT_EQ(error.ErrorCode(), 5);
        EXPECT_EQ(error.Message(), u"SQLite Error 5 - database is locked");
    }
    other.exec("ROLLBACK");
    EXPECT_EQ(settings.settingValue(u"key", u"default"), u"before");
}

} // namespace
