#pragma once

// The value panel's vocabulary, shared by the panel, its fields and its controls.

#include "core/colorcode.h"
#include "core/value.h"
#include "core/valuemodel.h"
#include "platform/surface.h"

#include <array>

namespace zarnel {

// PanelKind, isNumberKind, isKnownKind and kPanelKinds come from core/value.h, the
// ColorCodeForm of the two colour code fields from core/colorcode.h, the columns and the
// value road's ValueScope, ValueInput and ValueOrigin from core/valuemodel.h.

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
// The float panel's sign, exponent and fraction: their fields' texts, in the colours of
// their row labels and lit bit cells.
inline constexpr Colorref kFloatSignText = 0x20B0FF;
inline constexpr Colorref kFloatExponentText = 0xFFC85C;
inline constexpr Colorref kFloatFractionText = 0x30E8B6;

// What an edit field is drawn with.
struct EditColors {
    Colorref text = 0;
    Colorref background = 0;
    friend constexpr bool operator==(const EditColors&, const EditColors&) = default;
};

} // namespace zarnel
