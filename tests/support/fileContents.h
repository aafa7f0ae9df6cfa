#pragma once

// Whole files as bytes, for tests that compare or prepare them.

#include <filesystem>
#include <string>

namespace testsupport {

// Throws std::runtime_error when the file cannot be read.
std::string fileBytes(const std::filesystem::path& file);
// Replaces the file's contents; throws std::runtime_error when it cannot.
void writeFile(const std::filesystem::path& file, const std::string& bytes);

} // namespace testsupport
