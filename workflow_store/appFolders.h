#pragma once

#include <string>
#include <string_view>

// The separator that the stores put between the parts of the paths they build.
// On Windows it is the backslash the system's paths are written with; the
// native Linux build, which exists for the unit tests, uses its own.
#ifdef _WIN32
inline constexpr char16_t pathDelimiter = u'\\';
#else
inline constexpr char16_t pathDelimiter = u'/';
#endif

// Prepares a program path or a workflow identifier for a command line: the
// text between double quotes when it holds a blank (U+0020 only), else the
// text as it is. Nothing inside is escaped, so a text that already stands
// between double quotes is quoted once more.
std::u16string quoteIfContainsSpace(std::u16string_view text);

#ifdef _WIN32
// The current user's roaming application-data folder and the all-users one, as
// the shell gives them (created by the shell when missing), without a trailing
// separator; the empty text when the shell cannot give them.
std::u16string userAppDataFolder();
std::u16string commonAppDataFolder();

// "<user app data>\Quillmere\Pellorin\Workflows\workflows.db". Makes the
// folders on the way; a folder that cannot be made shows up later, when the
// database cannot be created.
std::u16string workflowDatabasePath();
#endif
