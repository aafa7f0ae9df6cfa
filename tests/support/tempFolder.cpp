// Makes and removes the tests' scratch folders.
#include "tests/support/tempFolder.h"

#include <random>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace fs = std::filesystem;

namespace testsupport {
namespace {

// Removing a read-only file needs write permission on it under Windows.
void makeEverythingWritable(const fs::path& folder)
{
    // Every failure is ignored. A folder that cannot be listed leaves the iterator at its end, so
    // nothing is changed and the removal that follows reports the outcome.
    std::error_code ignored;
    for (auto it = fs::recursive_directory_iterator(folder, ignored); it != fs::recursive_directory_iterator();
         it.increment(ignored))
        fs::permissions(it->path(), fs::perms::owner_write, fs::perm_options::add, ignored);
}

// One attempt, made after every file is made writable. It counts as done only when the folder is
// gone and the existence check itself reported no error.
bool removedNow(const fs::path& folder)
{
    std::error_code error;
    makeEverythingWritable(folder);
    fs::remove_all(folder, error);
    return !fs::exists(folder, error) && !error;
}

} // namespace

TempFolder::TempFolder(std::string_view namePrefix)
{
    std::random_device random;
    // Each name is the prefix plus two random numbers in hex. A name taken already makes
    // create_directory return false and costs one of the 100 attempts.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::ostringstream name;
        name << namePrefix << std::hex << random() << random();
        const fs::path candidate = fs::temp_directory_path() / fs::path(name.str());
        if (fs::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("no scratch folder could be made");
}

TempFolder::~TempFolder()
{
    // The outcome is dropped, so a folder still held after the patience stays behind.
    remove();
}

bool TempFolder::remove() const
{
    return removeFolder(path_);
}

bool removeFolder(const fs::path& folder, std::chrono::milliseconds patience)
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    // Tries again every 20 ms until the deadline. A patience of 30 s allows about 1500 attempts,
    // and a patience of zero still makes one.
    while (!removedNow(folder)) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

} // namespace testsupport
