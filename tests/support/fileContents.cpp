// Reads and writes whole files.
#include "tests/support/fileContents.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace testsupport {
namespace {

// Builds the path's UTF-8 text for error messages; path::string() would use the platform's narrow
// code page instead.
std::string pathUtf8(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

} // namespace

std::string fileBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + pathUtf8(file));
    // Binary mode keeps bytes as they are, with no newline translation; an empty file gives an
    // empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A stream that failed to open also fails the write, so this one check covers both the open
    // and the write.
    if (!out)
        throw std::runtime_error("cannot write " + pathUtf8(file));
}

} // namespace testsupport
