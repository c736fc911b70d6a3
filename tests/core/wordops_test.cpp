/*
 * Checks applyWordOp, which works on one column of a 32-bit word and returns the whole word. The
 * first test runs a table of words with results written out by hand, covering the whole word, both
 * halves and all four bytes. The second needs no such results: it takes one word through each
 * selector and expects operations that undo each other, or a full turn of rotations, to give it
 * back. Both also watch the bits outside the column, which must come through unchanged.
 */
#include "core/wordops.h"

#include "core/value.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace zarnel {
namespace {

// One row of the table. Both value and expected are full 32-bit words, not column contents, so a
// stray change in a neighbouring column fails the row too.
struct WordOpCase {
    const char* name;
    std::uint32_t value;
    int selector;
    // Decides what ShiftRight brings in at the top: a copy of the column's top bit when true, zero
    // when false. The swap, left shift and rotate rows expect the same kind of result with either
    // setting.
    bool isSigned;
    WordOp op;
    std::uint32_t expected;
};

// Shifts and rotations end at the column's own edges. For the signed low half of 0xFFFF8000,
// 0x8000 becomes 0xC000 and the upper FFFF stays, giving 0xFFFFC000. For the unsigned low half of
// 0x00018000, 0x8000 becomes 0x4000 and bit 16 is not pulled down, giving 0x00014000. In a byte
// column SwapBytes exchanges the two nibbles, so AB becomes BA.
TEST(WordOpsTest, OneColumnChangesAndTheOtherBitsStay) {
    const WordOpCase cases[] = {
        // 32 bits
        {"32: swap", 0x12345678u, kSelectorWhole, false, WordOp::SwapBytes, 0x78563412u},
        {"32: shift left drops the sign bit", 0xC0000001u, kSelectorWhole, true, WordOp::ShiftLeft,
         0x80000002u},
        {"32: arithmetic right of a negative", 0x80000002u, kSelectorWhole, true,
         WordOp::ShiftRight, 0xC0000001u},
        {"32: logical right", 0x80000002u, kSelectorWhole, false, WordOp::ShiftRight, 0x40000001u},
        {"32: arithmetic right of a positive", 0x40000000u, kSelectorWhole, true,
         WordOp::ShiftRight, 0x20000000u},
        {"32: rotate left carries the top bit round", 0x80000001u, kSelectorWhole, false,
         WordOp::RotateLeft, 0x00000003u},
        {"32: rotate right carries the bottom bit round", 0x00000001u, kSelectorWhole, true,
         WordOp::RotateRight, 0x80000000u},
        {"32: arithmetic right of -1 stays -1", 0xFFFFFFFFu, kSelectorWhole, true,
         WordOp::ShiftRight, 0xFFFFFFFFu},
        // 16 bits: the low half, then the high half
        {"16 low: swap", 0xAAAA1234u, kSelectorLow16, false, WordOp::SwapBytes, 0xAAAA3412u},
        {"16 high: swap", 0x1234AAAAu, kSelectorHigh16, true, WordOp::SwapBytes, 0x3412AAAAu},
        {"16 low: shift left does not spill into the high half", 0x00008001u, kSelectorLow16, false,
         WordOp::ShiftLeft, 0x00000002u},
        {"16 high: shift left stays inside", 0x8001FFFFu, kSelectorHigh16, true, WordOp::ShiftLeft,
         0x0002FFFFu},
        {"16 low: arithmetic right copies bit 15", 0xFFFF8000u, kSelectorLow16, true,
         WordOp::ShiftRight, 0xFFFFC000u},
        {"16 low: logical right takes nothing from bit 16", 0x00018000u, kSelectorLow16, false,
         WordOp::ShiftRight, 0x00014000u},
        {"16 high: arithmetic right", 0x80000000u, kSelectorHigh16, true, WordOp::ShiftRight,
         0xC0000000u},
        {"16 high: logical right takes nothing from bit 15", 0x00018000u, kSelectorHigh16, false,
         WordOp::ShiftRight, 0x00008000u},
        {"16 low: rotate left", 0x12348001u, kSelectorLow16, false, WordOp::RotateLeft,
         0x12340003u},
        {"16 high: rotate right", 0x0001ABCDu, kSelectorHigh16, false, WordOp::RotateRight,
         0x8000ABCDu},
        // 8 bits: all four bytes
        {"byte 0: swap nibbles", 0x123456ABu, kSelectorByte0, false, WordOp::SwapBytes,
         0x123456BAu},
        {"byte 1: swap nibbles", 0x1234AB78u, kSelectorByte1, true, WordOp::SwapBytes, 0x1234BA78u},
        {"byte 2: shift left drops bit 23", 0x00810000u, kSelectorByte2, false, WordOp::ShiftLeft,
         0x00020000u},
        {"byte 3: shift left", 0x40FFFFFFu, kSelectorByte3, true, WordOp::ShiftLeft, 0x80FFFFFFu},
        {"byte 0: arithmetic right of -128", 0xFFFFFF80u, kSelectorByte0, true, WordOp::ShiftRight,
         0xFFFFFFC0u},
        {"byte 0: logical right", 0x00000180u, kSelectorByte0, false, WordOp::ShiftRight,
         0x00000140u},
        {"byte 1: arithmetic right of -1", 0x0000FF00u, kSelectorByte1, true, WordOp::ShiftRight,
         0x0000FF00u},
        {"byte 2: logical right takes nothing from bit 24", 0x01000000u, kSelectorByte2, false,
         WordOp::ShiftRight, 0x01000000u},
        {"byte 3: logical right takes the top bit down", 0x80000000u, kSelectorByte3, false,
         WordOp::ShiftRight, 0x40000000u},
        {"byte 2: rotate left", 0x55805555u, kSelectorByte2, false, WordOp::RotateLeft,
         0x55015555u},
        {"byte 3: rotate right", 0x01FFFFFFu, kSelectorByte3, true, WordOp::RotateRight,
         0x80FFFFFFu},
        {"byte 1: rotate right of zero", 0xFFFF00FFu, kSelectorByte1, false, WordOp::RotateRight,
         0xFFFF00FFu},
    };
    for (const auto& c : cases) {
        // Puts the row's name into a failure message, since the check below is the same line for
        // all rows.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(applyWordOp(c.value, c.selector, c.isSigned, c.op), c.expected);
    }
}

TEST(WordOpsTest, InversesAndRepeats) {
    const int selectors[] = {kSelectorWhole, kSelectorLow16, kSelectorHigh16, kSelectorByte0,
                             kSelectorByte1, kSelectorByte2, kSelectorByte3};
    for (const int selector : selectors) {
        SCOPED_TRACE(selector);
        // The two nibbles of each byte differ, and so do the bytes, so a swap really changes the
        // column under each selector. With a word like 0x11111111 a swap that did nothing would
        // pass.
        const std::uint32_t value = 0x9E3779B9u;
        // A swap is its own inverse: byte 0 goes from B9 to 9B and back.
        EXPECT_EQ(applyWordOp(applyWordOp(value, selector, false, WordOp::SwapBytes), selector,
                              false, WordOp::SwapBytes),
                  value);
        // The signed flag is set here, yet the right rotation must bring back the bit that went
        // round and not a copy of the sign. Byte 3 goes from 9E to 3D, and the low 1 of 3D returns
        // to the top to make 9E.
        EXPECT_EQ(applyWordOp(applyWordOp(value, selector, true, WordOp::RotateLeft), selector,
                              true, WordOp::RotateRight),
                  value);
        // As many rotations as the column has bits bring it back.
        std::uint32_t rotated = value;
        for (int i = 0; i < selectorWidth(selector); ++i) {
            rotated = applyWordOp(rotated, selector, false, WordOp::RotateLeft);
            // Checked after each step, so damage outside the column shows even if later rotations
            // would cancel it.
            EXPECT_EQ(rotated & ~selectorMask(selector), value & ~selectorMask(selector));
        }
        EXPECT_EQ(rotated, value);
    }
}

} // namespace
} // namespace zarnel
