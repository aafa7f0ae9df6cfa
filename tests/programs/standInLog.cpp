// Writes and reads the stand-in's log lines (format: standInLog.h).
#include "tests/programs/standInLog.h"

#include <windows.h>

#include <charconv>
#include <stdexcept>

namespace standin {
namespace {

// Two calls: the first, with no buffer, returns the byte count; the second fills a string of
// exactly that size. An empty input returns at once, because 0 is also what the call returns on
// failure.
std::string toUtf8(std::wstring_view text)
{
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string result(size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), result.data(), size, nullptr, nullptr);
    return result;
}

// MB_ERR_INVALID_CHARS makes malformed UTF-8 return 0 instead of being replaced, and that 0
// becomes an invalid_argument, which parseLog then tags with the line number.
std::wstring fromUtf8(std::string_view text)
{
    if (text.empty())
        return {};
    const int size = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), int(text.size()), nullptr, 0);
    if (size == 0)
        throw std::invalid_argument("stand-in log: a value is not UTF-8");
    std::wstring result(size_t(size), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), int(text.size()), result.data(), size);
    return result;
}

std::string escaped(std::wstring_view value)
{
    std::string result;
    for (const char c : toUtf8(value)) {
        switch (c) {
        case '\\': result += "\\\\"; break;
        case '\t': result += "\\t"; break;
        case '\r': result += "\\r"; break;
        case '\n': result += "\\n"; break;
        default: result += c;
        }
    }
    return result;
}

// Inverse of escaped: each backslash consumes the character after it, so \\t reads back as a
// backslash followed by t, not as a TAB.
std::string unescaped(std::string_view value)
{
    std::string result;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\') {
            result += value[i];
            continue;
        }
        // escaped never ends a value in a single backslash, so one here means the line was not
        // written by formatRecord.
        if (++i == value.size())
            throw std::invalid_argument("stand-in log: a value ends in a lone backslash");
        switch (value[i]) {
        case '\\': result += '\\'; break;
        case 't': result += '\t'; break;
        case 'r': result += '\r'; break;
        case 'n': result += '\n'; break;
        // Any other escape is rejected rather than copied, so only values that round-trip exactly
        // are accepted.
        default: throw std::invalid_argument("stand-in log: unknown escape in a value");
        }
    }
    return result;
}

// Builds key=value fields joined by TAB, in the order they are called; finish moves the line out,
// so each writer yields one line.
class LineWriter {
public:
    void text(const char* key, std::wstring_view value) { field(key, escaped(value)); }
    // Decimal std::to_string output, which LineReader::number reads back with from_chars.
    void number(const char* key, auto value) { field(key, std::to_string(value)); }
    std::string finish() { return std::move(line_) + '\n'; }

private:
    void field(const char* key, const std::string& value)
    {
        if (!line_.empty())
            line_ += '\t';
        line_ += key;
        line_ += '=';
        line_ += value;
    }
    std::string line_;
};

// Reads the fields of one line in their fixed order.
class LineReader {
public:
    // rest_ is a view into the caller's line, so that line must outlive the reader.
    explicit LineReader(std::string_view line) : rest_(line) {}

    std::wstring text(std::string_view key) { return fromUtf8(unescaped(field(key))); }

    template <typename Number>
    Number number(std::string_view key)
    {
        const std::string_view digits = field(key);
        Number value{};
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // Rejects an empty value, a value with trailing characters such as 12a, and one out of
        // range for Number, which from_chars reports as result_out_of_range.
        if (error != std::errc() || end != digits.data() + digits.size() || digits.empty())
            throw std::invalid_argument("stand-in log: field " + std::string(key) + " is not a number");
        return value;
    }

    // done_ is set only once the field without a TAB after it has been read; if TABs remain, the
    // line holds extra fields.
    void expectEnd() const
    {
        if (!done_)
            throw std::invalid_argument("stand-in log: more fields than the record has");
    }

private:
    std::string_view field(std::string_view key)
    {
        if (done_)
            throw std::invalid_argument("stand-in log: field " + std::string(key) + " is missing");
        // Takes the text up to the next TAB. The last field has none, so done_ is set and the next
        // call throws "missing".
        const size_t tab = rest_.find('\t');
        std::string_view field = rest_.substr(0, tab);
        if (tab == std::string_view::npos)
            done_ = true;
        else
            rest_.remove_prefix(tab + 1);
        // The key must match and be followed directly by '='. So pidx=1 is rejected for pid, while
        // pid= is accepted with an empty value.
        if (field.size() <= key.size() || field.substr(0, key.size()) != key || field[key.size()] != '=')
            throw std::invalid_argument("stand-in log: expected field " + std::string(key));
        return field.substr(key.size() + 1);
    }

    std::string_view rest_;
    bool done_ = false;
};

} // namespace

// The fields must come in exactly the order parseRecord reads them, since the reader is
// positional. argc comes before the arg fields so that the parser knows how many follow.
std::string formatRecord(const Record& record)
{
    LineWriter line;
    line.number("pid", record.processId);
    line.number("qpc", record.performanceCounter);
    line.number("qpf", record.performanceFrequency);
    line.number("utc", record.systemTime);
    line.text("image", record.image);
    line.text("path", record.modulePath);
    line.text("cwd", record.currentFolder);
    line.text("cmdline", record.commandLine);
    line.number("flags", record.startupFlags);
    line.number("show", record.showWindow);
    line.number("x", record.x);
    line.number("y", record.y);
    line.number("xsize", record.xSize);
    line.number("ysize", record.ySize);
    line.number("argc", record.arguments.size());
    for (const std::wstring& argument : record.arguments)
        line.text("arg", argument);
    return line.finish();
}

Record parseRecord(std::string_view line)
{
    LineReader fields(line);
    Record record;
    record.processId = fields.number<std::uint32_t>("pid");
    record.performanceCounter = fields.number<std::int64_t>("qpc");
    record.performanceFrequency = fields.number<std::int64_t>("qpf");
    record.systemTime = fields.number<std::uint64_t>("utc");
    record.image = fields.text("image");
    record.modulePath = fields.text("path");
    record.currentFolder = fields.text("cwd");
    record.commandLine = fields.text("cmdline");
    record.startupFlags = fields.number<std::uint32_t>("flags");
    record.showWindow = fields.number<std::uint16_t>("show");
    record.x = fields.number<std::uint32_t>("x");
    record.y = fields.number<std::uint32_t>("y");
    record.xSize = fields.number<std::uint32_t>("xsize");
    record.ySize = fields.number<std::uint32_t>("ysize");
    // If argc is larger than the number of arg fields, the parser throws "missing". If it is
    // smaller, fields are left over and expectEnd throws.
    const auto count = fields.number<std::uint32_t>("argc");
    for (std::uint32_t i = 0; i < count; ++i)
        record.arguments.push_back(fields.text("arg"));
    fields.expectEnd();
    return record;
}

std::vector<Record> parseLog(std::string_view bytes)
{
    std::vector<Record> records;
    size_t lineNumber = 0;
    // Only bytes up to each LF are parsed; anything after the last LF is left out. An empty line
    // fails at pid.
    for (size_t end; (end = bytes.find('\n')) != std::string_view::npos; bytes.remove_prefix(end + 1)) {
        ++lineNumber;
        try {
            records.push_back(parseRecord(bytes.substr(0, end)));
        } catch (const std::invalid_argument& error) {
            throw std::invalid_argument(std::string(error.what()) + " (line " + std::to_string(lineNumber) + ")");
        }
    }
    return records;
}

} // namespace standin
