#pragma once

#include <array>
#include <cstdint>

namespace zarnel {

// The one value: bits 0 (least significant) to 31; byte i is bits 8i to 8i+7. Read as a
// colour it is 0xAABBGGRR, so its low 24 bits are a COLORREF.
//
// A column selector names the bits of a column: bit 8 the low half (bits 0-15), bit 4 the
// high half (bits 16-31), neither the whole value; within a half, bit 1 its low byte and
// bit 2 its high byte. Bit 8 wins over bit 4 and bit 1 over bit 2 when both are given.
inline constexpr int kSelectorWhole = 0;  // bits 0-31
inline constexpr int kSelectorLow16 = 8;  // bits 0-15
inline constexpr int kSelectorHigh16 = 4; // bits 16-31
inline constexpr int kSelectorByte0 = 9;  // bits 0-7, red
inline constexpr int kSelectorByte1 = 10; // bits 8-15, green
inline constexpr int kSelectorByte2 = 5;  // bits 16-23, blue
inline constexpr int kSelectorByte3 = 6;  // bits 24-31, alpha

// The panel layouts. None is a panel that has not been created.
enum class PanelKind {
    None,
    Bits32, // one 32-bit column
    Bits16, // two 16-bit columns
    Bits8,  // four bytes
    Color,  // red, green, blue and alpha
    Float,  // the value as an IEEE 754 float: one column, the whole value
};

// The kinds with bit cells, bit buttons and sign toggles.
constexpr bool isNumberKind(PanelKind kind) {
    return kind == PanelKind::Bits32 || kind == PanelKind::Bits16 || kind == PanelKind::Bits8;
}
// The kinds with a bits bar: the number panels and the float panel.
constexpr bool hasBitCells(PanelKind kind) {
    return isNumberKind(kind) || kind == PanelKind::Float;
}
constexpr bool isKnownKind(PanelKind kind) {
    return hasBitCells(kind) || kind == PanelKind::Color;
}
// The four panels every main window has, in the order it stacks them. The float panel is
// optional; when shown it comes last, under the colour panel.
inline constexpr std::array<PanelKind, 4> kPanelKinds = {PanelKind::Bits32, PanelKind::Bits16,
                                                         PanelKind::Bits8, PanelKind::Color};

// 32, 16 or 8.
int selectorWidth(int selector);
// The bit position of the selection's lowest bit: 0, 8, 16 or 24.
int selectorShift(int selector);
// The selection's bits in place (0xFFFFFFFF, 0x0000FFFF, 0x00FF0000, ...).
std::uint32_t selectorMask(int selector);

// The selected bits moved down to bit 0, zero-extended.
std::uint32_t readSelectedBits(std::uint32_t value, int selector);
// The value with the selected bits replaced by the low bits of `number` (cut to the
// selector's width); all other bits kept.
std::uint32_t writeSelectedBits(std::uint32_t value, int selector, std::uint32_t number);

// 1, 2, 4, 4 or 1 for Bits32, Bits16, Bits8, Color and Float; 0 for None.
constexpr int columnCount(PanelKind kind) {
    switch (kind) {
    case PanelKind::Bits32:
    case PanelKind::Float:
        return 1;
    case PanelKind::Bits16:
        return 2;
    case PanelKind::Bits8:
    case PanelKind::Color:
        return 4;
    case PanelKind::None:
        break;
    }
    return 0;
}
// The bits of one column of a panel with bit cells (32, 16 or 8; 32 for the float panel):
// the panel's bit cells show them column by column. 0 for the colour panel, whose channels
// have no bit cells, and None.
constexpr int columnBits(PanelKind kind) {
    return hasBitCells(kind) ? 32 / columnCount(kind) : 0;
}
// The selector of a column (1 to the column count) of a panel kind; -1 when the kind or
// column does not exist.
int getColumnSelector(PanelKind kind, int column);

// The number a column's decimal field shows, extended to 32 bits: the selected bits
// sign-extended from their top bit when the column is signed, zero-extended when not.
// formatDec takes it as it is.
std::uint32_t columnDecNumber(std::uint32_t value, int selector, bool isSigned);

// Signed flags of a panel's columns; index 0 is column 1.
using SignFlags = std::array<bool, 4>;

// The flags after applying a sign set: column i (1 to the column count) takes bit i-1;
// higher bits of the set are ignored and flags beyond the column count stay as they were.
// A kind without signs (colour, float, None) leaves every flag unchanged.
SignFlags signFlagsFromSet(PanelKind kind, std::uint32_t signSet, const SignFlags& current);
// The sign set of a panel: bit i-1 set exactly when column i is signed; nothing from the
// column count upward. 0 for the kinds without signs.
std::uint32_t signSetFromFlags(PanelKind kind, const SignFlags& flags);

// The column of a panel of `kind` that holds byte column `byteColumn` (1-4) of the colour
// panel: Bits32 and Float -> 1; Bits16 -> 2 for bytes 3 and 4, else 1; Bits8 and Color ->
// the same column. 0 for None or a byte column that does not exist.
int mapByteColumn(PanelKind kind, int byteColumn);

} // namespace zarnel
