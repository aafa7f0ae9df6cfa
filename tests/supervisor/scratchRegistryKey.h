#pragma once

// A fresh key under HKEY_CURRENT_USER\Software\Quillmere Pellorin Tests for
// one test, removed with everything below it when the test ends, so the
// registry tests never touch a real key of the user.

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

class ScratchRegistryKey {
public:
    ScratchRegistryKey()
        : path_(L"Software\\Quillmere Pellorin Tests\\" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                std::to_wstring(++made_))
    {
        if (RegCreateKeyExW(HKEY_CURRENT_USER, path_.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                            nullptr, &key_, nullptr) != ERROR_SUCCESS)
            throw std::runtime_error("the scratch key cannot be made");
    }
    ~ScratchRegistryKey()
    {
        RegCloseKey(key_);
        RegDeleteTreeW(HKEY_CURRENT_USER, path_.c_str());
        RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Quillmere Pellorin Tests");
    }
    ScratchRegistryKey(const ScratchRegistryKey&) = delete;
    ScratchRegistryKey& operator=(const ScratchRegistryKey&) = delete;

    HKEY get() const noexcept { return key_; }

    bool keyExists(const std::wstring& subKey) const
    {
        HKEY opened = nullptr;
        if (RegOpenKeyExW(key_, subKey.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS)
            return false;
        RegCloseKey(opened);
        return true;
    }

    struct Value {
        DWORD type = 0;
        std::vector<BYTE> data;
    };

    // A value as the registry holds it, read without any helper under test.
    std::optional<Value> value(const std::wstring& subKey, const std::wstring& name) const
    {
        DWORD type = 0;
        DWORD size = 0;
        if (RegGetValueW(key_, subKey.c_str(), name.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &type, nullptr, &size) !=
            ERROR_SUCCESS)
            return std::nullopt;
        Value value{type, std::vector<BYTE>(size)};
        if (RegGetValueW(key_, subKey.c_str(), name.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &type, value.data.data(),
                         &size) != ERROR_SUCCESS)
            return std::nullopt;
        value.data.resize(size);
        return value;
    }

    void setValue(const std::wstring& subKey, const std::wstring& name, DWORD type, const std::vector<BYTE>& data) const
    {
        HKEY opened = nullptr;
        if (RegCreateKeyExW(key_, subKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &opened,
                            nullptr) != ERROR_SUCCESS)
            throw std::runtime_error("a scratch sub-key cannot be made");
        const LSTATUS status =
            RegSetValueExW(opened, name.c_str(), 0, type, data.empty() ? nullptr : data.data(), DWORD(data.size()));
        RegCloseKey(opened);
        if (status != ERROR_SUCCESS)
            throw std::runtime_error("a scratch value cannot be set");
    }

private:
    static inline std::atomic<unsigned> made_{0};
    std::wstring path_;
    HKEY key_ = nullptr;
};

// The bytes of a REG_SZ holding `text`, its terminating NUL included.
inline std::vector<BYTE> regSzBytes(const std::u16string& text)
{
    const auto* bytes = reinterpret_cast<const BYTE*>(text.c_str());
    return std::vector<BYTE>(bytes, bytes + (text.size() + 1) * sizeof(char16_t));
}
