/*
 * Checks how one 32-bit value is divided into the columns of a panel. A panel kind and a column
 * number, counted from 1, give a selector, and the selector gives the mask, width and shift used
 * to read or write that column's bits. On top of this come the decimal number of a column, the
 * flags that say which columns are signed, and the column that holds a given byte. Kinds and
 * columns that do not exist are covered too, with the result each function gives for them.
 */
#include "core/value.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace zarnel {
namespace {

// Pairs a selector with the width it must report and the bits it must pick.
struct SelectorCase {
    int selector;
    int width;
    std::uint32_t bitsOf12345678; // readSelectedBits(0x12345678, selector)
};

// In 0x12345678 each byte differs, so a wrong shift shows at once: selector 9 picks 0x78, 10 picks
// 0x56, 5 picks 0x34 and 6 picks 0x12.
TEST(ValueTest, SelectorsNameTheirBitsAndWidth) {
    const SelectorCase cases[] = {
        {0, 32, 0x12345678}, {8, 16, 0x5678}, {4, 16, 0x1234}, {9, 8, 0x78},
        {10, 8, 0x56},       {5, 8, 0x34},    {6, 8, 0x12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selector);
        EXPECT_EQ(selectorWidth(c.selector), c.width);
        EXPECT_EQ(readSelectedBits(0x12345678u, c.selector), c.bitsOf12345678);
        // Writing what was read changes nothing; writing zero clears exactly the column.
        EXPECT_EQ(writeSelectedBits(0x12345678u, c.selector, c.bitsOf12345678), 0x12345678u);
        // Setting the column's bits on both sides leaves just the other bits to compare. For
        // selector 9 both sides become 0x123456FF.
        EXPECT_EQ(writeSelectedBits(0x12345678u, c.selector, 0) | selectorMask(c.selector),
                  0x12345678u | selectorMask(c.selector));
        EXPECT_EQ(writeSelectedBits(0x12345678u, c.selector, 0) & selectorMask(c.selector), 0u);
    }
}

// Bits above the column's width are dropped and never spill into a neighbour: 0x1FF written to
// byte 0 stores 0xFF and leaves byte 1 at 0x56. For the high half, the low 16 bits of the number,
// 0xEF01, are the ones kept and moved up.
TEST(ValueTest, WriteCutsTheNumberToTheColumn) {
    EXPECT_EQ(writeSelectedBits(0x12345678u, 9, 0x1FF), 0x123456FFu);
    EXPECT_EQ(writeSelectedBits(0x12345678u, 10, 0xFFFFFFFF), 0x1234FF78u);
    EXPECT_EQ(writeSelectedBits(0x12345678u, 4, 0xABCDEF01), 0xEF015678u);
    EXPECT_EQ(writeSelectedBits(0x12345678u, 6, 0x80), 0x80345678u);
    EXPECT_EQ(writeSelectedBits(0x12345678u, 0, 0xFFFFFFFF), 0xFFFFFFFFu);
}

// A selector is a set of bits: 8 or 4 names a half, and 1 or 2 added to it names the low or high
// byte of that half. So 10 is 8 + 2, the high byte of the low half.
TEST(ValueTest, SelectorsOutsideTheTableFollowTheBitRules) {
    // Neither 8 nor 4: the whole value, whatever the byte bits say.
    EXPECT_EQ(selectorWidth(1), 32);
    EXPECT_EQ(readSelectedBits(0x12345678u, 2), 0x12345678u);
    // Both halves named: the low half; both bytes named: the low byte.
    EXPECT_EQ(readSelectedBits(0x12345678u, 12), 0x5678u);
    // 7 is 4 + 2 + 1: the high half 0x1234, then its low byte.
    EXPECT_EQ(readSelectedBits(0x12345678u, 7), 0x34u);
}

// A number that names no kind, as a damaged caller might pass one.
constexpr auto kUnknownKind = static_cast<PanelKind>(99);

// Columns run from the lowest bits up, so column 1 of the 16-bit kind is the low half. Missing
// columns give -1 and not 0, because 0 is a real selector that means the whole value.
TEST(ValueTest, ColumnsOfEachKind) {
    EXPECT_EQ(columnCount(PanelKind::Bits32), 1);
    EXPECT_EQ(columnCount(PanelKind::Bits16), 2);
    EXPECT_EQ(columnCount(PanelKind::Bits8), 4);
    EXPECT_EQ(columnCount(PanelKind::Color), 4);
    EXPECT_EQ(columnCount(PanelKind::Float), 1);
    EXPECT_EQ(columnCount(PanelKind::None), 0);
    EXPECT_EQ(columnCount(kUnknownKind), 0);

    EXPECT_EQ(getColumnSelector(PanelKind::Bits32, 1), 0);
    // The float panel's one column is the whole value, with a bit cell for each bit.
    EXPECT_EQ(getColumnSelector(PanelKind::Float, 1), 0);
    EXPECT_EQ(columnBits(PanelKind::Float), 32);
    // Zero although this kind has four columns: it has no bit cells, so this is not the width of a
    // column.
    EXPECT_EQ(columnBits(PanelKind::Color), 0);
    EXPECT_EQ(getColumnSelector(PanelKind::Bits16, 1), 8);
    EXPECT_EQ(getColumnSelector(PanelKind::Bits16, 2), 4);
    // The colour panel shares the byte selectors of the 8-bit panel; its columns are red, green,
    // blue and alpha, with red in the lowest byte.
    for (const PanelKind kind : {PanelKind::Bits8, PanelKind::Color}) {
        EXPECT_EQ(getColumnSelector(kind, 1), 9);
        EXPECT_EQ(getColumnSelector(kind, 2), 10);
        EXPECT_EQ(getColumnSelector(kind, 3), 5);
        EXPECT_EQ(getColumnSelector(kind, 4), 6);
    }
    // Columns that do not exist have no selector.
    EXPECT_EQ(getColumnSelector(PanelKind::Bits32, 2), -1);
    EXPECT_EQ(getColumnSelector(PanelKind::Bits16, 3), -1);
    EXPECT_EQ(getColumnSelector(PanelKind::Bits8, 0), -1);
    EXPECT_EQ(getColumnSelector(PanelKind::Bits8, 5), -1);
    EXPECT_EQ(getColumnSelector(PanelKind::None, 1), -1);
}

// The expected number is 64 bits wide so that one field can hold both -2147483648 and 2147483648.
struct DecCase {
    const char* name;
    std::uint32_t value;
    int selector;
    bool isSigned;
    std::int64_t shown; // the number the decimal field shows
};

// The top bit of the column, not of the whole value, decides the sign. In 0x0000FF80 byte 0 is
// 0x80, which is -128 signed and 128 unsigned.
TEST(ValueTest, DecimalNumberOfAColumnIsSignOrZeroExtended) {
    const DecCase cases[] = {
        {"32-bit signed minimum", 0x80000000u, 0, true, -2147483648LL},
        {"32-bit unsigned", 0x80000000u, 0, false, 2147483648LL},
        {"high half signed", 0x80000000u, 4, true, -32768},
        {"high half unsigned", 0x80000000u, 4, false, 32768},
        {"low half of 0x80000000", 0x80000000u, 8, true, 0},
        {"byte 0 signed", 0x0000FF80u, 9, true, -128},
        {"byte 0 unsigned", 0x0000FF80u, 9, false, 128},
        {"byte 1 unsigned", 0x0000FF80u, 10, false, 255},
        {"byte 1 signed", 0x0000FF80u, 10, true, -1},
        {"byte 3 positive signed", 0x7F000000u, 6, true, 127},
        {"low half positive signed", 0x00017FFFu, 8, true, 32767},
        {"alpha of a colour", 0x80FF0000u, 6, false, 128},
        {"blue of a colour", 0x80FF0000u, 5, false, 255},
        {"red of a colour", 0x80FF0000u, 9, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::uint32_t n = columnDecNumber(c.value, c.selector, c.isSigned);
        // The function returns a 32-bit pattern, so a signed result must pass through a 32-bit
        // signed type before widening. 0xFFFFFF80 then gives -128; widened directly it would be
        // 4294967168.
        const std::int64_t shown =
            c.isSigned ? std::int64_t{static_cast<std::int32_t>(n)} : std::int64_t{n};
        EXPECT_EQ(shown, c.shown);
    }
}

// Bit 0 of a set belongs to column 1, bit 1 to column 2 and so on, so 0x5 marks columns 1 and 3.
// The last argument gives the flags to start from, which show through wherever the set has no say.
TEST(ValueTest, SignSetsMapToColumnFlags) {
    constexpr PanelKind k32 = PanelKind::Bits32;
    constexpr PanelKind k16 = PanelKind::Bits16;
    constexpr PanelKind k8 = PanelKind::Bits8;
    constexpr PanelKind kColour = PanelKind::Color;
    const SignFlags none{};
    // Only as many low bits count as the panel has columns.
    EXPECT_EQ(signFlagsFromSet(k32, 0xFFFFFFFEu, none), (SignFlags{false, false, false, false}));
    EXPECT_EQ(signFlagsFromSet(k32, 6, none), (SignFlags{false, false, false, false}));
    EXPECT_EQ(signFlagsFromSet(k16, 0xFFFFFFFFu, none), (SignFlags{true, true, false, false}));
    EXPECT_EQ(signFlagsFromSet(k8, 0x5, none), (SignFlags{true, false, true, false}));
    // Flags beyond the column count are left as they were.
    EXPECT_EQ(signFlagsFromSet(k32, 0, SignFlags{true, true, true, true}),
              (SignFlags{false, true, true, true}));
    // The colour panel has no sign set.
    const SignFlags mixed{true, false, true, false};
    EXPECT_EQ(signFlagsFromSet(kColour, 0xF, mixed), mixed);
    EXPECT_EQ(signFlagsFromSet(kColour, 0, mixed), mixed);

    // A round trip keeps just the bits that have a column: all ones come back as 3 from two
    // columns, and 6 comes back as 0 from one.
    EXPECT_EQ(signSetFromFlags(k16, signFlagsFromSet(k16, 0xFFFFFFFFu, none)), 3u);
    EXPECT_EQ(signSetFromFlags(k32, signFlagsFromSet(k32, 6, none)), 0u);
    EXPECT_EQ(signSetFromFlags(k32, SignFlags{true, true, true, true}), 1u);
    EXPECT_EQ(signSetFromFlags(k8, SignFlags{false, true, false, true}), 0xAu);
    EXPECT_EQ(signSetFromFlags(kColour, SignFlags{true, true, true, true}), 0u);
    EXPECT_EQ(signSetFromFlags(PanelKind::None, SignFlags{true, true, true, true}), 0u);
    // Nor has the float panel.
    EXPECT_EQ(signFlagsFromSet(PanelKind::Float, 0xF, mixed), mixed);
    EXPECT_EQ(signSetFromFlags(PanelKind::Float, SignFlags{true, true, true, true}), 0u);
}

// Byte columns are the four bytes counted from the lowest, whatever the kind. Byte column 3 is in
// the high half, so the 16-bit kind maps it to column 2.
TEST(ValueTest, ByteColumnsMapToEachKind) {
    const struct {
        PanelKind kind;
        int columns[4]; // the column that holds byte column 1, 2, 3, 4
    } table[] = {{PanelKind::Bits32, {1, 1, 1, 1}},
                 {PanelKind::Bits16, {1, 1, 2, 2}},
                 {PanelKind::Bits8, {1, 2, 3, 4}},
                 {PanelKind::Color, {1, 2, 3, 4}},
                 {PanelKind::Float, {1, 1, 1, 1}}};
    for (const auto& row : table)
        for (int byteColumn = 1; byteColumn <= 4; ++byteColumn)
            EXPECT_EQ(mapByteColumn(row.kind, byteColumn), row.columns[byteColumn - 1])
                << "kind " << columnCount(row.kind) << " columns, byte column " << byteColumn;
    // The mapped column is the one whose selector covers the byte.
    for (const PanelKind kind : {PanelKind::Bits32, PanelKind::Bits16, PanelKind::Bits8,
                                 PanelKind::Color, PanelKind::Float})
        for (int byteColumn = 1; byteColumn <= 4; ++byteColumn) {
            // The colour kind has one column for each byte, so its selector gives the mask of that
            // byte. For byte column 3 this is 0x00FF0000, which the 16-bit kind's column 2, mask
            // 0xFFFF0000, must contain.
            const std::uint32_t byteMask =
                selectorMask(getColumnSelector(PanelKind::Color, byteColumn));
            const int selector = getColumnSelector(kind, mapByteColumn(kind, byteColumn));
            EXPECT_EQ(selectorMask(selector) & byteMask, byteMask);
        }
    // Zero stands for no column, since columns count from 1; getColumnSelector answers -1 when the
    // 8-bit kind is given it.
    EXPECT_EQ(mapByteColumn(PanelKind::Bits8, 0), 0);
    EXPECT_EQ(mapByteColumn(PanelKind::Bits8, 5), 0);
    EXPECT_EQ(mapByteColumn(kUnknownKind, 1), 0);
    EXPECT_EQ(mapByteColumn(PanelKind::None, 1), 0);
}

} // namespace
} // namespace zarnel
