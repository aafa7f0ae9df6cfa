#pragma once

// One run of the tray program for a measurement: a fresh install folder
// (its path holds a blank, as the product's usually does) with the tray
// program and the stand-in as its processing program, a registry of the
// measurement's making in the prefix's AppData, and stand-ins that log to
// the folder and end once they are idle, so thousands of starts leave
// nothing running. Every program that this process starts inherits that
// stand-in set-up, the baselines' stand-ins included.

#include "bench/wine/benchRegistry.h"
#include "tests/e2e/support/appData.h"
#include "tests/e2e/support/childProcess.h"
#include "tests/e2e/support/installFolder.h"

#include <filesystem>
#include <optional>
#include <string>

namespace bench {

class HelperSession {
public:
    // Makes the registry with `rows` quiet rows named `rowPrefix` + number.
    HelperSession(int rows, const std::wstring& rowPrefix);

    // Starts the tray program and returns once its checks run.
    void startHelper();
    const e2e::ChildProcess& helper() const { return *helper_; }
    // Asks the tray program to quit and waits until it has gone.
    void endHelper() { helper_.reset(); }

    BenchRegistry& registry() { return *registry_; }
    const std::filesystem::path& log() const { return log_; }

    // The processing program's command line, as the tray program builds it.
    std::wstring processingCommandLine(const std::wstring& id, const std::wstring& switchText) const;

private:
    // Declared first: it goes last, after everything that holds its files.
    e2e::CleanQuillmereFolder cleanAppData_;
    e2e::InstallFolder folder_;
    std::filesystem::path helperPath_;
    std::filesystem::path processingProgram_;
    std::filesystem::path log_;
    std::optional<BenchRegistry> registry_;
    std::optional<e2e::ChildProcess> helper_;
};

} // namespace bench
