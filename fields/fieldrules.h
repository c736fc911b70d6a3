#pragma once

// The rules of the edit fields that need no widget: the keystroke filter and the colours a
// field takes from its panel's state.

#include "core/wordops.h"
#include "ui/paneltypes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include <QChar>
#include <QKeyCombination>
#include <QString>

namespace zarnel {

// Outcome of the keystroke filter for one typed character.
enum class KeyAction { Pass, Discard, Commit, Repost };

// The filter on a character typed into a field of `base` (10, 16, 8 or 2; a decimal field
// takes a sign when `isSigned`), given the field's text and selection (start and end,
// start <= end). With Repost, `repost` receives the character to type instead: a
// hexadecimal letter in the case `upperCaseHex` asks for.
KeyAction filterChar(QChar ch, const QString& text, int start, int end, int base, bool isSigned,
                     bool upperCaseHex, QChar* repost);

// The keys of the word operations, in every field of a number panel's column. None of them
// means anything to a line edit (no editing key, no typed character) or to the panel's
// other keys (Up, Down, F6 and the menu keys), and each repeats while held.
struct WordOpKey {
    WordOp op;
    QKeyCombination key;
};
inline constexpr WordOpKey kWordOpKeys[] = {
    {WordOp::SwapBytes, QKeyCombination(Qt::ControlModifier, Qt::Key_B)},
    {WordOp::ShiftLeft, QKeyCombination(Qt::AltModifier, Qt::Key_Left)},
    {WordOp::ShiftRight, QKeyCombination(Qt::AltModifier, Qt::Key_Right)},
    {WordOp::RotateLeft, QKeyCombination(Qt::AltModifier | Qt::ShiftModifier, Qt::Key_Left)},
    {WordOp::RotateRight, QKeyCombination(Qt::AltModifier | Qt::ShiftModifier, Qt::Key_Right)},
};

// The word operation of a key press (its key and modifiers; the keypad's flag is ignored, so
// the keypad's arrows count); nothing for any other key.
std::optional<WordOp> wordOpForKey(QKeyCombination key);
// The key of a word operation.
QKeyCombination wordOpKey(WordOp op);

// The filter on a character typed into a field that reads a float text (a decimal or a
// hexadecimal float, inf, infinity or nan): digits, '.', a sign and the letters such a text
// is made of pass in either case; Return commits; anything else is discarded.
KeyAction filterFloatChar(QChar ch);

// What an edit field shows: a column's decimal number or one of the rows under it, one of
// the colour panel's two colour codes, or a part of the float panel: the float in decimal
// and as a hexadecimal float, the sign, the biased exponent, what the exponent means (read
// only) and the fraction in hexadecimal and binary.
enum class FieldPart {
    Decimal,
    HexRow,
    OctRow,
    BinRow,
    WebCode,
    WinCode,
    FloatDecimal,
    FloatHex,
    FloatSign,
    FloatExponent,
    FloatScale,
    FloatFractionHex,
    FloatFractionBin,
};
// The float panel's fields in the order the panel numbers them, which is its tab order.
inline constexpr std::array<FieldPart, 7> kFloatParts = {
    FieldPart::FloatDecimal,    FieldPart::FloatHex,   FieldPart::FloatSign,
    FieldPart::FloatExponent,   FieldPart::FloatScale, FieldPart::FloatFractionHex,
    FieldPart::FloatFractionBin};

constexpr bool isFloatPart(FieldPart part) {
    return part >= FieldPart::FloatDecimal && part <= FieldPart::FloatFractionBin;
}
// The parts that stand in a panel's decimal row, in its large font and decimal colours.
constexpr bool inDecimalRow(FieldPart part) {
    return part == FieldPart::Decimal || part == FieldPart::FloatDecimal;
}
// The parts whose text is a float text (filterFloatChar, readFloatText).
constexpr bool readsFloatText(FieldPart part) {
    return part == FieldPart::FloatDecimal || part == FieldPart::FloatHex;
}
// The parts whose refused text gets "Number error", as a decimal field's does; the others
// get "Common number error".
constexpr bool hasNumberError(FieldPart part) {
    return part == FieldPart::Decimal || readsFloatText(part) || part == FieldPart::FloatExponent;
}
// The value's bit that the last digit of a field of `part` shows: 31 for the float's sign,
// 23 for its exponent, 0 for any other.
constexpr int fieldLowBit(FieldPart part) {
    return part == FieldPart::FloatSign ? 31 : part == FieldPart::FloatExponent ? 23 : 0;
}

// A field's place in its panel: its part and, for a decimal field or a row, its column (1
// to 4; 0 before the panel places it). The colour code fields have no column (0).
struct FieldRole {
    FieldPart part = FieldPart::Decimal;
    int column = 0;
    friend constexpr bool operator==(const FieldRole&, const FieldRole&) = default;
};

constexpr FieldPart rowPart(Row row) {
    switch (row) {
    case Row::Hex:
        return FieldPart::HexRow;
    case Row::Oct:
        return FieldPart::OctRow;
    case Row::Bin:
        return FieldPart::BinRow;
    }
    return FieldPart::HexRow;
}

constexpr FieldPart codePart(ColorCodeForm form) {
    return form == ColorCodeForm::Web ? FieldPart::WebCode : FieldPart::WinCode;
}

// The colour code a part shows; nothing for the decimal fields and the rows.
constexpr std::optional<ColorCodeForm> codeForm(FieldPart part) {
    switch (part) {
    case FieldPart::WebCode:
        return ColorCodeForm::Web;
    case FieldPart::WinCode:
        return ColorCodeForm::Win;
    default:
        return std::nullopt;
    }
}

// The base in which a field of `part` shows and reads its number: 10, 16, 8 or 2; 16 for
// the colour codes; 10 for the float's decimal text, exponent and its meaning, 16 for its
// hexadecimal text.
constexpr int fieldBase(FieldPart part) {
    switch (part) {
    case FieldPart::Decimal:
    case FieldPart::FloatDecimal:
    case FieldPart::FloatExponent:
    case FieldPart::FloatScale:
        return 10;
    case FieldPart::OctRow:
        return 8;
    case FieldPart::BinRow:
    case FieldPart::FloatSign:
    case FieldPart::FloatFractionBin:
        return 2;
    default:
        return 16;
    }
}

// The value after the text of a float panel's field of `part` is committed over `value`:
// the nearest float of a float text, or `value` with its sign, exponent or fraction
// replaced by the number read as the other fields of the program read theirs. Nothing when
// the text does not read, and for the read-only part.
std::optional<std::uint32_t> readFloatField(FieldPart part, std::uint32_t value,
                                            std::wstring_view text);

// Whether a panel of `kind` has a field in `role`: decimal fields and rows of its columns
// on the number panels, decimal fields of the four channels and the two codes on the
// colour panel, the float parts of column 1 on the float panel.
bool hasField(PanelKind kind, FieldRole role);

// The number of a field within its panel (its control number minus the panel's id base):
// the decimal fields 1 to the column count, then the three rows of each column in turn,
// then the web and the Windows code; on the float panel its parts in the order of
// kFloatParts from 1. 0 for a field the panel does not have.
int fieldNumber(PanelKind kind, FieldRole role);

// The colours of the field in `role` on a panel of `kind` with active column
// `activeColumn` (0 none, -1 a colour code field of the colour panel): decimal fields take
// the panel's decimal colours (red text while `edited`), the rows and the colour codes
// their own text colours `fieldText` and `fieldEdited` on the row background; the float
// panel lights every field while its one column is active. Nothing for a field the panel
// does not have.
std::optional<EditColors> editFieldColors(PanelKind kind, FieldRole role, int activeColumn,
                                          bool edited, Colorref fieldText, Colorref fieldEdited);

} // namespace zarnel
