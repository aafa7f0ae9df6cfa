#pragma once

#include "UniqueHandle.h"
#include "common/Exception.h"

#include <windows.h>

#include <string>

// A value that could not be stored.
class ERegistryException : public Exception {
public:
    explicit ERegistryException(std::u16string message, const void* address = raiseAddress());
};

// One registry key at a time below a root key, opened by name and closed
// when the object goes. Key paths are relative to the root. The root is not
// owned: HKEY_CURRENT_USER for the program, a scratch key in the tests.
class TRegistry {
public:
    explicit TRegistry(HKEY rootKey = HKEY_CURRENT_USER) noexcept : rootKey_(rootKey) {}

    // Opens an existing key for reading; where full read access is refused,
    // the right to query values is enough. Never creates the key.
    bool OpenKeyReadOnly(const std::u16string& key);
    // Opens the key with full access, creating it first when `CanCreate` is
    // set and it is missing.
    bool OpenKey(const std::u16string& key, bool CanCreate);
    // Whether the open key holds a value of that name, of any type.
    bool ValueExists(const std::u16string& name) const;
    // Stores `value` as REG_SZ, its terminating NUL counted in the data.
    // Raises ERegistryException "Failed to set data for '<name>'" when it
    // cannot, also when no key is open.
    void WriteString(const std::u16string& name, const std::u16string& value);
    // False when the value cannot be deleted, a missing value or no open key
    // included; never raises.
    bool DeleteValue(const std::u16string& name);
    void CloseKey() noexcept;

private:
    HKEY rootKey_;
    UniqueRegistryKey currentKey_;
};
