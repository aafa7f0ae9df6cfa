// Windows only: an existing registry that another program keeps open without
// sharing cannot be opened; the client says which file and leaves it alone.

#include "workflow_store/sqlite/ESQLite3.h"
#include "workflow_store/workflowDBClientU.h"

#include "tests/workflow_store/testSupport.h"

#include <gtest/gtest.h>

#include <windows.h>

using namespace testsupport;

namespace {

TEST(WorkflowDBClientWindows, AFileHeldWithoutSharingCannotBeOpened)
{
    TempFolder folder;
    const auto file = folder / "workflows.db";
    RawDatabase(file).exec(workflowsTableSql);
    const std::string before = fileBytes(file);

    HANDLE held = CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    try {
        TworkflowDBClient client(u16(file));
        ADD_FAILURE() << "opened a file held without sharing";
    } catch (const ESQLite3& error) {
        EXPECT_EQ(error.ErrorCode(), 14);
        EXPECT_EQ(error.Message(), u"Cannot open file " + u16(file));
    }
    CloseHandle(held);
    EXPECT_EQ(fileBytes(file), before);
}

} // namespace
