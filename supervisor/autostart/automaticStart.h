#pragma once

// Starting the tray program at login: one value in the current user's Run
// key, whose presence is the whole setting.

#include <string>
#include <string_view>

#ifdef _WIN32
#include <windows.h>
#endif

inline constexpr std::u16string_view runKeyPath = u"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr std::u16string_view automaticStartValueName = u"Quillmere Pellorin Helper";

// The value's data: the program's folder (with its trailing backslash) and
// the tray program's file name, between double quotes when the path holds a
// blank. The name is fixed, whatever the running file is called, so Windows
// starts the tray program itself.
std::u16string automaticStartCommand(std::u16string_view programFolder);

#ifdef _WIN32
// Where the value lives: the current user's Run key for the program; tests
// point it at a scratch key. Each operation below opens its own key and
// closes it before it returns: nothing is held in between, so what the tray
// program reads is the Run key as it is at that moment.
struct RunKey {
    HKEY root = HKEY_CURRENT_USER;
    std::u16string path{runKeyPath};
};

// Whether the value exists, whatever its type and data; false when the key
// cannot be opened for reading.
bool automaticStartupEnabled(const RunKey& runKey = {});

// Writes the value (REG_SZ) for the tray program in `programFolder`,
// replacing any value of that name, and creates the key when it is missing.
// Raises ERegistryException "Failed to set data for 'Quillmere Pellorin
// Helper'" when the key cannot be opened or the value cannot be stored.
void writeAutomaticStartup(std::u16string_view programFolder, const RunKey& runKey = {});

// Deletes the value if it is there; a missing key or value is no failure.
void deleteAutomaticStartup(const RunKey& runKey = {});
#endif
