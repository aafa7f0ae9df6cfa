/*
 * Table-driven tests of toUtf8 and fromUtf8. Each EncodeCase pairs UTF-16 text with its expected
 * UTF-8. The encode test checks every case, while the decode test reverses only the cases marked
 * reversible, since a replaced lone surrogate cannot decode back to the unit it replaced. A second
 * table checks that malformed UTF-8 decodes to one U+FFFD for each maximal ill-formed subsequence.
 */
#include "workflow_store/utf8Text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct EncodeCase {
    const char* why;
    std::u16string utf16;
    std::string utf8;
    bool reversible = true;  // false where a lone surrogate was replaced
};

// Literals such as "Stra\xC3\x9F" "e" are split because a hex escape would otherwise take the
// following "e" as one more hex digit. In the last case the first high surrogate is followed by
// another high one, so it alone becomes EF BF BD, and the pair after it encodes as F0 9F 98 80.
const EncodeCase encodeCases[] = {
    {"empty", u"", ""},
    {"ASCII", u"WF_STATE_START", "WF_STATE_START"},
    {"two-byte", u"Stra\u00DFe", "Stra\xC3\x9F" "e"},
    {"three-byte", u"\u20AC\uFFFD", "\xE2\x82\xAC\xEF\xBF\xBD"},
    {"surrogate pair is one four-byte sequence", u"\U0001F600", "\xF0\x9F\x98\x80"},
    {"highest scalar", u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
    {"embedded NUL is kept", std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
    {"lone high surrogate", u"a" + std::u16string(1, char16_t(0xD83D)) + u"b", "a\xEF\xBF\xBD" "b", false},
    {"lone low surrogate", std::u16string(1, char16_t(0xDE00)), "\xEF\xBF\xBD", false},
    {"high surrogate at the end", u"x" + std::u16string(1, char16_t(0xDBFF)), "x\xEF\xBF\xBD", false},
    {"two high surrogates then a low one", std::u16string{char16_t(0xD83D), char16_t(0xD83D), char16_t(0xDE00)},
     "\xEF\xBF\xBD\xF0\x9F\x98\x80", false},
};

TEST(Utf8Text, EncodesUtf16AndReplacesLoneSurrogates)
{
    for (const EncodeCase& c : encodeCases)
        EXPECT_EQ(toUtf8(c.utf16), c.utf8) << c.why;
}

TEST(Utf8Text, DecodesWellFormedTextBackToTheSameUtf16)
{
    for (const EncodeCase& c : encodeCases) {
        // Cases flagged false are skipped: decoding "\xEF\xBF\xBD" gives U+FFFD, not the lone
        // surrogate.
        if (c.reversible) {
            EXPECT_EQ(fromUtf8(c.utf8), c.utf16) << c.why;
        }
    }
}

struct DecodeCase {
    const char* why;
    std::string utf8;
    std::u16string utf16;
};

// One U+FFFD for each maximal ill-formed subsequence; the byte that breaks a
// sequence starts the next one.
const DecodeCase malformedCases[] = {
    {"stray continuation byte", "a\x80" "b", u"a\uFFFDb"},
    {"lead byte that never starts a sequence", "\xC0\xAF", u"\uFFFD\uFFFD"},
    {"byte FF", "\xFF", u"\uFFFD"},
    {"truncated at the end", "a\xE2\x82", u"a\uFFFD"},
    {"truncated before ASCII", "\xE2\x82" "z", u"\uFFFDz"},
    {"overlong three-byte form", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
    {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
    {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"four-byte cut by a new lead", "\xF0\x9F\x98\xE2\x82\xAC", u"\uFFFD\u20AC"},
};

// As an example, in E0 80 AF the lead E0 needs a second byte from A0 to BF, so 80 breaks it and
// each of the three bytes becomes its own U+FFFD. In F0 9F 98 E2 82 AC the three bytes before E2
// make one U+FFFD, and E2 82 AC then decodes to U+20AC.
TEST(Utf8Text, ReplacesEachMalformedSubsequenceWithOneReplacementCharacter)
{
    for (const DecodeCase& c : malformedCases)
        EXPECT_EQ(fromUtf8(c.utf8), c.utf16) << c.why;
}

} // namespace
