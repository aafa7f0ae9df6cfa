#pragma once

#include <filesystem>
#include <string_view>

// Turns one of our UTF-16 paths into a std::filesystem path without the
// library's own conversion, which throws on a lone surrogate: on Windows the
// UTF-16 units are handed over as they are, elsewhere the path is UTF-8.
std::filesystem::path fileSystemPath(std::u16string_view path);
