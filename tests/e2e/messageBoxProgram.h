#pragma once

// What the message-box test program shows, for its test to compare with.

namespace messagebox {

inline constexpr const wchar_t* caption = L"Quillmere Pellorin Helper";
// Two lines and a character beyond Latin-1, as the product's error boxes may hold.
inline constexpr const wchar_t* text = L"System Error.  Code: 2.\r\nThe file \u201cx y.exe\u201d cannot be found.";

} // namespace messagebox
