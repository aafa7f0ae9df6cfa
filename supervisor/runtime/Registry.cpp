/*
 * Implements TRegistry's key handling. Each open call first closes the current key, then keeps the
 * newly opened handle in currentKey_, which the value calls use. With no key open, ValueExists and
 * DeleteValue answer false and WriteString throws.
 */
#include "Registry.h"

#include "WindowsText.h"


ERegistryException::ERegistryException(std::u16string message, const void* address)
    : Exception(u"ERegistryException", std::move(message), address)
{
}

bool TRegistry::OpenKeyReadOnly(const std::u16string& key)
{
    // Closing first means a failed open leaves no key open, so later value calls never act on the
    // previous key.
    CloseKey();
    // A key whose owner grants less than full reading still tells which
    // values it holds.
    for (const REGSAM access : {REGSAM{KEY_READ}, REGSAM{KEY_QUERY_VALUE}}) {
        HKEY opened = nullptr;
        const LSTATUS status = RegOpenKeyExW(rootKey_, wide(key), 0, access, &opened);
        if (status == ERROR_SUCCESS) {
            currentKey_.reset(opened);
            return true;
        }
        if (status != ERROR_ACCESS_DENIED)
            return false;
    }
    return false;
}

bool TRegistry::OpenKey(const std::u16string& key, bool CanCreate)
{
    CloseKey();
    HKEY opened = nullptr;
    const LSTATUS status = CanCreate ? RegCreateKeyExW(rootKey_, wide(key), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                                       KEY_ALL_ACCESS, nullptr, &opened, nullptr)
                                     : RegOpenKeyExW(rootKey_, wide(key), 0, KEY_ALL_ACCESS, &opened);
    if (status != ERROR_SUCCESS)
        return false;
    currentKey_.reset(opened);
    return true;
}

bool TRegistry::ValueExists(const std::u16string& name) const
{
    return currentKey_ &&
           RegQueryValueExW(currentKey_.get(), wide(name), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

void TRegistry::WriteString(const std::u16string& name, const std::u16string& value)
{
    // The size is in bytes and includes the NUL: "abc" gives (3 + 1) * 2 = 8.
    const auto size = static_cast<DWORD>((value.size() + 1) * sizeof(char16_t));
    if (!currentKey_ || RegSetValueExW(currentKey_.get(), wide(name), 0, REG_SZ,
                                       reinterpret_cast<const BYTE*>(value.c_str()), size) != ERROR_SUCCESS)
        throw ERegistryException(u"Failed to set data for '" + name + u"'");
}

bool TRegistry::DeleteValue(const std::u16string& name)
{
    return currentKey_ && RegDeleteValueW(currentKey_.get(), wide(name)) == ERROR_SUCCESS;
}

void TRegistry::CloseKey() noexcept
{
    currentKey_.reset();
}
