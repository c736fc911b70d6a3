/*
 * Cuts one column out of the 32-bit value, runs the operation in an unsigned type of the column's
 * own width and writes the result back to the same bits. The type does the masking: the cast drops
 * what a left shift pushes out, and rotations wrap within the column.
 */
#include "core/wordops.h"

#include "core/value.h"

#include <bit>

namespace zarnel {

namespace {

// The operation on a column held in an unsigned type of exactly its width.
template <typename Word>
Word apply(Word n, bool isSigned, WordOp op) {
    constexpr int kBits = sizeof(Word) * 8;
    constexpr Word kTop = Word(Word{1} << (kBits - 1));
    switch (op) {
    case WordOp::SwapBytes: {
        if constexpr (kBits == 8)
            return Word((n << 4) | (n >> 4));
        Word swapped = 0;
        // Takes the bytes from the lowest up and pushes each in at the bottom: 0x1234 gives 0x34,
        // then 0x3412.
        for (int i = 0; i < kBits / 8; ++i)
            swapped = Word((swapped << 8) | ((n >> (8 * i)) & 0xFF));
        return swapped;
    }
    case WordOp::ShiftLeft:
        return Word(n << 1);
    case WordOp::ShiftRight:
        // Signed 0x80 becomes 0x40 | 0x80 = 0xC0, unsigned 0x80 becomes 0x40.
        return Word((n >> 1) | (isSigned ? (n & kTop) : 0));
    case WordOp::RotateLeft:
        return std::rotl(n, 1);
    case WordOp::RotateRight:
        return std::rotr(n, 1);
    }
    return n;
}

} // namespace

std::uint32_t applyWordOp(std::uint32_t value, int selector, bool isSigned, WordOp op) {
    const std::uint32_t n = readSelectedBits(value, selector);
    std::uint32_t result = n;
    switch (selectorWidth(selector)) {
    case 8:
        result = apply(std::uint8_t(n), isSigned, op);
        break;
    case 16:
        result = apply(std::uint16_t(n), isSigned, op);
        break;
    default:
        result = apply(n, isSigned, op);
        break;
    }
    return writeSelectedBits(value, selector, result);
}

} // namespace zarnel
