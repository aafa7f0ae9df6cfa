#pragma once

// Paths as a Windows program sees them. CMake hands the tests Linux paths of
// the build tree ($<TARGET_FILE:...>, "/work/..."); under Wine the drive Z:
// maps to "/", so "/work/a/b.exe" is "Z:\work\a\b.exe".

#include <filesystem>
#include <string>
#include <string_view>

namespace e2e {

// A path as the build system wrote it (UTF-8): a Linux path becomes its
// Wine drive path (Wine's own mapping when it offers one, else Z:); a Windows
// path only gets backslashes.
std::filesystem::path windowsPathOfBuildFile(std::string_view buildPath);

// The path between double quotes, as a command line's program or argument.
std::wstring quoted(const std::filesystem::path& path);

} // namespace e2e
