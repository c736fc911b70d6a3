#pragma once

// The value panel's vocabulary, shared by the panel, its fields and its controls.

#include "core/colorcode.h"
#include "core/value.h"
#include "platform/surface.h"

#include <array>

namespace zarnel {

// PanelKind, isNumberKind, isKnownKind and kPanelKinds come from core/value.h, the
// ColorCodeForm of the two colour code fields from core/colorcode.h.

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
enum class Row { Hex, Oct, Bin };
inline constexpr std::array<Row, 3> kRows = {Row::Hex, Row::Oct, Row::Bin};
// 0, 1, 2 from the top.
constexpr std::size_t rowIndex(Row row) {
    switch (row) {
    case Row::Hex:
        return 0;
    case Row::Oct:
        return 1;
    case Row::Bin:
        return 2;
    }
    return kRows.size();
}

// The buttons the active column of a number panel shows beside its decimal field.
enum class BitButton {
    None,
    Clear,  // "0": every bit of the column 0
    Set,    // "1": every bit 1
    Invert, // "~": every bit inverted
};
inline constexpr std::array<BitButton, 3> kBitButtons = {BitButton::Clear, BitButton::Set,
                                                         BitButton::Invert};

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
