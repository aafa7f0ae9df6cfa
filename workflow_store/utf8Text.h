#pragma once

#include <string>
#include <string_view>

// The tray program holds text as UTF-16; SQLite and the Linux file system take
// UTF-8. Both directions replace what cannot be encoded with U+FFFD instead of
// failing: a lone surrogate in a workflow identifier written by another program
// must not stop a check, and Windows' own WideCharToMultiByte does the same.
//
// - toUtf8: a surrogate pair becomes one four-byte sequence; an unpaired
//   surrogate becomes U+FFFD (EF BF BD).
// - fromUtf8: every maximal ill-formed subsequence (a stray continuation byte,
//   a truncated sequence, an overlong form, an encoded surrogate, a value above
//   U+10FFFF) becomes one U+FFFD, as Unicode recommends, and decoding goes on
//   with the next byte. An embedded NUL is kept.

std::string toUtf8(std::u16string_view text);
std::u16string fromUtf8(std::string_view text);
