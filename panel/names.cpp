/*
 * Builds the translated phrases that name a value panel's parts, state the limits of its fields
 * and report refused input. Longer phrases are made from shorter ones: range() wraps field(),
 * which wraps columnWithBits(), which wraps column(). No state is kept between calls, so a caller
 * that stores a text numbering bits or bytes must ask for it again when the zero-index setting
 * changes. Where no phrase fits the arguments the result is usually an empty string, and button()
 * relies on that to choose its other wording.
 */
#include "panel/names.h"

#include "controls/bitsbar.h"
#include "core/floatbits.h"

#include <QCoreApplication>

#include <cstdint>

namespace zarnel::names {

namespace {

// A base other than 16, 8 or 2 reads as decimal, so a wrong base raises no error. Each phrase
// stays a literal inside its own translate() call because Qt's lupdate collects strings from the
// source text and would not find one passed in a variable.
QString baseName(int base) {
    switch (base) {
    case 16:
        return QCoreApplication::translate("zarnel::names", "hexadecimal");
    case 8:
        return QCoreApplication::translate("zarnel::names", "octal");
    case 2:
        return QCoreApplication::translate("zarnel::names", "binary");
    default:
        return QCoreApplication::translate("zarnel::names", "decimal");
    }
}

// A part of the float: "float sign", "float exponent", "float fraction".
QString floatPartName(FloatPart part) {
    switch (part) {
    case FloatPart::Sign:
        return QCoreApplication::translate("zarnel::names", "float sign");
    case FloatPart::Exponent:
        return QCoreApplication::translate("zarnel::names", "float exponent");
    case FloatPart::Fraction:
        // Leaves the switch so that the return below also ends the function for a value outside
        // the enumerators. With no default, a compiler can warn when a new part is not handled.
        break;
    }
    return QCoreApplication::translate("zarnel::names", "float fraction");
}

// A bit of the float panel's one column, numbered in its part as the tiles show it.
QString floatBit(int bit, bool zeroIndex) {
    // Splits a bit of the whole value into its part and its place there, counted from 0. Place 7
    // of the exponent reads "bit 8 of float exponent", or "bit 7" with zeroIndex.
    const FloatBitPlace at = floatBitPlace(bit);
    return QCoreApplication::translate("zarnel::names", "bit %1 of %2")
        .arg(zeroIndex ? at.place : at.place + 1)
        .arg(floatPartName(at.part));
}

} // namespace

QString panel(PanelKind kind) {
    switch (kind) {
    case PanelKind::Bits32:
        return QCoreApplication::translate("zarnel::names", "32-bit value");
    case PanelKind::Bits16:
        return QCoreApplication::translate("zarnel::names", "16-bit values");
    case PanelKind::Bits8:
        return QCoreApplication::translate("zarnel::names", "8-bit values");
    case PanelKind::Color:
        return QCoreApplication::translate("zarnel::names", "Colour");
    case PanelKind::Float:
        return QCoreApplication::translate("zarnel::names", "32-bit float");
    case PanelKind::None:
        break;
    }
    return QString();
}

// Columns count from 1 at the low end of the value, whatever zeroIndex says; the flag changes only
// the number spoken for a byte. Column 2 of the 8-bit panel is "byte 2", or "byte 1" with
// zeroIndex. The 32-bit kind does not look at the column number.
QString column(PanelKind kind, int column, bool zeroIndex) {
    switch (kind) {
    case PanelKind::Bits32:
        return QCoreApplication::translate("zarnel::names", "32-bit value");
    case PanelKind::Bits16:
        if (column == 1 || column == 2) {
            return column == 1 ? QCoreApplication::translate("zarnel::names", "low half")
                               : QCoreApplication::translate("zarnel::names", "high half");
        }
        break;
    case PanelKind::Bits8:
        if (column >= 1 && column <= 4) {
            return QCoreApplication::translate("zarnel::names", "byte %1")
                .arg(zeroIndex ? column - 1 : column);
        }
        break;
    case PanelKind::Color:
        // Sliders count from 0 and columns from 1. Column 0 becomes -1, which slider() answers
        // with an empty string.
        return slider(column - 1);
    case PanelKind::Float:
        if (column == 1) {
            return QCoreApplication::translate("zarnel::names", "float");
        }
        break;
    case PanelKind::None:
        break;
    }
    return QString();
}

QString columnWithBits(PanelKind kind, int column, bool zeroIndex) {
    const int n = columnBits(kind);
    // A span is added only when the column is a real part of the value; a full 32-bit column would
    // gain nothing from "bits 1 to 32".
    if (n == 0 || n == 32 || column < 1 || column > columnCount(kind)) {
        // The namespace is spelled out because the parameter hides the function of the same name.
        // zeroIndex can be left out: a valid byte column does not get here, and the other names do
        // not depend on it.
        return names::column(kind, column);
    }
    // Bytes and bits are counted as the tiles count bits: from 0 or from 1.
    const int first = n * (column - 1) + (zeroIndex ? 0 : 1);
    // For the high half n is 16 and column is 2, so first is 17 and the last bit is 17 + 16 - 1 =
    // 32; with zeroIndex the span is 16 to 31. The third argument is a note for translators, but
    // also part of the lookup key: changing it detaches existing translations.
    return QCoreApplication::translate("zarnel::names", "%1, bits %2 to %3",
                                       "a half or a byte of the value and its bits")
        .arg(names::column(kind, column, zeroIndex))
        .arg(first)
        .arg(first + n - 1);
}

QString field(PanelKind kind, int column, int base, bool zeroIndex) {
    return QCoreApplication::translate("zarnel::names", "%1, %2", "a field: its column, its base")
        .arg(columnWithBits(kind, column, zeroIndex), baseName(base));
}

QString floatField(FieldPart part) {
    QString what;
    switch (part) {
    case FieldPart::FloatDecimal:
        what = baseName(10);
        break;
    case FieldPart::FloatHex:
        what = baseName(16);
        break;
    case FieldPart::FloatSign:
        what = QCoreApplication::translate("zarnel::names", "sign");
        break;
    case FieldPart::FloatExponent:
        what = QCoreApplication::translate("zarnel::names", "exponent");
        break;
    case FieldPart::FloatScale:
        what = QCoreApplication::translate("zarnel::names", "scale");
        break;
    case FieldPart::FloatFractionHex:
        what = QCoreApplication::translate("zarnel::names", "fraction %1").arg(baseName(16));
        break;
    case FieldPart::FloatFractionBin:
        what = QCoreApplication::translate("zarnel::names", "fraction %1").arg(baseName(2));
        break;
    default:
        // Returns before the phrase is put together, which would otherwise end in a bare "float,
        // ".
        return QString();
    }
    return QCoreApplication::translate("zarnel::names", "%1, %2", "a float field: float, its part")
        .arg(column(PanelKind::Float, 1), what);
}

QString colourCode(ColorCodeForm form) {
    // Every form other than Web is named as the win code, so a new form needs a case of its own
    // here.
    return form == ColorCodeForm::Web
               ? QCoreApplication::translate("zarnel::names", "web colour code")
               : QCoreApplication::translate("zarnel::names", "win colour code");
}

QString sign(bool isSigned) {
    return isSigned ? QCoreApplication::translate("zarnel::names", "signed")
                    : QCoreApplication::translate("zarnel::names", "unsigned");
}

QString signToggle(PanelKind kind, int column, bool zeroIndex) {
    // The word is "signed" whichever way the toggle stands: this names the control and does not
    // tell its state.
    return QCoreApplication::translate("zarnel::names", "%1, signed", "a column's sign toggle")
        .arg(columnWithBits(kind, column, zeroIndex));
}

QString button(BitButton button, PanelKind kind, int activeColumn, bool zeroIndex) {
    QString action;
    switch (button) {
    case BitButton::Clear:
        action = QCoreApplication::translate("zarnel::names", "Clear all bits");
        break;
    case BitButton::Set:
        action = QCoreApplication::translate("zarnel::names", "Set all bits");
        break;
    case BitButton::Invert:
        action = QCoreApplication::translate("zarnel::names", "Invert all bits");
        break;
    case BitButton::None:
        return QString();
    }
    // 0 means that no column is active. The local variable hides the function, hence the qualified
    // call.
    const QString column =
        activeColumn > 0 ? names::column(kind, activeColumn, zeroIndex) : QString();
    // Empty covers both no active column and a number column() has no name for. Column 2 of the
    // 16-bit panel gives "Set all bits of high half".
    if (!column.isEmpty()) {
        return QCoreApplication::translate("zarnel::names", "%1 of %2", "a bit button's action")
            .arg(action, column);
    }
    // Each panel has its own three buttons: the panel's name keeps them apart.
    return QCoreApplication::translate("zarnel::names", "%1, no column of %2")
        .arg(action, panel(kind));
}

QString bitsBar(PanelKind kind) {
    // Decided by kind before the width is asked for, so that these cells are named as a float's
    // and not by a number of bits.
    if (kind == PanelKind::Float) {
        return QCoreApplication::translate("zarnel::names", "float bit cells");
    }
    const int n = columnBits(kind);
    return n == 0 ? QString()
                  : QCoreApplication::translate("zarnel::names", "%1-bit bit cells").arg(n);
}

QString bitCell(PanelKind kind, int cell, bool zeroIndex) {
    const int n = columnBits(kind);
    // The bit is counted over the whole value; a negative result means the cell has none.
    const int bit = BitsBar::bitOfCell(kind, cell);
    if (n == 0 || bit < 0) {
        return QString();
    }
    if (kind == PanelKind::Float) {
        return floatBit(bit, zeroIndex);
    }
    // The tiles of each column count its bits from 1 (or 0) at the right.
    const int place = bit % n;
    // The column comes from the cell, the place from the bit. With n = 8, cells 17 to 24 give
    // column 3, and bit 18 has place 18 % 8 = 2, which reads "bit 3 of byte 3".
    return QCoreApplication::translate("zarnel::names", "bit %1 of %2")
        .arg(zeroIndex ? place : place + 1)
        .arg(names::column(kind, (cell - 1) / n + 1, zeroIndex));
}

QString bitState(PanelKind kind, int column, int place, bool zeroIndex, bool isSet) {
    // The note "a bit" keeps these short words apart from the same words used elsewhere in a
    // translation.
    const QString state = isSet ? QCoreApplication::translate("zarnel::names", "set", "a bit")
                                : QCoreApplication::translate("zarnel::names", "clear", "a bit");
    if (kind == PanelKind::Float) {
        // The one column is the whole value: the place is the bit.
        return QCoreApplication::translate("zarnel::names", "%1, %2", "a bit, its state")
            .arg(floatBit(place, zeroIndex), state);
    }
    // arg() fills the lowest marker left, so the number must come first and the name and state
    // after it. Place 4 of byte column 2 reads "bit 5 of byte 2, set", or "bit 4 of byte 1, set"
    // with zeroIndex.
    return QCoreApplication::translate("zarnel::names", "bit %1 of %2, %3")
        .arg(zeroIndex ? place : place + 1)
        .arg(names::column(kind, column, zeroIndex), state);
}

QString caretBit(int place, bool zeroIndex, bool isSet) {
    return QCoreApplication::translate("zarnel::names", "bit %1, %2", "the bit at the caret")
        .arg(zeroIndex ? place : place + 1)
        .arg(isSet ? 1 : 0);
}

QString refused(const QString& input, int base) {
    QString takes;
    switch (base) {
    case 16:
        takes = QCoreApplication::translate("zarnel::names", "0 to 9 and A to F only");
        break;
    case 8:
        takes = QCoreApplication::translate("zarnel::names", "0 to 7 only");
        break;
    case 2:
        takes = QCoreApplication::translate("zarnel::names", "0 and 1 only");
        break;
    default:
        takes = QCoreApplication::translate("zarnel::names", "0 to 9 only");
        break;
    }
    QString shown = input;
    if (input.isEmpty()) {
        shown = QCoreApplication::translate("zarnel::names", "paste");
    } else if (input == QLatin1String(" ")) {
        shown = QCoreApplication::translate("zarnel::names", "space");
    }
    // Both texts go in with one arg() call. In a chain, input containing "%2" would itself be
    // filled by the second text.
    return QCoreApplication::translate("zarnel::names", "%1 refused, %2", "a refused key")
        .arg(shown, takes);
}

QString range(PanelKind kind, int column, int base, bool isSigned, bool zeroIndex) {
    // A colour channel is given 8 bits here, without asking columnBits(), so its range is 0 to
    // 255.
    const int n = kind == PanelKind::Color ? 8 : columnBits(kind);
    if (n == 0) {
        return QString();
    }
    // Said in decimal whatever the field's base: a signed column's decimal field takes
    // negative numbers, its other fields the column's bits as an unsigned number.
    std::int64_t low = 0;
    // The shifted one is 64 bits wide because n can be 32, too far for a 32-bit int. That gives
    // 4294967295; n = 16 gives 65535.
    std::int64_t high = (std::int64_t{1} << n) - 1;
    if (base == 10 && isSigned) {
        // Two's complement limits: n = 8 gives -128 to 127.
        low = -(std::int64_t{1} << (n - 1));
        high = (std::int64_t{1} << (n - 1)) - 1;
    }
    return QCoreApplication::translate("zarnel::names", "%1 takes %2 to %3",
                                       "a field and the numbers it takes")
        .arg(field(kind, column, base, zeroIndex))
        .arg(low)
        .arg(high);
}

QString refusedFloatText(const QString& input) {
    const QString shown =
        input.isEmpty() ? QCoreApplication::translate("zarnel::names", "paste") : input;
    // Same source text and note as in refused(), so one translation serves both.
    return QCoreApplication::translate("zarnel::names", "%1 refused, %2", "a refused key")
        .arg(shown, QCoreApplication::translate("zarnel::names", "a float, inf or nan only"));
}

QString floatRange(FieldPart part) {
    // Fields that read float text have no whole-number limits, so they are answered before the
    // switch.
    if (readsFloatText(part)) {
        return QCoreApplication::translate("zarnel::names", "%1 takes a float, inf or nan",
                                           "a float field and what it takes")
            .arg(floatField(part));
    }
    std::int64_t high = 0;
    switch (part) {
    case FieldPart::FloatSign:
        high = 1;
        break;
    case FieldPart::FloatExponent:
        // The eight exponent bits as stored, with the bias still in them; 255 is the pattern of
        // inf and nan.
        high = 255;
        break;
    case FieldPart::FloatFractionHex:
    case FieldPart::FloatFractionBin:
        // The 23 fraction bits give 8388607, said in decimal for the hexadecimal and the binary
        // field alike.
        high = (std::int64_t{1} << floatPartWidth(FloatPart::Fraction)) - 1;
        break;
    default:
        return QString();
    }
    return QCoreApplication::translate("zarnel::names", "%1 takes %2 to %3",
                                       "a field and the numbers it takes")
        .arg(floatField(part))
        .arg(0)
        .arg(high);
}

// Takes a bit of the whole value, unlike caretBit(), which takes a place. Bit 22, the top of the
// fraction, reads "bit 23 of float fraction".
QString floatCaretBit(int bit, bool zeroIndex, bool isSet) {
    return QCoreApplication::translate("zarnel::names", "%1, %2", "a bit and its value")
        .arg(floatBit(bit, zeroIndex))
        .arg(isSet ? 1 : 0);
}

QString fieldKeys() {
    // The adjacent literals join into one source string, so changing a word in any of them changes
    // the translation key of the whole text.
    return QCoreApplication::translate(
        "zarnel::names",
        "Down and Up: the next or previous row of this column. F6 and Shift+F6: the same row "
        "of the next or previous panel. Shift+F10: the column's menu. Bits and bytes are "
        "numbered as the bits bar numbers them: from 1, or from 0 with Bits bar zero indexed.");
}

QString slider(int index) {
    switch (index) {
    case 0:
        return QCoreApplication::translate("zarnel::names", "red");
    case 1:
        return QCoreApplication::translate("zarnel::names", "green");
    case 2:
        return QCoreApplication::translate("zarnel::names", "blue");
    case 3:
        return QCoreApplication::translate("zarnel::names", "alpha");
    default:
        return QString();
    }
}

} // namespace zarnel::names
