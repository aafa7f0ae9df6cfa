#include "handOver.h"

#include <bit>
#include <limits>
#include <stdexcept>

namespace {

// Little-endian whatever the machine, and from any address: the block is
// the sender's bytes, with no alignment promised.
void putLittleEndian(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes)
{
    for (int n = 0; n < bytes; ++n)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * n)));
}

std::uint64_t getLittleEndian(const std::uint8_t* in, int bytes)
{
    std::uint64_t value = 0;
    for (int n = 0; n < bytes; ++n)
        value |= std::uint64_t{in[n]} << (8 * n);
    return value;
}

// The block's size for a text of `length` code units, in 64 bits, where no
// length that 32 bits can state overflows it.
std::uint64_t blockSize(std::uint64_t length)
{
    return messageRecordHeaderSize + 2 * length;
}

} // namespace

std::vector<std::uint8_t> encodeMessageRecord(const TMessageRecord& record)
{
    // The message states its size in 32 bits.
    if (blockSize(record.s.size()) > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("message record text too long");
    std::vector<std::uint8_t> block;
    block.reserve(blockSize(record.s.size()));
    putLittleEndian(block, record.s.size(), 4);
    putLittleEndian(block, static_cast<std::uint32_t>(record.i), 4);
    putLittleEndian(block, std::bit_cast<std::uint64_t>(record.d), 8);
    for (char16_t unit : record.s)
        putLittleEndian(block, unit, 2);
    return block;
}

std::optional<TMessageRecord> decodeMessageRecord(const void* data, std::size_t size)
{
    if (!data || size < messageRecordHeaderSize)
        return std::nullopt;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    const std::uint64_t length = getLittleEndian(bytes, 4);
    if (size != blockSize(length))
        return std::nullopt;
    TMessageRecord record;
    record.i = static_cast<std::int32_t>(static_cast<std::uint32_t>(getLittleEndian(bytes + 4, 4)));
    record.d = std::bit_cast<double>(getLittleEndian(bytes + 8, 8));
    record.s.resize(length);
    for (std::uint64_t n = 0; n < length; ++n)
        record.s[n] = static_cast<char16_t>(getLittleEndian(bytes + messageRecordHeaderSize + 2 * n, 2));
    return record;
}

bool isShowRequest(const TMessageRecord& record)
{
    return record.s == showRequestText && record.i == showRequestNumber;
}
