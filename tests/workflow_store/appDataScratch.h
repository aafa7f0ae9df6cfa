#pragma once

// Windows only. Tests that must see the real application-data folders without
// their "Quillmere" folder: they run only where that folder does not exist yet
// (a fresh Wine prefix), never touching a user's own data, and remove what
// they made.

#include "tests/support/productConstants.h"
#include "tests/workflow_store/testSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace testsupport {

class FreshQuillmereFolder {
public:
    explicit FreshQuillmereFolder(const std::u16string& baseFolder)
        : folder_(std::filesystem::path(std::wstring(baseFolder.begin(), baseFolder.end())) / product::companyFolder)
    {
    }

    ~FreshQuillmereFolder()
    {
        if (owned_)
            removeFolder(folder_);
    }

    FreshQuillmereFolder(const FreshQuillmereFolder&) = delete;
    FreshQuillmereFolder& operator=(const FreshQuillmereFolder&) = delete;

    // False, and nothing will be removed, when the folder exists already;
    // the test then skips.
    bool claim()
    {
        std::error_code error;
        owned_ = !std::filesystem::exists(folder_, error) && !error;
        return owned_;
    }

    const std::filesystem::path& path() const { return folder_; }

private:
    std::filesystem::path folder_;
    bool owned_ = false;
};

} // namespace testsupport
