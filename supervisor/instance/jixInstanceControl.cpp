#include "jixInstanceControl.h"

#include "instanceMappingName.h"
#include "instanceRecord.h"
#include "supervisor/runtime/Application.h"
#include "supervisor/runtime/EOSError.h"
#include "supervisor/runtime/ProgramPath.h"
#include "supervisor/runtime/WindowsText.h"

#include <windows.h>

namespace {

// The one live limiter of the process. Used by the main thread only.
TjixInstanceControl* ActiveInstanceControl = nullptr;

// Takes the lock that every copy of the program file holds around its
// counting, so no copy reads the record while another is between reading and
// writing it; an empty owner when it cannot be had. A copy that died holding
// it leaves it abandoned: the next one owns it all the same, and the record
// holds whatever that copy last wrote, two whole fields.
UniqueMutexHold holdLock(HANDLE lock) noexcept
{
    const DWORD waited = WaitForSingleObject(lock, INFINITE);
    return UniqueMutexHold(waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED ? lock : nullptr);
}

UniqueMappedView mapRecord(HANDLE mapping) noexcept
{
    return UniqueMappedView(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, instanceRecordSize));
}

std::uint32_t windowValue(HWND window) noexcept
{
    return windowHandleValue(reinterpret_cast<std::uintptr_t>(window));
}

} // namespace

EInstanceControl::EInstanceControl(std::u16string message, const void* address)
    : Exception(u"EInstanceControl", std::move(message), address)
{
}

TjixInstanceControl::TjixInstanceControl(Application& application) : application_(application)
{
    if (ActiveInstanceControl)
        throw EInstanceControl(u"Only one copy of this component can be dropped on a form!");
    ActiveInstanceControl = this;
}

TjixInstanceControl::~TjixInstanceControl()
{
    ActiveInstanceControl = nullptr;
    leaveCount();
}

void TjixInstanceControl::Loaded()
{
    if (!Enabled)
        return;
    fMappingName = instanceMappingName(programPath());
    if (const std::optional<std::uint32_t> lastInstanceHandle = countThisCopy())
        DoMaxInstancesReached(*lastInstanceHandle);
}

std::optional<std::uint32_t> TjixInstanceControl::countThisCopy()
{
    fLock.reset(CreateMutexW(nullptr, FALSE, wide(instanceLockName(fMappingName))));
    if (!fLock) {
        fRemoveMe = false;
        RaiseLastOSError();
    }
    const UniqueMutexHold hold = holdLock(fLock.get());
    if (!hold) {
        fRemoveMe = false;
        RaiseLastOSError();
    }
    // Only "already exists" is read from the error below; clear what the
    // lock's creation may have left there.
    SetLastError(ERROR_SUCCESS);
    const HANDLE created = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                              instanceRecordSize, wide(fMappingName));
    const DWORD createError = GetLastError();
    fMappingHandle.reset(created);
    if (!fMappingHandle) {
        fRemoveMe = false;
        throw EOSError(createError);
    }
    const std::uint32_t ownWindow = windowValue(application_.Handle());

    if (createError != ERROR_ALREADY_EXISTS) {
        fRecordView = mapRecord(fMappingHandle.get());
        if (!fRecordView) {
            fRemoveMe = false;
            RaiseLastOSError();
        }
        writeInstanceRecord(fRecordView.get(), {ownWindow, 1});
        fState = State::firstCopy;
        return std::nullopt;
    }

    fMappingHandle.reset(OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, wide(fMappingName)));
    if (fMappingHandle)
        fRecordView = mapRecord(fMappingHandle.get());
    if (!fRecordView) {
        // Another program's object of that name, or one we may not use:
        // this copy runs uncounted rather than refusing to start.
        fRemoveMe = false;
        fState = State::notCounted;
        return std::nullopt;
    }
    const InstanceRecord record = readInstanceRecord(fRecordView.get());
    if (record.instanceCount < MaxInstances) {
        writeInstanceRecord(fRecordView.get(), {ownWindow, record.instanceCount + 1});
        fState = State::counted;
        return std::nullopt;
    }
    fRemoveMe = false;
    fState = State::refused;
    return record.windowHandle;
}

void TjixInstanceControl::DoMaxInstancesReached(std::uint32_t LastInstanceHandle)
{
    application_.ShowMainForm = false;
    ShowWindow(application_.Handle(), SW_HIDE);
    if (OnMaxInstancesReached)
        OnMaxInstancesReached(*this, LastInstanceHandle);
    const HWND lastInstanceWindow = reinterpret_cast<HWND>(windowHandleFromValue(LastInstanceHandle));
    if (IsIconic(lastInstanceWindow))
        ShowWindow(lastInstanceWindow, SW_RESTORE);
    SetForegroundWindow(lastInstanceWindow);
    application_.Terminate();
}

void TjixInstanceControl::leaveCount() noexcept
{
    if (Enabled && fRemoveMe && fRecordView) {
        const UniqueMutexHold hold = holdLock(fLock.get());
        if (hold) {
            InstanceRecord record = readInstanceRecord(fRecordView.get());
            --record.instanceCount;
            writeInstanceRecord(fRecordView.get(), record);
        }
    }
    fRemoveMe = false;
    fRecordView.reset();
    fMappingHandle.reset();
    fLock.reset();
}

// The module's finalization. The limiter is part of the main window, and
// the window's destruction normally ends it before this runs. Should the
// program end without destroying the window, the count is still lowered
// here, so the copies left running keep a true count; the limiter itself
// belongs to its window and is not freed here.
struct InstanceControlFinalization {
    ~InstanceControlFinalization()
    {
        if (ActiveInstanceControl)
            ActiveInstanceControl->leaveCount();
    }
};

namespace {

InstanceControlFinalization finalization;

} // namespace
