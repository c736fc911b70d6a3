#include "panel/names.h"

#include "controls/bitsbar.h"

namespace zarnel::names {

namespace {

// bits per column of a number panel, 0 for the colour panel.
int columnBits(PanelKind kind) {
    const int columns = isNumberKind(kind) ? columnCount(kind) : 0;
    return columns > 0 ? BitsBar::kCellCount / columns : 0;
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

QString panel(PanelKind kind) {
    switch (kind) {
    case PanelKind::Bits32:
        return QStringLiteral("32-bit value");
    case PanelKind::Bits16:
        return QStringLiteral("16-bit values");
    case PanelKind::Bits8:
        return QStringLiteral("8-bit values");
    case PanelKind::Color:
        return QStringLiteral("Colour");
    case PanelKind::None:
        break;
    }
    return QString();
}

QString column(PanelKind kind, int column) {
    switch (kind) {
    case PanelKind::Bits32:
        return QStringLiteral("32-bit");
    case PanelKind::Bits16:
        if (column == 1 || column == 2) {
            return column == 1 ? QStringLiteral("16-bit LO:32") : QStringLiteral("16-bit HI:32");
        }
        break;
    case PanelKind::Bits8:
        if (column >= 1 && column <= 4) {
            // Bytes 1 and 3 are the low halves of their 16 bits; bytes 1 and 2 lie in the
            // low 16 bits of the value.
            return QStringLiteral("8-bit %1 of %2")
                .arg(column % 2 == 1 ? QStringLiteral("LO:16") : QStringLiteral("HI:16"),
                     column <= 2 ? QStringLiteral("LO:32") : QStringLiteral("HI:32"));
        }
        break;
    case PanelKind::Color:
        return slider(column - 1);
    case PanelKind::None:
        break;
    }
    return QString();
}

QString field(PanelKind kind, int column, int base) {
    return names::column(kind, column) + QLatin1Char(' ') + baseName(base);
}

QString colourCode(ColorCodeForm form) {
    return form == ColorCodeForm::Web ? QStringLiteral("web colour code")
                                      : QStringLiteral("win colour code");
}

QString sign(bool isSigned) {
    return isSigned ? QStringLiteral("signed") : QStringLiteral("unsigned");
}

QString signToggle(PanelKind kind, int column) {
    return names::column(kind, column) + QStringLiteral(" signed");
}

QString button(BitButton button, PanelKind kind, int activeColumn) {
    QString action;
    switch (button) {
    case BitButton::Clear:
        action = QStringLiteral("Clear all bits");
        break;
    case BitButton::Set:
        action = QStringLiteral("Set all bits");
        break;
    case BitButton::Invert:
        action = QStringLiteral("Invert all bits");
        break;
    case BitButton::None:
        return QString();
    }
    const QString column = activeColumn > 0 ? names::column(kind, activeColumn) : QString();
    if (!column.isEmpty()) {
        return action + QStringLiteral(" of ") + column;
    }
    // Each panel has its own three buttons: the panel's name keeps them apart.
    return QStringLiteral("%1, no column of %2").arg(action, panel(kind));
}

QString bitsBar(PanelKind kind) {
    const int n = columnBits(kind);
    return n == 0 ? QString() : QStringLiteral("%1-bit bit cells").arg(n);
}

QString bitCell(PanelKind kind, int cell, bool zeroIndex) {
    const int n = columnBits(kind);
    const int bit = BitsBar::bitOfCell(kind, cell);
    if (n == 0 || bit < 0) {
        return QString();
    }
    // The tiles of each column count its bits from 1 (or 0) at the right.
    const int place = bit % n;
    return QStringLiteral("bit %1 of %2")
        .arg(zeroIndex ? place : place + 1)
        .arg(names::column(kind, (cell - 1) / n + 1));
}

QString bitState(PanelKind kind, int column, int place, bool zeroIndex, bool isSet) {
    return QStringLiteral("bit %1 of %2, %3")
        .arg(zeroIndex ? place : place + 1)
        .arg(names::column(kind, column), isSet ? QStringLiteral("set") : QStringLiteral("clear"));
}

QString slider(int index) {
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

} // namespace zarnel::names
