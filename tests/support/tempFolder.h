#pragma once

// A scratch folder for one test: a fresh folder under the system's temporary
// folder, removed with everything in it when its owner goes. It needs no
// GoogleTest, so the fuzz targets use it too.

#include <chrono>
#include <filesystem>
#include <string_view>

namespace testsupport {

class TempFolder {
public:
    // The folder's name begins with `namePrefix`: a prefix with a blank
    // gives a path with a blank. Throws std::runtime_error when no folder
    // can be made.
    explicit TempFolder(std::string_view namePrefix = "pellorin-test-");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const noexcept { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

    // Removes the folder before its owner goes; true once it has gone.
    bool remove() const;

private:
    std::filesystem::path path_;
};

// Under Windows a program that has just ended may hold its files a moment longer.
inline constexpr std::chrono::seconds removalPatience{30};

// Removes a folder with everything in it, read-only files too, trying again
// while a file in it is still held. False when it is still there after
// `patience`.
bool removeFolder(const std::filesystem::path& folder, std::chrono::milliseconds patience = removalPatience);

} // namespace testsupport
