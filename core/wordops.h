#pragma once

#include <cstdint>

namespace zarnel {

// Operations on the bits of one column of a number panel. The column is named by its
// column selector (core/value.h: 32, 16 or 8 bits at offset 0, 8, 16 or 24); only its bits
// change, every other bit of the value stays.
enum class WordOp {
    SwapBytes,   // the column's bytes in reverse order; on a byte, its two nibbles
    ShiftLeft,   // one bit up; the top bit falls out, a 0 comes in at the bottom
    ShiftRight,  // one bit down; the top bit is copied on a column shown signed
                 // (arithmetic), a 0 comes in on an unsigned one (logical)
    RotateLeft,  // one bit up; the top bit comes back in at the bottom
    RotateRight, // one bit down; the bottom bit comes back in at the top
};

// The value after `op` on the column `selector`; `isSigned` only matters to ShiftRight.
std::uint32_t applyWordOp(std::uint32_t value, int selector, bool isSigned, WordOp op);

} // namespace zarnel
