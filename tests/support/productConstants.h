#pragma once

// What the product must be, as other programs and the user see it: the
// names the tests look its windows, files and values up by, the texts they
// expect it to show, and where its buttons lie. Written out here from what the
// product must be, never taken from its own headers, so that a product that
// drifts from it fails a test instead of taking the tests along.

#include <string>
#include <string_view>

#ifdef _WIN32
#include <windows.h>
#endif

namespace product {

// --- Programs --------------------------------------------------------------

inline constexpr wchar_t helperImage[] = L"quillmerePellorinHelper.exe";
inline constexpr wchar_t stopAllImage[] = L"stopPellorinAll.exe";
// The product's own programs, which tests replace with stand-ins.
inline constexpr wchar_t processingImage[] = L"quillmerePellorinProcess.exe";
inline constexpr wchar_t mainApplicationImage[] = L"QuillmerePellorin.exe";
inline constexpr wchar_t engineImage[] = L"quillmereEnginePellorin.exe";

// --- The workflow registry ---------------------------------------------------

// Below the user's application-data folder.
inline constexpr wchar_t companyFolder[] = L"Quillmere";
inline constexpr wchar_t workflowsDbInAppData[] = L"Quillmere\\Pellorin\\Workflows\\workflows.db";

// The settings store the tray program makes: its name, which is also its
// folder below the company folder, and its file there.
inline constexpr wchar_t settingsStoreName[] = L"Pellorin";
inline constexpr wchar_t settingsFileName[] = L"PellorinSettings.db";

// The table exactly as the product creates it (as sqlite_master keeps it,
// with the closing semicolon added).
inline constexpr char workflowsTableSql[] =
    "CREATE TABLE workflows (id INTEGER PRIMARY KEY, configID TEXT, configfile TEXT, isActive TEXT, "
    "status TEXT, state TEXT, processingstatus INTEGER);";

// --- The tray program's windows ----------------------------------------------

inline constexpr wchar_t mainWindowClass[] = L"TpellorinHelperController";
inline constexpr wchar_t applicationWindowClass[] = L"QuillmerePellorinApplication";
inline constexpr wchar_t trayIconWindowClass[] = L"QuillmerePellorinTrayIcon";

// The main window's caption: while it runs (a later copy finds it by this
// caption), in a copy that hands over to a running one, and once switched off.
inline constexpr wchar_t runningCaption[] = L"Quillmere Pellorin";
inline constexpr wchar_t handingOverCaption[] = L"QuillmerePellorin";
inline constexpr wchar_t shuttingDownCaption[] = L"Shutting Down...";

// The application title: the caption of the application's error box.
inline constexpr wchar_t applicationTitle[] = L"Quillmere Pellorin Helper";
// The caption of the standard exception box, shown when a check fails.
inline constexpr wchar_t exceptionBoxCaption[] = L"Application Error";

// What an operating-system error's message begins with; its code follows.
inline constexpr wchar_t osErrorText[] = L"System Error.  Code: ";

// The first line of an operating-system error's message, its end included.
inline std::wstring osErrorLine(int code)
{
    return osErrorText + std::to_wstring(code) + L".\r\n";
}

// How the standard exception box's text begins; the failure's address and
// message follow.
inline std::wstring exceptionBoxTextStart(std::wstring_view exceptionClass, std::wstring_view module)
{
    return L"Exception " + std::wstring(exceptionClass) + L" in module " + std::wstring(module) + L" at ";
}

// --- Start at login ------------------------------------------------------------

inline constexpr wchar_t runKeyPath[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr wchar_t runValueName[] = L"Quillmere Pellorin Helper";

// --- The hand-over to a running copy -------------------------------------------

inline constexpr wchar_t showRequestText[] = L"ShowOnOffWindow";

// --- The main window's scene, in client pixels at 96 DPI -----------------------

struct ScenePixel {
    int x;
    int y;
};

inline constexpr int sceneWidth = 172;
inline constexpr int sceneHeight = 244;

// The on/off button's box is 81 x 42 at (46, 141); the radio buttons' boxes
// lie at (14, 211) ("Manual") and (84, 211) ("Automatic"). A click goes to a
// radio button's circle, 8 across and 9 down from its box's corner; the 7 x 7
// dot that shows in the checked one lies 6 across and 6 down.
inline constexpr ScenePixel onOffButtonCentre{46 + 81 / 2, 141 + 42 / 2};
inline constexpr ScenePixel manualButtonCentre{14 + 8, 211 + 9};
inline constexpr ScenePixel automaticButtonCentre{84 + 8, 211 + 9};
inline constexpr ScenePixel manualDotCentre{14 + 6 + 3, 211 + 6 + 3};
inline constexpr ScenePixel automaticDotCentre{84 + 6 + 3, 211 + 6 + 3};

#ifdef _WIN32
// The tray icon reports mouse messages to its window with this private
// message: wParam the icon's id, lParam the mouse message.
inline constexpr UINT trayIconMessage = WM_APP + 3;
inline constexpr WPARAM trayIconId = 1;
#endif

// A constant as the portable code's UTF-16 text, or as narrow text; every
// one of them is ASCII.
inline std::u16string u16(std::wstring_view text)
{
    return std::u16string(text.begin(), text.end());
}
inline std::string ascii(std::wstring_view text)
{
    return std::string(text.begin(), text.end());
}

} // namespace product
