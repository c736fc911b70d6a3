#pragma once

#include "core/geometry.h"
#include "platform/skin.h"
#include "ui/paneltypes.h"

#include <array>
#include <optional>

namespace zarnel {

// Where things stand on a value panel, per panel kind, in panel client pixels, and how a
// number panel of a kind looks. Painting, hover tracking and click handling all ask these
// functions, so what is drawn and what a click hits never disagree; they are the one place
// besides the builder that tells the kinds apart. Columns count from 1; rectangles are (left, top,
// right, bottom) with right and bottom exclusive.
namespace panelgeo {

inline constexpr int kPanelWidth = 483;
inline constexpr int kPanelHeight = 124;
inline constexpr int kColorPanelHeight = 130;

inline constexpr int kHeaderHeight = 26;
inline constexpr int kDecRowTop = 26;
inline constexpr int kDecRowHeight = 26;
inline constexpr int kRowHeight = 18;
// Tops of the hex, octal and binary rows; one-pixel white lines at 70 and 89 part them.
inline constexpr std::array<int, 3> kRowTops = {52, 71, 90};
inline constexpr int kLabelWidth = 36;
// Fills of whole rows run between the panel's one-pixel left and right edges.
inline constexpr int kBodyLeft = 1;
inline constexpr int kBodyWidth = kPanelWidth - 2;
// The columns share 480 pixels: 480, 240 or 120 each.
inline constexpr int kColumnsWidth = 480;

// The bits bar (number kinds): panel (1, 108)-(482, 124).
inline constexpr Rect kBitsBarRect{1, 108, 482, 124};
// A press below this y, under the rows, is on the bits bar.
inline constexpr int kBitsBarPressTop = kBitsBarRect.top + 1;

// Colour kind.
inline constexpr Rect kWebLabelArea{74, 96, 111, 112};
inline constexpr Rect kWinLabelArea{74, 112, 111, 128};
inline constexpr Point kWebWinLabelPos{74, 96};
inline constexpr Rect kCircleRect{3, 55, 75, 127};
inline constexpr Rect kColorLowerArea{1, 52, 482, 130};
inline constexpr Rect kWebFieldRect{110, 98, 163, 112};
inline constexpr Rect kWinFieldRect{110, 113, 163, 127};
inline constexpr std::array<int, 4> kSliderTops = {54, 73, 92, 111};

// Float kind: the header, decimal row, rows and bits bar of the 32-bit panel, without a
// sign toggle or bit buttons. The decimal field as the 32-bit panel's; the hexadecimal
// float right of HEX:; the sign right of SGN: and the exponent right of EXP:, then what the
// exponent means; the fraction in hexadecimal right of FRC: and in binary right of BIN:.
// The second label of a row stands where the second byte column starts.
inline constexpr int kFloatSecondLabelX = 121;
inline constexpr Rect kFloatDecFieldRect{16, 28, 467, 50};
inline constexpr Rect kFloatHexFieldRect{37, 54, 480, 68};
inline constexpr Rect kFloatSignFieldRect{37, 73, 120, 87};
inline constexpr Rect kFloatExponentFieldRect{157, 73, 240, 87};
inline constexpr Rect kFloatScaleFieldRect{241, 73, 480, 87};
inline constexpr Rect kFloatFractionHexFieldRect{37, 92, 120, 106};
inline constexpr Rect kFloatFractionBinFieldRect{157, 92, 480, 106};

// Widths of the bit-button picture's "0"/"1" part and "~" part (SkinMetric::LeftWidth and
// RightWidth), which place the decimal fields between the buttons.
inline constexpr int kBitButtonLeftWidth = 13;
inline constexpr int kBitButtonRightWidth = 13;

// The sign toggles: the long Signed/Unsigned pictures or the short S/U ones.
enum class ToggleShape { Long, Short };

// How a number panel of a kind looks.
struct NumberLayout {
    SkinSlot dimHeader;
    SkinSlot brightHeader;
    ToggleShape toggle;
    // The panel's one column is the whole panel: header, decimal row, rows and labels
    // light up as one piece (32-bit); otherwise only the active column's parts do.
    bool wholePanel;
};
// The look of a number kind (Bits32, Bits16, Bits8); the byte panel's for any other.
const NumberLayout& numberLayout(PanelKind kind);

// Height of the panel's window.
int panelHeight(PanelKind kind);
// Width of one column: 480, 240 or 120; 0 for an unknown kind.
int columnWidth(PanelKind kind);

// Left and right of a column as the active-column strip and the bit buttons use them.
struct ColumnExtent {
    int left = 0;
    int right = 0;
    friend constexpr bool operator==(const ColumnExtent&, const ColumnExtent&) = default;
};

// Nothing for the colour kind or a column that does not exist.
std::optional<ColumnExtent> columnExtentOf(PanelKind kind, int column);
// Right edge against which the "~" button of a column stands; 0 when there is none.
int tildeRightEdge(PanelKind kind, int column);

// Top-left of a column's sign toggle picture (number kinds).
Point togglePos(PanelKind kind, int column);
// The sign toggle's hover and click rectangle; empty for the colour kind or a missing
// column.
Rect toggleRect(PanelKind kind, int column);

// A bit button of a column, from the skin's metrics of the bit-button picture: the width of
// the "0"/"1" part and the height of one of its buttons, the width and height of the "~"
// part (13, 13, 13, 26 with the standard picture). Empty when the column has none.
Rect bitButtonRect(PanelKind kind, int column, BitButton button, int leftWidth, int buttonHeight,
                   int rightWidth, int rightHeight);

// Edit field rectangles.
Rect decFieldRect(PanelKind kind, int column);
Rect rowFieldRect(PanelKind kind, int column, Row row);

// The column a click at panel x falls into.
int hitColumn(PanelKind kind, int x);
// The row a click at panel y falls into (number kinds): hex 52-70, octal 71-89, binary
// 90-108; nothing elsewhere.
std::optional<Row> hitRow(int y);

// Bright header part, decimal row and row fills of an active column (16-bit and byte
// panels): x and width.
struct Span {
    int x = 0;
    int width = 0;
};
Span headerBrightSpan(PanelKind kind, int column);
Span decRowActiveSpan(PanelKind kind, int column);
Span rowActiveSpan(PanelKind kind, int column);
// x of a column's row labels.
int labelX(PanelKind kind, int column);

// The colour panel's decimal row part of a channel, and the channel swatch right of it.
Span colorDecSpan(int column);
Rect swatchRect(int column);

} // namespace panelgeo
} // namespace zarnel
