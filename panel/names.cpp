#include "panel/names.h"

#include "controls/bitsbar.h"
#include "core/floatbits.h"

#include <QCoreApplication>

namespace zarnel::names {

namespace {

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
        break;
    }
    return QCoreApplication::translate("zarnel::names", "float fraction");
}

// A bit of the float panel's one column, numbered in its part as the tiles show it.
QString floatBit(int bit, bool zeroIndex) {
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

QString column(PanelKind kind, int column) {
    switch (kind) {
    case PanelKind::Bits32:
        return QCoreApplication::translate("zarnel::names", "32-bit");
    case PanelKind::Bits16:
        if (column == 1 || column == 2) {
            return column == 1 ? QCoreApplication::translate("zarnel::names", "16-bit LO:32")
                               : QCoreApplication::translate("zarnel::names", "16-bit HI:32");
        }
        break;
    case PanelKind::Bits8:
        if (column >= 1 && column <= 4) {
            // Bytes 1 and 3 are the low halves of their 16 bits; bytes 1 and 2 lie in the
            // low 16 bits of the value.
            static const char* const bytes[] = {
                QT_TRANSLATE_NOOP("zarnel::names", "8-bit LO:16 of LO:32"),
                QT_TRANSLATE_NOOP("zarnel::names", "8-bit HI:16 of LO:32"),
                QT_TRANSLATE_NOOP("zarnel::names", "8-bit LO:16 of HI:32"),
                QT_TRANSLATE_NOOP("zarnel::names", "8-bit HI:16 of HI:32")};
            return QCoreApplication::translate("zarnel::names", bytes[column - 1]);
        }
        break;
    case PanelKind::Color:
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

QString field(PanelKind kind, int column, int base) {
    return QCoreApplication::translate("zarnel::names", "%1 %2", "a field: its column, its base")
        .arg(names::column(kind, column), baseName(base));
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
        return QString();
    }
    return QCoreApplication::translate("zarnel::names", "%1, %2", "a float field: float, its part")
        .arg(column(PanelKind::Float, 1), what);
}

QString colourCode(ColorCodeForm form) {
    return form == ColorCodeForm::Web
               ? QCoreApplication::translate("zarnel::names", "web colour code")
               : QCoreApplication::translate("zarnel::names", "win colour code");
}

QString sign(bool isSigned) {
    return isSigned ? QCoreApplication::translate("zarnel::names", "signed")
                    : QCoreApplication::translate("zarnel::names", "unsigned");
}

QString signToggle(PanelKind kind, int column) {
    return QCoreApplication::translate("zarnel::names", "%1 signed", "a column's sign toggle")
        .arg(names::column(kind, column));
}

QString button(BitButton button, PanelKind kind, int activeColumn) {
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
    const QString column = activeColumn > 0 ? names::column(kind, activeColumn) : QString();
    if (!column.isEmpty()) {
        return QCoreApplication::translate("zarnel::names", "%1 of %2", "a bit button's action")
            .arg(action, column);
    }
    // Each panel has its own three buttons: the panel's name keeps them apart.
    return QCoreApplication::translate("zarnel::names", "%1, no column of %2")
        .arg(action, panel(kind));
}

QString bitsBar(PanelKind kind) {
    if (kind == PanelKind::Float) {
        return QCoreApplication::translate("zarnel::names", "float bit cells");
    }
    const int n = columnBits(kind);
    return n == 0 ? QString()
                  : QCoreApplication::translate("zarnel::names", "%1-bit bit cells").arg(n);
}

QString bitCell(PanelKind kind, int cell, bool zeroIndex) {
    const int n = columnBits(kind);
    const int bit = BitsBar::bitOfCell(kind, cell);
    if (n == 0 || bit < 0) {
        return QString();
    }
    if (kind == PanelKind::Float) {
        return floatBit(bit, zeroIndex);
    }
    // The tiles of each column count its bits from 1 (or 0) at the right.
    const int place = bit % n;
    return QCoreApplication::translate("zarnel::names", "bit %1 of %2")
        .arg(zeroIndex ? place : place + 1)
        .arg(names::column(kind, (cell - 1) / n + 1));
}

QString bitState(PanelKind kind, int column, int place, bool zeroIndex, bool isSet) {
    const QString state = isSet ? QCoreApplication::translate("zarnel::names", "set", "a bit")
                                : QCoreApplication::translate("zarnel::names", "clear", "a bit");
    if (kind == PanelKind::Float) {
        // The one column is the whole value: the place is the bit.
        return QCoreApplication::translate("zarnel::names", "%1, %2", "a bit, its state")
            .arg(floatBit(place, zeroIndex), state);
    }
    return QCoreApplication::translate("zarnel::names", "bit %1 of %2, %3")
        .arg(zeroIndex ? place : place + 1)
        .arg(names::column(kind, column), state);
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
