#pragma once

#include "core/geometry.h"

#include <optional>

namespace zarnel {

// Where things stand on a value panel, per panel kind, in panel client pixels. Painting,
// hover tracking and click handling all ask these functions, so what is drawn and what a
// click hits never disagree. Columns count from 1; rectangles are (left, top, right,
// bottom) with right and bottom exclusive.
namespace panelgeo {

inline constexpr int kPanelWidth = 483;
inline constexpr int kPanelHeight = 124;
inline constexpr int kColorPanelHeight = 130;

inline constexpr int kHeaderHeight = 26;
inline constexpr int kDecRowTop = 26;
inline constexpr int kDecRowHeight = 26;
inline constexpr int kRowHeight = 18;
// Tops of the hex, octal and binary rows; one-pixel white lines at 70 and 89 part them.
inline constexpr int kRowTops[3] = {52, 71, 90};
inline constexpr int kLabelWidth = 36;

// The bits bar (kinds 1-3): panel (1, 108)-(482, 124).
inline constexpr Rect kBitsBarRect{1, 108, 482, 124};

// Kind 4.
inline constexpr Rect kWebLabelArea{74, 96, 111, 112};
inline constexpr Rect kWinLabelArea{74, 112, 111, 128};
inline constexpr Point kWebWinLabelPos{74, 96};
inline constexpr Rect kCircleRect{3, 55, 75, 127};
inline constexpr Rect kColorLowerArea{1, 52, 482, 130};
inline constexpr Rect kWebFieldRect{110, 98, 163, 112};
inline constexpr Rect kWinFieldRect{110, 113, 163, 127};
inline constexpr int kSliderTops[4] = {54, 73, 92, 111};

// Skin metrics of the bit-button picture used by the layout (metrics 3 and 5).
inline constexpr int kBitButtonLeftWidth = 13;
inline constexpr int kBitButtonRightWidth = 13;

// Left and right of a column as the active-column strip and the bit buttons use them.
struct ColumnExtent {
    int left = 0;
    int right = 0;
    friend constexpr bool operator==(const ColumnExtent&, const ColumnExtent&) = default;
};

// Nothing for kind 4 or a column that does not exist.
std::optional<ColumnExtent> ColumnExtentOf(int kind, int column);
// Right edge against which the "~" button of a column stands; 0 when there is none.
int TildeRightEdge(int kind, int column);

// Top-left of a column's sign toggle picture (kinds 1-3).
Point TogglePos(int kind, int column);
// The sign toggle's hover and click rectangle; empty for kind 4 or a missing column.
Rect ToggleRect(int kind, int column);

// Bit button 1 ("0"), 2 ("1") or 3 ("~") of a column, from the skin metrics m2 to m6
// (26, 13, 13, 13, 26 with the standard picture). Empty when the column has none.
Rect BitButtonRect(int kind, int column, int button, int m3, int m4, int m5, int m6);

// Edit field rectangles. row: 1 hex, 2 octal, 3 binary.
Rect DecFieldRect(int kind, int column);
Rect RowFieldRect(int kind, int column, int row);

// The column a click at panel x falls into.
int HitColumn(int kind, int x);
// The row a click at panel y falls into, kinds 1-3: 1 hex (52-70), 2 octal (71-89),
// 3 binary (90-108), else 0.
int HitRow(int y);

// Bright header part, decimal row and row fills of an active column (kinds 2 and 3):
// x and width.
struct Span {
    int x = 0;
    int width = 0;
};
Span HeaderBrightSpan(int kind, int column);
Span DecRowActiveSpan(int kind, int column);
Span RowActiveSpan(int kind, int column);
// x of a column's row labels.
int LabelX(int kind, int column);

} // namespace panelgeo
} // namespace zarnel
