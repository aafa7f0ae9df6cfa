// Reads and writes registry values behind the product's back.
#include "tests/support/registryValue.h"

#include <stdexcept>

namespace testsupport {
namespace {

std::vector<BYTE> utf16Bytes(const void* text, size_t units)
{
    const auto* bytes = static_cast<const BYTE*>(text);
    // Copies `units` UTF-16 code units plus the NUL after them, 2 bytes each; "ab" gives (2 + 1) *
    // 2 = 6 bytes. The buffer must hold a NUL at index `units`.
    return std::vector<BYTE>(bytes, bytes + (units + 1) * 2);
}

} // namespace

std::vector<BYTE> regSzBytes(std::u16string_view text)
{
    // The temporary string supplies the terminating NUL that a string_view lacks, and it lives
    // until the copy is done.
    return utf16Bytes(std::u16string(text).c_str(), text.size());
}

std::vector<BYTE> regSzBytes(std::wstring_view text)
{
    static_assert(sizeof(wchar_t) == 2, "Windows text is UTF-16");
    return utf16Bytes(std::wstring(text).c_str(), text.size());
}

OwnedRegistryKey openRegistryKey(HKEY root, const std::wstring& subKey, REGSAM access)
{
    HKEY key = nullptr;
    // Any failure, whether a missing key or refused access, gives an empty key.
    if (RegOpenKeyExW(root, subKey.c_str(), 0, access, &key) != ERROR_SUCCESS)
        return nullptr;
    return OwnedRegistryKey(key);
}

OwnedRegistryKey createRegistryKey(HKEY root, const std::wstring& subKey, DWORD options)
{
    HKEY key = nullptr;
    // An existing key is opened rather than made again, so creating the same key twice is not an
    // error.
    if (RegCreateKeyExW(root, subKey.c_str(), 0, nullptr, options, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        throw std::runtime_error("a registry key cannot be made");
    return OwnedRegistryKey(key);
}

std::optional<RegistryValue> readRegistryValue(HKEY root, const std::wstring& subKey, const std::wstring& name)
{
    const OwnedRegistryKey key = openRegistryKey(root, subKey, KEY_QUERY_VALUE);
    if (!key)
        return std::nullopt;
    RegistryValue value;
    DWORD size = 0;
    // The first call asks only for the size and type; the second fills the buffer. If the value
    // grows in between, the second call fails and nullopt results.
    if (RegQueryValueExW(key.get(), name.c_str(), nullptr, &value.type, nullptr, &size) != ERROR_SUCCESS)
        return std::nullopt;
    value.data.resize(size);
    if (RegQueryValueExW(key.get(), name.c_str(), nullptr, &value.type, value.data.data(), &size) != ERROR_SUCCESS)
        return std::nullopt;
    // Shrinks the buffer to the size the second call reports, which can be smaller than the first
    // call's size.
    value.data.resize(size);
    return value;
}

void writeRegistryValue(HKEY root, const std::wstring& subKey, const std::wstring& name, const RegistryValue& value)
{
    const OwnedRegistryKey key = createRegistryKey(root, subKey);
    // An empty value passes a null pointer with size 0.
    if (RegSetValueExW(key.get(), name.c_str(), 0, value.type, value.data.empty() ? nullptr : value.data.data(),
                       DWORD(value.data.size())) != ERROR_SUCCESS)
        throw std::runtime_error("a registry value cannot be set");
}

void deleteRegistryValue(HKEY root, const std::wstring& subKey, const std::wstring& name)
{
    if (const OwnedRegistryKey key = openRegistryKey(root, subKey, KEY_SET_VALUE))
        RegDeleteValueW(key.get(), name.c_str());
}

} // namespace testsupport
