#pragma once

// The show request that a starting copy of the tray program sends to the
// running copy in a WM_COPYDATA message, and the running copy's reading of
// it. The data block, little-endian with no gaps:
//   0   4 bytes  length of s in UTF-16 code units, unsigned
//   4   4 bytes  i
//   8   8 bytes  d (an IEEE-754 double)
//  16   s, two bytes per code unit, without a terminating zero

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TMessageRecord {
    std::u16string s;
    std::int32_t i = 0;
    // The sender's local time as an OLE Automation date.
    double d = 0;
};

// The request's name and the integer that both sides compile in; a message
// that carries anything else is not ours to obey.
inline constexpr std::u16string_view showRequestText = u"ShowOnOffWindow";
inline constexpr std::int32_t showRequestNumber = 0x50656C6C;

// The message's dwData. The receiver does not look at it.
inline constexpr std::uintptr_t handOverDataTag = 2;

inline constexpr std::size_t messageRecordHeaderSize = 16;

// The data block for a record: 16 bytes plus two per code unit of s.
std::vector<std::uint8_t> encodeMessageRecord(const TMessageRecord& record);

// The record in a received block, or nothing when the block is missing, is
// shorter than its header, or its size is not the header plus the text that
// its length announces. The sizes are checked before anything is read.
std::optional<TMessageRecord> decodeMessageRecord(const void* data, std::size_t size);

// Whether a received record asks the running copy to show its main window:
// s is "ShowOnOffWindow" to the code unit (letter case counts) and i is the
// shared integer. d does not count, nor does anything else in the message.
bool isShowRequest(const TMessageRecord& record);
