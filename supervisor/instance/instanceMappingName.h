#pragma once

#include <string>
#include <string_view>

// The names under which the copies of one program file meet.

// The name of the shared block that counts the copies: the program's full
// path with every backslash and then every blank taken out, so that a
// path becomes a valid kernel object name ("C:\Program Files\a.exe" gives
// "C:ProgramFilesa.exe"). Paths that differ only in where their backslashes
// and blanks fall share one name, and with it one limit.
std::u16string instanceMappingName(std::u16string_view programPath);

// The name of the lock that the copies hold while they count themselves.
// Mappings and mutexes share one namespace, so the lock must never take the
// name of a block: it holds a blank, which no block name does.
std::u16string instanceLockName(std::u16string_view mappingName);
