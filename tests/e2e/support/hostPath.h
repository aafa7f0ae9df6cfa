#pragma once

// Paths of the build tree as a Windows program sees them. CMake hands the
// tests Linux paths ($<TARGET_FILE:...>, "/work/..."); under Wine the drive
// Z: maps to "/", so "/work/a/b.exe" is "Z:\work\a\b.exe".

#include <filesystem>
#include <string_view>

namespace e2e {

// A path as the build system wrote it (UTF-8): a Linux path becomes its
// Wine drive path (Wine's own mapping when it offers one, else Z:); a Windows
// path only gets backslashes.
std::filesystem::path windowsPathOfBuildFile(std::string_view buildPath);

} // namespace e2e
