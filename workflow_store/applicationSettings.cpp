#include "workflow_store/applicationSettings.h"

#include "workflow_store/appFolders.h"
#include "workflow_store/fileSystemPath.h"
#include "workflow_store/sqlite/IniFile.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace {

constexpr std::u16string_view valuesSection = u"Values";

// Counts as a folder only when its attributes can be read and say so; a
// file of that name does not. The trailing separator is left out because the
// C runtime's stat refuses it on some Windows versions.
bool isExistingFolder(std::u16string_view path)
{
    if (!path.empty() && path.back() == pathDelimiter)
        path.remove_suffix(1);
    std::error_code error;
    return std::filesystem::is_directory(fileSystemPath(path), error);
}

void makeFolder(std::u16string_view path)
{
    if (!path.empty() && path.back() == pathDelimiter)
        path.remove_suffix(1);
    // Not examined: a folder that cannot be made shows when a value
    // operation cannot open the file.
    std::error_code ignored;
    std::filesystem::create_directory(fileSystemPath(path), ignored);
}

std::u16string settingsDirectoryUnder(const std::u16string& baseFolder, std::u16string_view name)
{
    return baseFolder + pathDelimiter + u"Quillmere" + pathDelimiter + std::u16string(name) + pathDelimiter;
}

} // namespace

TapplicationSettings::TapplicationSettings(std::u16string name, TsettingsBaseFolder baseFolder)
    : applicationName(std::move(name)),
      SettingsDirectory(settingsDirectoryUnder(baseFolder.path, applicationName)),
      settingsFilename(SettingsDirectory + applicationName + u"Settings.db")
{
    // Two levels only; the base folder itself comes from the shell, which
    // makes it when missing.
    if (!isExistingFolder(SettingsDirectory)) {
        const std::u16string quillmereFolder = baseFolder.path + pathDelimiter + u"Quillmere" + pathDelimiter;
        if (!isExistingFolder(quillmereFolder))
            makeFolder(quillmereFolder);
        makeFolder(SettingsDirectory);
    }
}

#ifdef _WIN32
TapplicationSettings::TapplicationSettings(std::u16string name, bool userSettings)
    : TapplicationSettings(std::move(name),
                           TsettingsBaseFolder{userSettings ? userAppDataFolder() : commonAppDataFolder()})
{
}
#endif

TapplicationSettings::~TapplicationSettings() = default;

std::u16string TapplicationSettings::settingValue(std::u16string_view name, std::u16string_view defaultValue) const
{
    std::u16string stored = sqlite::IniFile(settingsFilename).ReadString(valuesSection, name, u"");
    return stored.empty() ? std::u16string(defaultValue) : stored;
}

void TapplicationSettings::setValue(std::u16string_view name, std::u16string_view value)
{
    sqlite::IniFile(settingsFilename).WriteString(valuesSection, name, value);
}

void TapplicationSettings::clearSettings()
{
    sqlite::IniFile(settingsFilename).Clear();
}
