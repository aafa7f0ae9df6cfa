/*
 * Checks the hand-over record's byte layout and how strictly it is decoded. A block is a 16-byte
 * little-endian header, holding the text's length in UTF-16 code units, a 32-bit integer and a
 * double, followed by exactly that many code units. Blocks are decoded from exact-size heap
 * copies, optionally at an odd address. Only a block that decodes and holds exactly the show
 * request text and number is obeyed; every other size, length, text or integer is ignored, while
 * the double is never checked.
 */
#include "supervisor/instance/handOver.h"
#include "tests/support/productConstants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A block as the receiver gets it: exactly `size` bytes on the heap, so that
// a read past its end is caught by the address sanitizer, at an odd address
// when asked, since the sender promises no alignment.
class ReceivedBlock {
public:
    // One byte more than the data, so the copy still fits when it is shifted to an odd address.
    explicit ReceivedBlock(const Bytes& bytes, bool oddAddress = false)
        : storage_(std::make_unique<std::uint8_t[]>(bytes.size() + 1)), offset_(oddAddress ? 1 : 0),
          size_(bytes.size())
    {
        // An empty vector may have a null data(), so nothing is copied then.
        if (!bytes.empty())
            std::memcpy(storage_.get() + offset_, bytes.data(), bytes.size());
    }
    const void* data() const { return storage_.get() + offset_; }
    std::size_t size() const { return size_; }

private:
    std::unique_ptr<std::uint8_t[]> storage_;
    std::size_t offset_;
    std::size_t size_;
};

// Least significant byte first, e.g. littleEndian(15, 4) gives {15, 0, 0, 0}.
Bytes littleEndian(std::uint64_t value, int bytes)
{
    Bytes out;
    for (int n = 0; n < bytes; ++n)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * n)));
    return out;
}

// A header stating `length` code units, followed by `textBytes` bytes.
Bytes blockWithHeader(std::uint32_t length, std::int32_t i, std::size_t textBytes)
{
    Bytes block = littleEndian(length, 4);
    const Bytes integer = littleEndian(static_cast<std::uint32_t>(i), 4);
    block.insert(block.end(), integer.begin(), integer.end());
    // Pads the double's eight bytes and the text bytes with 0x41, so the stated length is the only
    // field set on purpose.
    block.resize(messageRecordHeaderSize + textBytes, 0x41);
    return block;
}

Bytes requestBlock(std::u16string text, std::int32_t i = showRequestNumber, double d = 46000.25)
{
    return encodeMessageRecord({std::move(text), i, d});
}

// True only when the block decodes and the record is the show request.
bool obeyed(const Bytes& bytes, bool oddAddress = false)
{
    const ReceivedBlock block(bytes, oddAddress);
    const std::optional<TMessageRecord> record = decodeMessageRecord(block.data(), block.size());
    return record && isShowRequest(*record);
}

TEST(MessageRecord, ShowRequestIsTheHeaderAndTheTextIn46Bytes)
{
    const Bytes block = requestBlock(std::u16string(showRequestText), -2, 1.0);
    // -2 in two's complement is FE FF FF FF; 1.0 as an IEEE double is 0x3FF0000000000000, stored
    // low byte first.
    Bytes expected = {15, 0, 0, 0,                            // length of s in code units
                      0xFE, 0xFF, 0xFF, 0xFF,                 // i
                      0, 0, 0, 0, 0, 0, 0xF0, 0x3F};          // d = 1.0
    // Each character becomes a low byte and a zero high byte, which holds while the request text
    // stays below U+0100.
    for (const wchar_t c : std::wstring_view(product::showRequestText))
        expected.insert(expected.end(), {static_cast<std::uint8_t>(c), 0});
    EXPECT_EQ(block, expected);
    // 16 header bytes plus 15 code units of 2 bytes each make 46.
    EXPECT_EQ(block.size(), 46u);
    EXPECT_EQ(handOverDataTag, 2u);
}

