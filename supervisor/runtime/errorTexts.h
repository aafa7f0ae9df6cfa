#pragma once

#include <cstdint>
#include <string>

// The texts of the program's two error boxes.

// The application's error box: the message, with a full stop added when the
// message is not empty and its last character sorts after the full stop.
std::u16string applicationErrorBoxText(const std::u16string& message);

// The standard "Application Error" box: "Exception %s in module %s at %p.\r\n%s%s\r\n",
// the address counted from the start of the module, printed as 16 hex digits,
// and "." after the message unless it ends with one.
std::u16string exceptionBoxText(const std::u16string& className, const std::u16string& moduleName,
                                std::uintptr_t moduleOffset, const std::u16string& message);
