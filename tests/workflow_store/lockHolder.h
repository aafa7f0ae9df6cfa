#pragma once

// Another program's hold on the database: a second connection, on a thread of
// its own, that takes a write lock, says so, keeps it for the planned time and
// then lets go.

#include "tests/workflow_store/testSupport.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace testsupport {

class LockHolder {
public:
    // `begin` is "BEGIN IMMEDIATE" (RESERVED lock) or "BEGIN EXCLUSIVE".
    LockHolder(std::filesystem::path file, std::string begin, std::chrono::milliseconds hold)
        : thread_([this, file = std::move(file), begin = std::move(begin), hold] { run(file, begin, hold); })
    {
    }

    ~LockHolder()
    {
        if (thread_.joinable())
            thread_.join();
    }

    // True once the lock is held; false when taking it failed or took too long.
    bool waitUntilLocked(std::chrono::seconds deadline)
    {
        std::unique_lock<std::mutex> guard(mutex_);
        changed_.wait_for(guard, deadline, [this] { return state_ != State::Starting; });
        return state_ == State::Locked;
    }

    // Set just before the lock is let go: whoever got through afterwards did
    // so only after the release.
    bool releasing() const { return releasing_; }

private:
    enum class State { Starting, Locked, Failed };

    void run(const std::filesystem::path& file, const std::string& begin, std::chrono::milliseconds hold)
    {
        RawDatabase db(file);
        const bool locked = db.tryExec(begin) == SQLITE_OK;
        {
            std::lock_guard<std::mutex> guard(mutex_);
            state_ = locked ? State::Locked : State::Failed;
        }
        changed_.notify_all();
        if (!locked)
            return;
        std::this_thread::sleep_for(hold);  // the planned length of the other program's hold
        releasing_ = true;
        db.exec("ROLLBACK");
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    State state_ = State::Starting;
    std::atomic<bool> releasing_{false};
    std::thread thread_;
};

} // namespace testsupport
