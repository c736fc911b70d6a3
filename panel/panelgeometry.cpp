#include "panel/panelgeometry.h"

#include <algorithm>

namespace zarnel::panelgeo {

namespace {

constexpr bool hasColumn(PanelKind kind, int column) {
    return column >= 1 && column <= columnCount(kind);
}

// sign toggles: the long Signed/Unsigned pictures of the 32- and 16-bit panels, the short
// S/U ones of the byte panel; each stands this far right of its column's left edge.
constexpr int kLongToggleX = 57;
constexpr int kLongToggleWidth = 75;
constexpr int kShortToggleX = 48;
constexpr int kShortToggleWidth = 20;
constexpr int kToggleTop = 2;

// Edit fields sit inside their rows: decimal fields 2 pixels below the row's top and 22
// high, row fields 2 below and 14 high, right of the row label.
constexpr int kDecFieldInset = 2;
constexpr int kDecFieldHeight = 22;
constexpr int kRowFieldInset = 2;
constexpr int kRowFieldHeight = 14;
// The colour panel's decimal fields: x 23 to 100 of each 120-pixel channel.
constexpr int kColorDecFieldLeft = 23;
constexpr int kColorDecFieldRight = 100;
// The colour panel's decimal row: 100 pixels of each channel (101 of the last), then a
// 20-pixel swatch.
constexpr int kColorDecWidth = 100;
constexpr int kSwatchWidth = 20;

} // namespace

const NumberLayout& numberLayout(PanelKind kind) {
    static constexpr NumberLayout k32{SkinSlot::Header32Dim, SkinSlot::Header32Bright,
                                      ToggleShape::Long, true};
    static constexpr NumberLayout k16{SkinSlot::Header16Dim, SkinSlot::Header16Bright,
                                      ToggleShape::Long, false};
    static constexpr NumberLayout k8{SkinSlot::Header8Dim, SkinSlot::Header8Bright,
                                     ToggleShape::Short, false};
    switch (kind) {
    case PanelKind::Bits32:
        return k32;
    case PanelKind::Bits16:
        return k16;
    default:
        return k8;
    }
}

int panelHeight(PanelKind kind) {
    return kind == PanelKind::Color ? kColorPanelHeight : kPanelHeight;
}

int columnWidth(PanelKind kind) {
    const int columns = columnCount(kind);
    return columns > 0 ? kColumnsWidth / columns : 0;
}

std::optional<ColumnExtent> columnExtentOf(PanelKind kind, int column) {
    if (!isNumberKind(kind) || !hasColumn(kind, column)) {
        return std::nullopt;
    }
    const int w = columnWidth(kind);
    // Each strip reaches two pixels into the next column; the whole value's and every
    // byte's but the second one more.
    const bool wider = kind == PanelKind::Bits32 || (kind == PanelKind::Bits8 && column != 2);
    return ColumnExtent{w * (column - 1) + 1, w * column + (wider ? 3 : 2)};
}

int tildeRightEdge(PanelKind kind, int column) {
    if (!isNumberKind(kind) || !hasColumn(kind, column)) {
        return 0;
    }
    return columnWidth(kind) * column + 2;
}

Point togglePos(PanelKind kind, int column) {
    if (!isNumberKind(kind)) {
        return {};
    }
    const int x = kind == PanelKind::Bits8 ? kShortToggleX : kLongToggleX;
    return {x + columnWidth(kind) * (column - 1), kToggleTop};
}

Rect toggleRect(PanelKind kind, int column) {
    if (!isNumberKind(kind) || !hasColumn(kind, column)) {
        return {};
    }
    const Point p = togglePos(kind, column);
    const int width = kind == PanelKind::Bits8 ? kShortToggleWidth : kLongToggleWidth;
    return {p.x, p.y, p.x + width, kHeaderHeight};
}

Rect bitButtonRect(PanelKind kind, int column, BitButton button, int leftWidth, int buttonHeight,
                   int rightWidth, int rightHeight) {
    const auto extent = columnExtentOf(kind, column);
    if (!extent) {
        return {};
    }
    const int left = extent->left;
    const int top = kDecRowTop;
    switch (button) {
    case BitButton::Clear:
        return {left, top, left + leftWidth, top + buttonHeight};
    case BitButton::Set:
        return {left, top + buttonHeight, left + leftWidth, top + 2 * buttonHeight};
    case BitButton::Invert: {
        const int right = tildeRightEdge(kind, column);
        return {right - rightWidth, top, right, top + rightHeight};
    }
    default:
        return {};
    }
}

Rect decFieldRect(PanelKind kind, int column) {
    if (!hasColumn(kind, column)) {
        return {};
    }
    const int x = columnWidth(kind) * (column - 1);
    const int top = kDecRowTop + kDecFieldInset;
    const int bottom = top + kDecFieldHeight;
    if (kind == PanelKind::Color) {
        return {x + kColorDecFieldLeft, top, x + kColorDecFieldRight, bottom};
    }
    // Between the "0"/"1" and the "~" buttons.
    return {x + kBitButtonLeftWidth + 3, top, x + columnWidth(kind) - kBitButtonRightWidth, bottom};
}

Rect rowFieldRect(PanelKind kind, int column, Row row) {
    if (!isNumberKind(kind) || !hasColumn(kind, column)) {
        return {};
    }
    const int w = columnWidth(kind);
    const int top = kRowTops[rowIndex(row)] + kRowFieldInset;
    return {w * (column - 1) + kLabelWidth + 1, top, w * column, top + kRowFieldHeight};
}

int hitColumn(PanelKind kind, int x) {
    const int columns = columnCount(kind);
    if (columns == 0) {
        return 0;
    }
    // A column takes its right edge; x 0 and below belong to the first, anything right of
    // the last column to the last.
    const int w = columnWidth(kind);
    return std::clamp(x > 0 ? (x - 1) / w + 1 : 1, 1, columns);
}

std::optional<Row> hitRow(int y) {
    // Each row takes the white line under it.
    for (const Row row : kRows) {
        const int top = kRowTops[rowIndex(row)];
        if (y >= top && y <= top + kRowHeight) {
            return row;
        }
    }
    return std::nullopt;
}

Span headerBrightSpan(PanelKind kind, int column) {
    if (kind == PanelKind::Bits16) {
        const int w = columnWidth(kind) + 1;
        return {w * (column - 1), w};
    }
    // The byte header's columns as its picture draws them.
    static constexpr int kX[4] = {1, 121, 242, 361};
    return {kX[column - 1], columnWidth(PanelKind::Bits8)};
}

Span decRowActiveSpan(PanelKind kind, int column) {
    const int w = columnWidth(kind);
    return {w * (column - 1) + 1, w + 1};
}

Span rowActiveSpan(PanelKind kind, int column) {
    if (kind == PanelKind::Bits16) {
        return column == 1 ? Span{1, 241} : Span{242, 240};
    }
    static constexpr Span kSpans[4] = {{1, 121}, {122, 120}, {241, 121}, {361, 121}};
    return kSpans[column - 1];
}

int labelX(PanelKind kind, int column) {
    if (!isNumberKind(kind)) {
        return kBodyLeft;
    }
    return kBodyLeft + columnWidth(kind) * (column - 1);
}

Span colorDecSpan(int column) {
    const int x = kBodyLeft + columnWidth(PanelKind::Color) * (column - 1);
    return {x, column == 4 ? kColorDecWidth + 1 : kColorDecWidth};
}

Rect swatchRect(int column) {
    const Span dec = colorDecSpan(column);
    const int x = dec.x + dec.width;
    return {x, kDecRowTop, x + kSwatchWidth, kDecRowTop + kDecRowHeight};
}

} // namespace zarnel::panelgeo
