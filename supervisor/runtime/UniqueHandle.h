#pragma once

// Owners of the Windows handles the program keeps.

#include "common/UniqueAny.h"

#include <windows.h>

// Kernel objects whose calls answer null on failure: processes, threads,
// events, mutexes, file mappings.
using UniqueHandle = UniqueAny<HANDLE, CloseHandle>;
// Files and snapshots, whose calls answer INVALID_HANDLE_VALUE on failure.
using UniqueFileHandle = UniqueAny<HANDLE, CloseHandle, -1>;
// A view of a file mapping.
using UniqueMappedView = UniqueAny<void*, UnmapViewOfFile>;
// An open registry key (never a predefined root such as HKEY_CURRENT_USER).
using UniqueRegistryKey = UniqueAny<HKEY, RegCloseKey>;
// A mutex this thread holds: released, not closed, when the owner goes.
using UniqueMutexHold = UniqueAny<HANDLE, ReleaseMutex>;
// GDI: a pen, brush, font or bitmap, and a memory device context.
template <class GdiObject>
using UniqueGdiObject = UniqueAny<GdiObject, DeleteObject>;
using UniqueMemoryDc = UniqueAny<HDC, DeleteDC>;
