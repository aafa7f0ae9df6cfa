#pragma once

// The 8-byte record that the copies of one program file share: the window
// of the copy that counted itself last, then the number of counted copies.
// Windows keeps window handles within 32 bits, so only that much is stored.

#include <cstddef>
#include <cstdint>
#include <cstring>

struct InstanceRecord {
    std::uint32_t windowHandle = 0;
    std::uint32_t instanceCount = 0;
};
static_assert(sizeof(InstanceRecord) == 8, "the shared block is 8 bytes, no padding");

inline constexpr std::size_t instanceRecordSize = sizeof(InstanceRecord);

// The block may lie at any address another copy mapped it to: copy, never cast.
inline InstanceRecord readInstanceRecord(const void* block) noexcept
{
    InstanceRecord record;
    std::memcpy(&record, block, sizeof record);
    return record;
}

inline void writeInstanceRecord(void* block, const InstanceRecord& record) noexcept
{
    std::memcpy(block, &record, sizeof record);
}

// A window handle as the record holds it: its low 32 bits.
constexpr std::uint32_t windowHandleValue(std::uintptr_t handle) noexcept
{
    return static_cast<std::uint32_t>(handle);
}

// The handle that a recorded value stands for. 64-bit Windows widens a
// 32-bit window handle by sign extension, as it does when a 32-bit program
// passes one on; zero extension would name another window.
constexpr std::intptr_t windowHandleFromValue(std::uint32_t value) noexcept
{
    return static_cast<std::int32_t>(value);
}
