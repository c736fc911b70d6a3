#include "panel/panelgeometry.h"

namespace zarnel::panelgeo {

namespace {

int columnsOf(int kind) {
    switch (kind) {
    case 1:
        return 1;
    case 2:
        return 2;
    case 3:
    case 4:
        return 4;
    default:
        return 0;
    }
}

bool hasColumn(int kind, int column) {
    return column >= 1 && column <= columnsOf(kind);
}

} // namespace

std::optional<ColumnExtent> ColumnExtentOf(int kind, int column) {
    if (kind == 4 || !hasColumn(kind, column)) {
        return std::nullopt;
    }
    switch (kind) {
    case 1:
        return ColumnExtent{1, 483};
    case 2:
        return ColumnExtent{240 * column - 239, 240 * column + 2};
    default:
        // Every byte column but the second reaches one pixel further right.
        return ColumnExtent{120 * column - 119, 120 * column + (column == 2 ? 2 : 3)};
    }
}

int TildeRightEdge(int kind, int column) {
    if (kind == 4 || !hasColumn(kind, column)) {
        return 0;
    }
    switch (kind) {
    case 1:
        return 482;
    case 2:
        return 240 * column + 2;
    default:
        return 120 * column + 2;
    }
}

Point TogglePos(int kind, int column) {
    switch (kind) {
    case 1:
        return {57, 2};
    case 2:
        return {57 + 240 * (column - 1), 2};
    case 3:
        return {48 + 120 * (column - 1), 2};
    default:
        return {};
    }
}

Rect ToggleRect(int kind, int column) {
    if (kind == 4 || !hasColumn(kind, column)) {
        return {};
    }
    const Point p = TogglePos(kind, column);
    const int width = kind == 3 ? 20 : 75;
    return {p.x, p.y, p.x + width, 26};
}

Rect BitButtonRect(int kind, int column, int button, int m3, int m4, int m5, int m6) {
    const auto extent = ColumnExtentOf(kind, column);
    if (!extent) {
        return {};
    }
    const int left = extent->left;
    switch (button) {
    case 1:
        return {left, 26, left + m3, 26 + m4};
    case 2:
        return {left, 26 + m4, left + m3, 26 + 2 * m4};
    case 3: {
        const int right = TildeRightEdge(kind, column);
        return {right - m5, 26, right, 26 + m6};
    }
    default:
        return {};
    }
}

Rect DecFieldRect(int kind, int column) {
    if (!hasColumn(kind, column)) {
        return {};
    }
    const int c = column - 1;
    switch (kind) {
    case 1:
        return {kBitButtonLeftWidth + 3, 28, 480 - kBitButtonRightWidth, 50};
    case 2:
        return {kBitButtonLeftWidth + 3 + 240 * c, 28, 240 * column - kBitButtonRightWidth, 50};
    case 3:
        return {kBitButtonLeftWidth + 3 + 120 * c, 28, 120 * column - kBitButtonRightWidth, 50};
    default:
        return {23 + 120 * c, 28, 100 + 120 * c, 50};
    }
}

Rect RowFieldRect(int kind, int column, int row) {
    if (kind == 4 || !hasColumn(kind, column) || row < 1 || row > 3) {
        return {};
    }
    static constexpr int kTops[3] = {54, 73, 92};
    const int top = kTops[row - 1];
    const int span = kind == 1 ? 480 : kind == 2 ? 240 : 120;
    return {37 + span * (column - 1), top, span * column, top + 14};
}

int HitColumn(int kind, int x) {
    switch (kind) {
    case 1:
        return 1;
    case 2:
        return x > 240 ? 2 : 1;
    case 3:
    case 4:
        if (x <= 120) {
            return 1;
        }
        if (x <= 240) {
            return 2;
        }
        return x > 360 ? 4 : 3;
    default:
        return 0;
    }
}

int HitRow(int y) {
    if (y >= 52 && y <= 70) {
        return 1;
    }
    if (y >= 71 && y <= 89) {
        return 2;
    }
    if (y >= 90 && y <= 108) {
        return 3;
    }
    return 0;
}

Span HeaderBrightSpan(int kind, int column) {
    if (kind == 2) {
        return {241 * (column - 1), 241};
    }
    static constexpr int kX[4] = {1, 121, 242, 361};
    return {kX[column - 1], 120};
}

Span DecRowActiveSpan(int kind, int column) {
    if (kind == 2) {
        return {240 * column - 239, 241};
    }
    return {120 * column - 119, 121};
}

Span RowActiveSpan(int kind, int column) {
    if (kind == 2) {
        return column == 1 ? Span{1, 241} : Span{242, 240};
    }
    static constexpr Span kSpans[4] = {{1, 121}, {122, 120}, {241, 121}, {361, 121}};
    return kSpans[column - 1];
}

int LabelX(int kind, int column) {
    switch (kind) {
    case 2:
        return 1 + 240 * (column - 1);
    case 3:
        return 1 + 120 * (column - 1);
    default:
        return 1;
    }
}

} // namespace zarnel::panelgeo
