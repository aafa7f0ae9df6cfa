#pragma once

// The instance limiter: lets only MaxInstances copies of one program file
// run at once. The copies count themselves in a small named block of shared
// memory; a copy that finds no room hands over to the copy that counted
// itself last and asks its own application to end.

#include "common/Exception.h"
#include "supervisor/runtime/UniqueHandle.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class Application;
class TjixInstanceControl;

// A second limiter in one process.
class EInstanceControl : public Exception {
public:
    explicit EInstanceControl(std::u16string message, const void* address = raiseAddress());
};

// Called on a refusal with the limiter and the recorded application window
// of the copy that counted itself last, as its 32-bit value.
using TMaxInstancesReachedEvent =
    std::function<void(TjixInstanceControl& Sender, std::uint32_t LastInstanceHandle)>;

class TjixInstanceControl {
public:
    // How Loaded ended.
    enum class State {
        idle,       // no block named: not loaded yet, or Enabled false
        firstCopy,  // this copy created the block: counted, count 1
        counted,    // the block existed and had room: counted
        refused,    // no room: handed over, the application asked to end
        notCounted, // the existing block could not be opened or mapped
    };

    // Raises EInstanceControl while another limiter of this process lives.
    explicit TjixInstanceControl(Application& application);
    // A counted copy takes itself out of the count.
    ~TjixInstanceControl();
    TjixInstanceControl(const TjixInstanceControl&) = delete;
    TjixInstanceControl& operator=(const TjixInstanceControl&) = delete;

    // The window's loaded notification: counts this copy or hands over.
    // Raises EOSError when the block cannot be created, or this copy created
    // it and cannot map it.
    void Loaded();

    State state() const noexcept { return fState; }
    // The limit was reached: the application has been asked to end.
    bool Refused() const noexcept { return fState == State::refused; }

    bool Enabled = true;
    std::uint32_t MaxInstances = 1;
    TMaxInstancesReachedEvent OnMaxInstancesReached;

private:
    friend struct InstanceControlFinalization;

    // Counts this copy under the lock; the recorded window when refused.
    std::optional<std::uint32_t> countThisCopy();
    void DoMaxInstancesReached(std::uint32_t LastInstanceHandle);
    // Lowers the count once if this copy is counted, and lets go of the
    // block. Safe to call again.
    void leaveCount() noexcept;

    Application& application_;
    std::u16string fMappingName;
    UniqueHandle fMappingHandle;
    // The view that Loaded mapped; it keeps the block alive while this copy
    // runs and is where a counted copy lowers the count.
    UniqueMappedView fRecordView;
    UniqueHandle fLock;
    bool fRemoveMe = true;
    State fState = State::idle;
};
