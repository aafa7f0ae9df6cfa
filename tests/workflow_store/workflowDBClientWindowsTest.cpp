// Windows only: an existing registry that another program keeps open. Held
// without any sharing it cannot be opened at all; held without write sharing
// SQLite opens it for reading only. Either way the file is left as it was.
//
// Keeping writers out this way works under Wine run as root too, where the
// read-only attribute does not stop a write.

#include "workflow_store/sqlite/ESQLite3.h"
#include "workflow_store/workflowDBClientU.h"

#include "tests/support/productConstants.h"
#include "tests/workflow_store/testSupport.h"

#include <gtest/gtest.h>

#include <windows.h>

using namespace testsupport;

namespace {

class HeldFile {
public:
    HeldFile(const std::filesystem::path& file, DWORD shareMode)
        : handle_(CreateFileW(file.c_str(), GENERIC_READ, shareMode, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                              nullptr))
    {
    }
    ~HeldFile()
    {
        if (isHeld())
            CloseHandle(handle_);
    }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    bool isHeld() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

class WorkflowDBClientWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        file_ = folder_ / "workflows.db";
        RawDatabase db(file_);
        db.exec(product::workflowsTableSql);
        db.exec("INSERT INTO workflows (configID, isActive, state) VALUES ('a', 'TRUE', 'WF_STATE_STOP')");
    }

    TempFolder folder_;
    std::filesystem::path file_;
};

TEST_F(WorkflowDBClientWindows, AFileHeldWithoutSharingCannotBeOpened)
{
    const std::string before = fileBytes(file_);
    {
        HeldFile held(file_, 0);
        ASSERT_TRUE(held.isHeld());
        try {
            TworkflowDBClient client(u16(file_));
            ADD_FAILURE() << "opened a file held without sharing";
        } catch (const ESQLite3& error) {
            EXPECT_EQ(error.ErrorCode(), 14);
            EXPECT_EQ(error.Message(), u"Cannot open file " + u16(file_));
        }
    }
    EXPECT_EQ(fileBytes(file_), before);
}

TEST_F(WorkflowDBClientWindows, AFileKeptFromWritingOpensForReadingAndWritesFailAtOnce)
{
    const std::string before = fileBytes(file_);
    {
        HeldFile held(file_, FILE_SHARE_READ);
        ASSERT_TRUE(held.isHeld());
        TworkflowDBClient client(u16(file_));

        std::vector<std::u16string> stop;
        client.listWorkflowsNeedToStop(stop);
        EXPECT_EQ(stop, std::vector<std::u16string>{u"a"});
        try {
            client.setWorkflowStopped(u"a");
            ADD_FAILURE() << "wrote to a file opened for reading";
        } catch (const ESQLite3& error) {
            EXPECT_EQ(error.ErrorCode(), 8);
            EXPECT_EQ(error.Message(), u"SQLite Error 8 - attempt to write a readonly database");
        }
    }
    EXPECT_EQ(fileBytes(file_), before);
}

} // namespace
