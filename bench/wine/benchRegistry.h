#pragma once

// The workflow registry as another program of the product writes it during a
// measurement: made with the product's table and quiet rows, then requests
// written through a connection of its own, each with the moment its commit
// returned.

#include "tests/e2e/support/testSqlite.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace bench {

class BenchRegistry {
public:
    // Makes the file and its folders with `rows` inactive rows whose
    // identifiers are rowId(prefix, 0..rows-1), in states that ask for nothing.
    BenchRegistry(const std::filesystem::path& file, int rows, const std::wstring& prefix);
    ~BenchRegistry();
    BenchRegistry(const BenchRegistry&) = delete;
    BenchRegistry& operator=(const BenchRegistry&) = delete;

    static std::wstring rowId(const std::wstring& prefix, int n);

    // Adds `rows` inactive rows rowId(prefix, 0..rows-1), all in `state`, in
    // one transaction.
    void addRows(const std::wstring& prefix, int rows, const wchar_t* state);

    // Writes `state` into the workflow's row; the performance counter read as
    // soon as the commit has returned.
    std::int64_t request(const std::wstring& configID, const wchar_t* state);
    // Writes `state` into every row in one transaction, so that one check
    // finds them all; the counter as soon as the commit has returned.
    std::int64_t requestAll(const wchar_t* state);
    int rowsInState(const wchar_t* state);

    const std::filesystem::path& file() const { return file_; }

private:
    // The rows take the states in turn.
    void insertRows(const std::wstring& prefix, int rows, std::span<const wchar_t* const> states);
    void run(const char* sql);

    std::filesystem::path file_;
    e2e::sql::Connection connection_;
};

} // namespace bench
