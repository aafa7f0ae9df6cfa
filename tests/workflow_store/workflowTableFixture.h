#pragma once

// A registry file with rows of the test's choosing, a client on it, and a
// snapshot of every row for before/after comparisons.

#include "workflow_store/workflowDBClientU.h"

#include "tests/support/productConstants.h"
#include "tests/workflow_store/testSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

struct WorkflowRow {
    testsupport::Value configID;
    testsupport::Value isActive;
    testsupport::Value state;
    testsupport::Value status = std::nullopt;
    testsupport::Value processingstatus = std::nullopt;
};

class WorkflowTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        file_ = folder_ / "workflows.db";
        raw_ = std::make_unique<testsupport::RawDatabase>(file_);
        raw_->exec(product::workflowsTableSql);
    }

    void insertRows(const std::vector<WorkflowRow>& rows)
    {
        for (const WorkflowRow& row : rows)
            raw_->insert("INSERT INTO workflows (configID, configfile, isActive, status, state, processingstatus) "
                         "VALUES (?, 'config.xml', ?, ?, ?, ?)",
                         {row.configID, row.isActive, row.status, row.state, row.processingstatus});
    }

    TworkflowDBClient& client()
    {
        if (!client_)
            client_ = std::make_unique<TworkflowDBClient>(testsupport::u16(file_));
        return *client_;
    }

    // Every column of every row, in row order; integers as their decimal text.
    std::vector<testsupport::Row> snapshot()
    {
        return raw_->rows("SELECT id, configID, configfile, isActive, status, state, processingstatus "
                          "FROM workflows ORDER BY id");
    }

    testsupport::RawDatabase& raw() { return *raw_; }
    const std::filesystem::path& file() const { return file_; }

private:
    testsupport::TempFolder folder_;
    std::filesystem::path file_;
    std::unique_ptr<testsupport::RawDatabase> raw_;
    std::unique_ptr<TworkflowDBClient> client_;
};

// Column positions in a snapshot row.
enum SnapshotColumn { colId, colConfigID, colConfigfile, colIsActive, colStatus, colState, colProcessingstatus };
