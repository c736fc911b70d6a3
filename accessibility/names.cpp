/*
 * Builds the English phrases for a value panel's parts from plain integers: kind, column, base,
 * cell or slider index. ColumnName is the shared piece: field, sign toggle, bit button and bit
 * cell names are put together around its result, and for kind 4 it takes its words from
 * SliderName. Nothing is stored, so calls may come in any order. A kind or index outside the
 * handled cases mostly gives a null QString, which BitButtonName relies on to drop its column
 * part.
 */
#include "accessibility/names.h"

namespace zarnel::a11y {

namespace {

constexpr int kCellCount = 32;

// Cells per column of the bits bar. The 0 for kind 4 and unknown kinds means there is no bar;
// callers must test for it before dividing by the result.
int groupSize(int kind) {
    switch (kind) {
    case 1:
        return 32;
    case 2:
        return 16;
    case 3:
        return 8;
    default:
        return 0;
    }
}

QString baseName(int base) {
    switch (base) {
    case 16:
        return QStringLiteral("hexadecimal");
    case 8:
        return QStringLiteral("octal");
    case 2:
        return QStringLiteral("binary");
    default:
        return QStringLiteral("decimal");
    }
}

} // namespace

QString PanelName(int kind) {
    switch (kind) {
    case 1:
        return QStringLiteral("32-bit value");
    case 2:
        return QStringLiteral("16-bit values");
    case 3:
        return QStringLiteral("8-bit values");
    case 4:
        return QStringLiteral("Colour");
    default:
        return QString();
    }
}

QString ColumnName(int kind, int column) {
    switch (kind) {
    case 1:
        return QStringLiteral("32-bit");
    case 2:
        if (column == 1 || column == 2) {
            return column == 1 ? QStringLiteral("16-bit LO:32") : QStringLiteral("16-bit HI:32");
        }
        break;
    case 3:
        if (column >= 1 && column <= 4) {
            // Bytes 0 and 2 are the low halves of their 16 bits, bytes 0 and 1 lie in the
            // low 16 bits of the value.
            return QStringLiteral("8-bit %1 of %2")
                .arg(column % 2 == 1 ? QStringLiteral("LO:16") : QStringLiteral("HI:16"),
                     column <= 2 ? QStringLiteral("LO:32") : QStringLiteral("HI:32"));
        }
        break;
    case 4:
        if (column >= 1 && column <= 4) {
            // Columns count from 1, sliders from 0: column 2 is slider 1, "green".
            return SliderName(column - 1);
        }
        break;
    default:
        break;
    }
    return QString();
}

QString FieldName(int kind, int column, int base) {
    return ColumnName(kind, column) + QLatin1Char(' ') + baseName(base);
}

QString ColourCodeName(bool web) {
    return web ? QStringLiteral("web colour code") : QStringLiteral("win colour code");
}

QString SignDescription(bool isSigned) {
    return isSigned ? QStringLiteral("signed") : QStringLiteral("unsigned");
}

QString SignToggleName(int kind, int column) {
    return ColumnName(kind, column) + QStringLiteral(" signed");
}

QString BitButtonName(int button, int kind, int activeColumn) {
    QString action;
    switch (button) {
    case 1:
        action = QStringLiteral("Clear all bits");
        break;
    case 2:
        action = QStringLiteral("Set all bits");
        break;
    case 3:
        action = QStringLiteral("Invert all bits");
        break;
    default:
        return QString();
    }
    // Kind 1 gets "32-bit" from ColumnName whatever the column, so the absence of an active column
    // has to be caught here.
    const QString column = activeColumn > 0 ? ColumnName(kind, activeColumn) : QString();
    return column.isEmpty() ? action : action + QStringLiteral(" of ") + column;
}

QString BitsBarName(int kind) {
    const int n = groupSize(kind);
    return n == 0 ? QString() : QStringLiteral("%1-bit bit cells").arg(n);
}

// Cells run left to right while bits count from the right within each group. Kind 3, cell 22: j =
// 21, place = 7 - 21 % 8 = 2, column = 21 / 8 + 1 = 3, so it reads "bit 3 of 8-bit LO:16 of
// HI:32", or "bit 2" with zeroIndex.
QString BitCellName(int kind, int cell, bool zeroIndex) {
    const int n = groupSize(kind);
    if (n == 0 || cell < 1 || cell > kCellCount) {
        return QString();
    }
    const int j = cell - 1;
    const int place = n - 1 - j % n; // 0 = the group's rightmost cell
    const int tile = zeroIndex ? place : place + 1;
    return QStringLiteral("bit %1 of %2").arg(tile).arg(ColumnName(kind, j / n + 1));
}

QString SliderName(int index) {
    switch (index) {
    case 0:
        return QStringLiteral("red");
    case 1:
        return QStringLiteral("green");
    case 2:
        return QStringLiteral("blue");
    case 3:
        return QStringLiteral("alpha");
    default:
        return QString();
    }
}

} // namespace zarnel::a11y
