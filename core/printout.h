#pragma once

#include "core/settings.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zarnel {

// The texts of the four panels for one value, as a plain-text table for the terminal.
// Every text comes from the same formatters the panels use, under the given settings and
// sign sets, so the table shows exactly what the window shows for that value.

// One line of the table: what the line is about and its decimal, hexadecimal, octal and
// binary texts; a cell the window has no field for is empty.
struct PrintRow {
    std::wstring label;
    std::array<std::wstring, 4> cells;
};

// A group of lines, one per value panel: the 32-bit number, the 16-bit halves, the bytes,
// the colour (channel decimals, then the web and the Windows colour code in the
// hexadecimal cell). 34 texts in all.
std::vector<std::vector<PrintRow>> printRows(std::uint32_t value, const Settings& settings);

// The table: a heading line, then the groups separated by an empty line; the cells of a
// column start at the same character, two spaces apart; no line ends in a space; every
// line ends with '\n'. Then, after another empty line, the value read as a float
// (formatFloatPrintLines), as the float panel shows it.
std::wstring formatPrintout(std::uint32_t value, const Settings& settings);

// Reads a value typed on the command line. A text of decimal digits only, or one that
// starts with '-' or '+', is a decimal number from -2147483648 to 4294967295 (negative
// numbers in two's complement). Any other text is read as the 32-bit hexadecimal field
// reads it: an optional "0x", "#" or "x" prefix in any letter case and at most eight
// significant hexadecimal digits. At least one digit is needed either way. Nothing when
// the text does not read.
std::optional<std::uint32_t> readValueArgument(std::wstring_view text);

} // namespace zarnel
