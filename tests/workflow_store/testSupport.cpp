/*
 * Implements the tests' helpers around a raw SQLite connection and file permissions. RawDatabase
 * opens the file in its constructor, throwing with SQLite's message on failure, and closes it in
 * its destructor. exec, rows and insert throw std::runtime_error naming the SQL when a prepare or
 * a step fails, while tryExec returns SQLite's code. rows reads every column back as text, and
 * insert binds a Row's values as text or NULL. printable turns UTF-16 into ASCII for failure
 * messages, and makeReadOnly and makeWritable switch write permission bits.
 */
#include "tests/workflow_store/testSupport.h"

#include <fstream>
#include <iomanip>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace testsupport {

namespace {

// sqlite3_open_v2 takes its file name as UTF-8 in a char string, so the char8_t text is copied
// byte for byte into a std::string.
std::string pathUtf8(const fs::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

} // namespace

std::string printable(std::u16string_view text)
{
    std::ostringstream out;
    for (char16_t unit : text) {
        if (unit >= 0x20 && unit < 0x7F)
            out << static_cast<char>(unit);
        else
            out << "\\u" << std::hex << std::setw(4) << std::setfill('0') << static_cast<unsigned>(unit);
    }
    return out.str();
}

RawDatabase::RawDatabase(const fs::path& file, int flags)
{
    // The default flags create the file if it is missing.
    const int result = sqlite3_open_v2(pathUtf8(file).c_str(), &db_, flags, nullptr);
    if (result != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, so the message is read from
        // it before it is closed.
        const std::string message = sqlite3_errmsg(db_);
        sqlite3_close(db_);
        throw std::runtime_error("test database: " + message);
    }
}

RawDatabase::~RawDatabase()
{
    sqlite3_close_v2(db_);
}

int RawDatabase::tryExec(const std::string& sql)
{
    return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
}

void RawDatabase::exec(const std::string& sql)
{
    if (tryExec(sql) != SQLITE_OK)
        throw std::runtime_error("test database: " + sql + ": " + sqlite3_errmsg(db_));
}

std::vector<Row> RawDatabase::rows(const std::string& sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error("test database: " + sql + ": " + sqlite3_errmsg(db_));
    std::vector<Row> result;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        Row row;
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            // The type is checked first because sqlite3_column_text gives a null pointer for NULL.
            // Any other type, integers included, comes back as its text form, so 42 reads as "42".
            if (sqlite3_column_type(statement, column) == SQLITE_NULL) {
                row.push_back(std::nullopt);
            } else {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
                // The byte count is taken after the text, so a value holding an embedded NUL keeps
                // its full length.
                row.push_back(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))));
            }
        }
        result.push_back(std::move(row));
    }
    sqlite3_finalize(statement);
    if (step != SQLITE_DONE)
        throw std::runtime_error("test database: " + sql + ": step failed");
    return result;
}

void RawDatabase::insert(const std::string& sql, const Row& values)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error("test database: " + sql + ": " + sqlite3_errmsg(db_));
    for (std::size_t i = 0; i < values.size(); ++i) {
        // SQLite's parameter indexes start at 1, so values[0] binds to the first "?".
        const int index = static_cast<int>(i + 1);
        if (values[i])
            sqlite3_bind_text(statement, index, values[i]->c_str(), static_cast<int>(values[i]->size()),
                              SQLITE_TRANSIENT);
        else
            sqlite3_bind_null(statement, index);
    }
    // Any result other than SQLITE_DONE throws, including a row returned by the statement.
    const int step = sqlite3_step(statement);
    sqlite3_finalize(statement);
    if (step != SQLITE_DONE)
        throw std::runtime_error("test database: " + sql + ": " + sqlite3_errmsg(db_));
}

bool makeReadOnly(const fs::path& file)
{
    // Owner, group and others all lose write permission.
    fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    // Appending nothing does not change the file; opening for it shows
    // whether the system still lets this process write.
    std::ofstream probe(file, std::ios::binary | std::ios::app);
    return !probe.is_open();
}

void makeWritable(const fs::path& file)
{
    std::error_code ignored;
    // Only the owner's write bit comes back. The error_code overload keeps a failure here from
    // throwing.
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add, ignored);
}

} // namespace testsupport
