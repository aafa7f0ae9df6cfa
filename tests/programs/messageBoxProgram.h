#pragma once

// What the message-box test program shows, for its test to compare with.

#include "tests/support/productConstants.h"

#include <string>

namespace messagebox {

// As the tray program captions its error box.
inline constexpr const wchar_t* caption = product::applicationTitle;
// Two lines and a character beyond Latin-1, as the product's error boxes may hold.
inline const std::wstring text = product::osErrorLine(2) + L"The file \u201cx y.exe\u201d cannot be found.";

} // namespace messagebox
