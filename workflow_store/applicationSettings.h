#pragma once

#include <string>
#include <string_view>

// The folder under which a settings store keeps "Quillmere\<name>\". A type of
// its own, so that a folder given as a text literal can never slip into the
// Boolean of the Windows constructor.
struct TsettingsBaseFolder {
    std::u16string path;
};

// A named settings store: text values by key name in the section "Values" of
// an SQLite file "<base>\Quillmere\<name>\<name>Settings.db". Construction
// fixes the paths and makes the folders, never the file; each value operation
// opens the file (creating it with its tables when missing), does its work and
// closes it again, so nothing is held between calls. SQLite failures raise
// ESQLite3 after the file has been closed; a lock held by another program is
// not waited for.
class TapplicationSettings {
public:
    TapplicationSettings(std::u16string name, TsettingsBaseFolder baseFolder);
#ifdef _WIN32
    // Under the per-user application-data folder when `userSettings` is true,
    // else under the all-users one.
    TapplicationSettings(std::u16string name, bool userSettings);
#endif
    virtual ~TapplicationSettings();

    TapplicationSettings(const TapplicationSettings&) = delete;
    TapplicationSettings& operator=(const TapplicationSettings&) = delete;

    // The text stored under `name`, or `defaultValue` when the key is missing
    // or holds the empty text.
    std::u16string settingValue(std::u16string_view name, std::u16string_view defaultValue) const;
    void setValue(std::u16string_view name, std::u16string_view value);
    // Empties the whole file, every section and not only "Values".
    void clearSettings();

private:
    const std::u16string applicationName;

public:
    const std::u16string SettingsDirectory;  // ends with the separator
    const std::u16string settingsFilename;
};
