/*
 * Converts between UTF-16 and UTF-8 without failing. toUtf8 pairs surrogates into code points.
 * fromUtf8 checks each sequence against the bounds that classify gives for its lead byte. Both
 * write U+FFFD where the input is ill-formed, so the append helpers receive only scalar values.
 */
#include "workflow_store/utf8Text.h"

#include <cstdint>

namespace {

constexpr char32_t replacementCharacter = 0xFFFD;

bool isHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

void appendUtf8(std::string& out, char32_t codePoint)
{
    auto put = [&out](std::uint32_t byte) { out.push_back(static_cast<char>(byte)); };
    // The lead byte's free bits take the code point's top bits, and each continuation byte carries
    // six bits; U+1F600 becomes F0 9F 98 80.
    if (codePoint < 0x80) {
        put(codePoint);
    } else if (codePoint < 0x800) {
        put(0xC0 | (codePoint >> 6));
        put(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        put(0xE0 | (codePoint >> 12));
        put(0x80 | ((codePoint >> 6) & 0x3F));
        put(0x80 | (codePoint & 0x3F));
    } else {
        put(0xF0 | (codePoint >> 18));
        put(0x80 | ((codePoint >> 12) & 0x3F));
        put(0x80 | ((codePoint >> 6) & 0x3F));
        put(0x80 | (codePoint & 0x3F));
    }
}

void appendUtf16(std::u16string& out, char32_t codePoint)
{
    if (codePoint < 0x10000) {
        out.push_back(static_cast<char16_t>(codePoint));
    } else {
        // Example: U+1F600 minus 0x10000 is 0xF600; its top ten bits, 0x3D, give D83D, and its low
        // ten bits, 0x200, give DE00.
        codePoint -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (codePoint >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
    }
}

// The bounds of the second byte of a sequence, by lead byte. They exclude the
// overlong forms, the encoded surrogates and everything above U+10FFFF, so a
// sequence that passes them always decodes to a scalar value.
struct Lead {
    int length;             // 0: the byte cannot start a sequence
    unsigned char low;      // allowed range of the second byte
    unsigned char high;
};

Lead classify(unsigned char byte)
{
    if (byte < 0x80) return {1, 0, 0};
    if (byte >= 0xC2 && byte <= 0xDF) return {2, 0x80, 0xBF};
    // E0 A0 and F0 90 are the smallest second bytes that are not overlong; ED 9F is the largest
    // below the surrogates, and F4 8F the largest up to U+10FFFF.
    if (byte == 0xE0) return {3, 0xA0, 0xBF};
    if (byte == 0xED) return {3, 0x80, 0x9F};
    if (byte >= 0xE1 && byte <= 0xEF) return {3, 0x80, 0xBF};
    if (byte == 0xF0) return {4, 0x90, 0xBF};
    if (byte >= 0xF1 && byte <= 0xF3) return {4, 0x80, 0xBF};
    if (byte == 0xF4) return {4, 0x80, 0x8F};
    // C0, C1, F5 to FF and the continuation bytes 80 to BF cannot start a sequence.
    return {0, 0, 0};
}

} // namespace

std::string toUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t unit = text[i];
        // A high surrogate counts only when a low one follows; both units are then consumed as one
        // code point.
        if (isHighSurrogate(unit) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            char32_t low = text[++i];
            appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            appendUtf8(out, replacementCharacter);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

std::u16string fromUtf8(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const Lead kind = classify(lead);
        if (kind.length == 1) {
            out.push_back(lead);
            ++i;
            continue;
        }
        if (kind.length == 0) {
            appendUtf16(out, replacementCharacter);
            ++i;
            continue;
        }
        // Masks off the length marker (0x1F, 0x0F or 0x07). For E2 82 AC this builds 0x02, then
        // 0x82, then 0x20AC.
        char32_t codePoint = lead & (0x7F >> kind.length);
        std::size_t next = i + 1;
        bool complete = true;
        for (int k = 1; k < kind.length; ++k, ++next) {
            if (next >= text.size()) {
                complete = false;
                break;
            }
            const auto byte = static_cast<unsigned char>(text[next]);
            const unsigned char low = k == 1 ? kind.low : 0x80;
            const unsigned char high = k == 1 ? kind.high : 0xBF;
            if (byte < low || byte > high) {
                complete = false;
                break;
            }
            codePoint = (codePoint << 6) | (byte & 0x3F);
        }
        // On failure the bytes consumed so far form one maximal subpart; the
        // byte that broke the sequence starts the next attempt.
        appendUtf16(out, complete ? codePoint : replacementCharacter);
        // After E2 41, next stops at the 41, which is then read as A. A sequence cut off by the
        // end, such as a final E2 82, yields a single U+FFFD.
        i = next;
    }
    return out;
}
