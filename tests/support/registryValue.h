#pragma once

// Windows only. Registry keys and values as the registry holds them, read and
// written without any helper under test: the Run value the tray program
// writes, and what tests put beside it.

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace testsupport {

struct RegistryKeyCloser {
    void operator()(HKEY key) const noexcept { RegCloseKey(key); }
};
using OwnedRegistryKey = std::unique_ptr<std::remove_pointer_t<HKEY>, RegistryKeyCloser>;

struct RegistryValue {
    DWORD type = REG_NONE;
    std::vector<BYTE> data;

    bool operator==(const RegistryValue&) const = default;
};

// The bytes of a REG_SZ holding `text`, its terminating NUL included.
std::vector<BYTE> regSzBytes(std::u16string_view text);
std::vector<BYTE> regSzBytes(std::wstring_view text);

// The key below `root`; empty when it does not exist.
OwnedRegistryKey openRegistryKey(HKEY root, const std::wstring& subKey, REGSAM access);
// The key below `root`, made when missing with `options` (REG_OPTION_...);
// throws std::runtime_error when it cannot be.
OwnedRegistryKey createRegistryKey(HKEY root, const std::wstring& subKey, DWORD options = REG_OPTION_NON_VOLATILE);

// The value as stored: its size as the registry reports it, a string's
// terminating NUL and all (RegGetValueW would mend a string that lacks one);
// nullopt when the key or the value is missing.
std::optional<RegistryValue> readRegistryValue(HKEY root, const std::wstring& subKey, const std::wstring& name);
// Makes the key when missing; throws std::runtime_error when the value cannot be set.
void writeRegistryValue(HKEY root, const std::wstring& subKey, const std::wstring& name, const RegistryValue& value);
// Nothing happens when the key or the value is missing.
void deleteRegistryValue(HKEY root, const std::wstring& subKey, const std::wstring& name);

} // namespace testsupport
