#pragma once

// A fresh key under HKEY_CURRENT_USER\Software\Quillmere Pellorin Tests for
// one test, removed with everything below it when the test ends, so the
// registry tests never touch a real key of the user.

#include "tests/support/registryValue.h"

#include <windows.h>

#include <atomic>
#include <optional>
#include <string>
#include <vector>

class ScratchRegistryKey {
public:
    // Throws std::runtime_error when the key cannot be made.
    ScratchRegistryKey()
        : path_(parentPath + L"\\" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++made_)),
          key_(testsupport::createRegistryKey(HKEY_CURRENT_USER, path_))
    {
    }
    ~ScratchRegistryKey()
    {
        key_.reset();
        RegDeleteTreeW(HKEY_CURRENT_USER, path_.c_str());
        RegDeleteKeyW(HKEY_CURRENT_USER, parentPath.c_str());
    }
    ScratchRegistryKey(const ScratchRegistryKey&) = delete;
    ScratchRegistryKey& operator=(const ScratchRegistryKey&) = delete;

    HKEY get() const noexcept { return key_.get(); }

    bool keyExists(const std::wstring& subKey) const
    {
        return testsupport::openRegistryKey(key_.get(), subKey, KEY_READ) != nullptr;
    }

    // A value as the registry holds it, read without any helper under test.
    std::optional<testsupport::RegistryValue> value(const std::wstring& subKey, const std::wstring& name) const
    {
        return testsupport::readRegistryValue(key_.get(), subKey, name);
    }

    void setValue(const std::wstring& subKey, const std::wstring& name, DWORD type, std::vector<BYTE> data) const
    {
        testsupport::writeRegistryValue(key_.get(), subKey, name, {type, std::move(data)});
    }

    // A key that lives until the system restarts; below it only keys like it
    // can be made.
    testsupport::OwnedRegistryKey createVolatileKey(const std::wstring& subKey) const
    {
        return testsupport::createRegistryKey(key_.get(), subKey, REG_OPTION_VOLATILE);
    }

private:
    static inline const std::wstring parentPath = L"Software\\Quillmere Pellorin Tests";
    static inline std::atomic<unsigned> made_{0};
    std::wstring path_;
    testsupport::OwnedRegistryKey key_;
};
