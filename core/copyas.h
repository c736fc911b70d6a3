#pragma once

#include "core/settings.h"

#include <cstdint>
#include <string>

namespace zarnel {

// The "Copy as" texts: a column or the colour written as source code and style sheets
// write them. Hexadecimal letters follow hexUpperCase; prefixes are always lower case.
// readPastedNumber and readPastedColour (core/pasteread.h) read every one of them back.

enum class ColumnCopyForm {
    CLiteral,        // "0xDEADBEEF": every hexadecimal digit of the column
    CLiteralGrouped, // "0xDEAD_BEEF": the same with '_' between groups of four digits
    BinaryLiteral,   // "0b" and every bit of the column, highest first
    SignedDecimal,   // "-559038737": the column as a signed number
    UnsignedDecimal, // "3735928559"
};

// The column `selector` (core/value.h) of `value` in `form`.
std::wstring copyColumnAs(std::uint32_t value, int selector, ColumnCopyForm form,
                          const Settings& settings);

enum class ColourCopyForm {
    WebRgb,  // "#RRGGBB"
    WebRgba, // "#RRGGBBAA"
    CssRgb,  // "rgb(255, 128, 0)"
    CssRgba, // "rgba(255, 128, 0, 0.5)": alpha 0-1 with the fewest decimals (at most three)
             // that still round to the same byte
    Argb,    // "0xAARRGGBB"
};

// The colour of `value` (0xAABBGGRR) in `form`.
std::wstring copyColourAs(std::uint32_t value, ColourCopyForm form, const Settings& settings);

} // namespace zarnel
