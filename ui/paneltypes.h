#pragma once

// The value panel's vocabulary, shared by the panel, its fields and its controls.

#include "core/colorcode.h"
#include "core/value.h"
#include "platform/surface.h"

#include <array>

namespace zarnel {

// The four panel layouts, numbered as the core numbers them. None is a panel that has not
// been created.
enum class PanelKind : int {
    None = 0,
    Bits32 = kKind32,   // one 32-bit column
    Bits16 = kKind16,   // two 16-bit columns
    Bits8 = kKind8,     // four bytes
    Color = kKindColor, // red, green, blue and alpha
};

// The number the core's column functions take.
constexpr int kindNumber(PanelKind kind) {
    return static_cast<int>(kind);
}
// The kinds with bit cells, bit buttons and sign toggles.
constexpr bool isNumberKind(PanelKind kind) {
    return kind == PanelKind::Bits32 || kind == PanelKind::Bits16 || kind == PanelKind::Bits8;
}
constexpr bool isKnownKind(PanelKind kind) {
    return isNumberKind(kind) || kind == PanelKind::Color;
}
inline constexpr std::array<PanelKind, 4> kPanelKinds = {PanelKind::Bits32, PanelKind::Bits16,
                                                         PanelKind::Bits8, PanelKind::Color};

// A column argument that means every column of the panel (a refresh, a field rewrite, an
// invalidation), where 1 to 4 name one column.
inline constexpr int kAllColumns = 0;
// The column of a field that belongs to no column: the colour panel's two code fields (and
// the panel's active column while one of them has the focus).
inline constexpr int kNoColumn = -1;

// What a change of the value rewrites on screen: every column, or one byte column (1 red
// to 4 alpha) of the colour panel, whose slider has moved already; the other panels then
// rewrite only the column that holds that byte.
struct ValueScope {
    int byteColumn = kAllColumns;

    static constexpr ValueScope allColumns() { return {}; }
    static constexpr ValueScope channel(int byteColumn) { return {byteColumn}; }
    constexpr bool isAllColumns() const { return byteColumn == kAllColumns; }
    friend constexpr bool operator==(const ValueScope&, const ValueScope&) = default;
};

// The input a change of the value came from.
enum class ValueInput : int {
    Start,          // the start value or the command line's; a test that sets the value
    SettingsChange, // the same value again after the Settings dialog: texts in new forms
    FieldCommit,    // a field's text committed with Return
    FieldBitFlip,   // Space on a digit of a binary field
    BitCell,        // a click on a bit cell
    BitButton,      // "0", "1" or "~", by mouse or a field's menu
    ColourChooser,  // the colour chooser's answer
    Slider,         // a colour slider, by mouse, keys or an assistive technology
};

// Where a change of the value came from: the panel (None for none, as for the start
// value) and the input.
struct ValueOrigin {
    PanelKind panel = PanelKind::None;
    ValueInput input = ValueInput::Start;
    friend constexpr bool operator==(const ValueOrigin&, const ValueOrigin&) = default;
};

// The rows under a number column's decimal field, top to bottom.
enum class Row : int { Hex = 1, Oct = 2, Bin = 3 };
inline constexpr std::array<Row, 3> kRows = {Row::Hex, Row::Oct, Row::Bin};
// 0, 1, 2 from the top.
constexpr std::size_t rowIndex(Row row) {
    return std::size_t(static_cast<int>(row) - 1);
}

// The buttons the active column of a number panel shows beside its decimal field.
enum class BitButton : int {
    None = 0,
    Clear = 1,  // "0": every bit of the column 0
    Set = 2,    // "1": every bit 1
    Invert = 3, // "~": every bit inverted
};
inline constexpr std::array<BitButton, 3> kBitButtons = {BitButton::Clear, BitButton::Set,
                                                         BitButton::Invert};

// The two colour code fields: the web form '#RRGGBB' and the Windows form 'xBBGGRR', as the
// core's colour code functions number them.
enum class ColorCodeForm : int { Web = kWebColorForm, Win = kWinColorForm };

constexpr int formNumber(ColorCodeForm form) {
    return static_cast<int>(form);
}

// panel colours (0x00BBGGRR).
inline constexpr Colorref kActiveDecBackground = 0xFFFFFF;
inline constexpr Colorref kInactiveDecBackground = 0xCCCCCC;
inline constexpr Colorref kActiveDecText = 0x000000;
inline constexpr Colorref kInactiveDecText = 0x505050;
inline constexpr Colorref kEditedText = 0x0000FF;
inline constexpr Colorref kActiveRowBackground = 0x000000;
inline constexpr Colorref kInactiveRowBackground = 0x333333;

// What an edit field is drawn with.
struct EditColors {
    Colorref text = 0;
    Colorref background = 0;
    friend constexpr bool operator==(const EditColors&, const EditColors&) = default;
};

} // namespace zarnel