TEST(MessageRecord, DecodesWhatWasEncodedFromAnyAddress)
{
    // The explicit length 6 counts Ä as 1 unit, the emoji as 2 (a surrogate pair), then x, the
    // embedded zero and y, so the zero is data, not a terminator.
    const TMessageRecord sent{std::u16string(u"\u00C4\U0001F600x\u0000y", 6), -123456, 46372.999988425923};
    const ReceivedBlock block(encodeMessageRecord(sent), true);
    const std::optional<TMessageRecord> received = decodeMessageRecord(block.data(), block.size());
    ASSERT_TRUE(received);
    EXPECT_EQ(received->s, sent.s);
    EXPECT_EQ(received->i, sent.i);
    EXPECT_EQ(received->d, sent.d);
}

TEST(MessageRecord, ShowRequestIsObeyedWhateverItsDate)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Zero, negative, huge, NaN and infinite dates must all be obeyed.
    for (double d : {0.0, -700000.5, 46372.5, 2958465.99999, nan, std::numeric_limits<double>::infinity()})
        EXPECT_TRUE(obeyed(requestBlock(std::u16string(showRequestText), showRequestNumber, d))) << d;
    EXPECT_TRUE(obeyed(requestBlock(std::u16string(showRequestText)), true)) << "odd address";
}

struct IgnoredCase {
    const char* why;
    Bytes block;
};

TEST(MessageRecord, EveryOtherBlockIsIgnored)
{
    const Bytes good = requestBlock(std::u16string(showRequestText));
    const std::u16string request = product::u16(product::showRequestText);
    // The length must match the size exactly: 16 stated units need 32 text bytes and 14 need 28,
    // so 30 fails both. In 32 bits, 16 + 2 * 0x80000000 wraps to 16, 16 + 2 * 0x8000000F wraps to
    // 46, and 0xFFFFFFFF gives 14.
    const IgnoredCase cases[] = {
        {"empty", {}},
        {"shorter than the header", Bytes(good.begin(), good.begin() + 15)},
        {"a header and no text", blockWithHeader(0, showRequestNumber, 0)},
        {"the text cut short", Bytes(good.begin(), good.end() - 2)},
        {"an odd byte after the text", [&] { Bytes b = good; b.push_back(0); return b; }()},
        {"a length one too long", blockWithHeader(16, showRequestNumber, 30)},
        {"a length one too short", blockWithHeader(14, showRequestNumber, 30)},
        // 16 + 2 * length wraps to the block's size in 32 bits.
        {"a length that wraps to 16", blockWithHeader(0x8000'0000u, showRequestNumber, 0)},
        {"a length that wraps to 46", blockWithHeader(0x8000'000Fu, showRequestNumber, 30)},
        {"the largest length", blockWithHeader(0xFFFF'FFFFu, showRequestNumber, 30)},
        {"other letter case", requestBlock(u"showonoffwindow")},
        {"one letter in another case", requestBlock(u"ShowOnOffwindow")},
        {"a trailing blank", requestBlock(request + u" ")},
        {"a leading blank", requestBlock(u" " + request)},
        {"a terminating zero counted in the text", requestBlock(request + u'\0')},
        {"a shorter text", requestBlock(request.substr(0, request.size() - 1))},
        {"another request", requestBlock(u"HideOnOffWindow")},
        {"another integer", requestBlock(std::u16string(showRequestText), showRequestNumber + 1)},
        {"integer zero", requestBlock(std::u16string(showRequestText), 0)},
        {"the integer negated", requestBlock(std::u16string(showRequestText), -showRequestNumber)},
    };
    for (const IgnoredCase& c : cases)
        EXPECT_FALSE(obeyed(c.block)) << c.why;
}

TEST(MessageRecord, MissingDataIsIgnoredWhateverItsStatedSize)
{
    // Null data is refused even when the stated size would fit a show request.
    EXPECT_FALSE(decodeMessageRecord(nullptr, 46));
    EXPECT_FALSE(decodeMessageRecord(nullptr, 0));
}

} // namespace
