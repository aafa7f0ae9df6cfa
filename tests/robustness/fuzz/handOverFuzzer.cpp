// Any block that a window can receive as the data of WM_COPYDATA, read as the
// show request. The reader must stay inside the block whatever its first four
// bytes claim, read it from any address, accept exactly the blocks whose
// size is the header plus the text they announce, and read what it accepts
// so faithfully that writing the record again gives the same bytes.
#include "supervisor/instance/handOver.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // One byte off the allocator's alignment; the block still ends exactly
    // where the buffer does, so a read past it is caught.
    std::vector<std::uint8_t> buffer(size + 1);
    if (size != 0)
        std::memcpy(buffer.data() + 1, data, size);
    const std::uint8_t* block = buffer.data() + 1;

    const std::optional<TMessageRecord> record = decodeMessageRecord(block, size);

    std::uint64_t announced = 0;
    for (int n = 0; n < 4 && std::size_t(n) < size; ++n)
        announced |= std::uint64_t{block[n]} << (8 * n);
    const bool wellFormed = size >= messageRecordHeaderSize && size == messageRecordHeaderSize + 2 * announced;
    if (record.has_value() != wellFormed)
        std::abort();
    if (record) {
        const std::vector<std::uint8_t> again = encodeMessageRecord(*record);
        if (again.size() != size || std::memcmp(again.data(), block, size) != 0)
            std::abort();
    }
    return 0;
}
