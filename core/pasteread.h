#pragma once

#include "core/colorcode.h"
#include "core/settings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zarnel {

// Reads a pasted number or colour in the notations programmers write and gives the text
// the field then shows, in its own base or form, as it shows a committed number. Typed
// keys never come here: the keystroke rules of core/textforms.h stay as they are.
//
// White space around the paste is dropped: the C locale's set, the no-break space, the
// figure space, the thin space and the narrow no-break space (U+00A0, U+2007, U+2009,
// U+202F); inside a number the space and those four are digit separators, while a tab or a
// line break inside makes two numbers.

// A number field: its base (10, 16, 8 or 2), its column's width (32, 16 or 8 bits) and,
// for a decimal field, whether it shows the column signed.
struct NumberFieldSpec {
    int base = 10;
    int width = 32;
    bool isSigned = false;
};

struct PastedNumber {
    std::uint32_t bits = 0; // the column's bits, zero-extended (what writeSelectedBits takes)
    std::wstring text;      // what the field shows for them
};

// One pasted number for a number field, or nothing when the paste is not exactly one
// number that fits the column.
//
// Notations, letters in any case, tried in this order; the first that reads as a number
// that fits the column wins:
//   1. the field's own digits: decimal digits in a decimal field, hexadecimal digits in a
//      hexadecimal field, and so on (so in a 32-bit hexadecimal field "0b1" and "101b"
//      are hexadecimal digits, as with an assembler's default radix of 16, while a binary
//      literal of the column's full width is too large for that and reads as binary);
//   2. a prefix: "0x" hexadecimal, "0b" binary, "0o" octal in every field; in a
//      hexadecimal field also "$", "&H", "#" and the field's own "x"; in an octal field
//      its own "o";
//   3. a suffix: "h" hexadecimal, "b" binary, "o" octal.
// A sign ('-' or '+') is allowed only before the plain digits of a decimal field.
// Digit separators stand alone between two digits, one kind per number: "'", "_" and the
// spaces in every base, "," in decimal only. In decimal, "," and the spaces group
// thousands (one to three digits, then groups of exactly three: "1,234,567"), so that
// "1,5" or "12 34" (two numbers) is refused; "'" and "_" may stand anywhere between digits.
//
// Range: the decimal digits of a decimal field are a number in the column's signed or
// unsigned range; every other notation gives the column's bits (at most width bits), which
// a signed decimal field shows as a negative number when the top bit is set ("0xFF" in a
// signed 8-bit field shows "-1"). Nothing for a base or width the fields do not have.
std::optional<PastedNumber> readPastedNumber(std::wstring_view pasted, const NumberFieldSpec& field,
                                             const Settings& settings);

struct PastedColour {
    std::uint32_t rgb = 0;              // 0x00BBGGRR: red, green and blue of the value
    std::optional<std::uint32_t> alpha; // 0-255, when the paste gave one
    std::wstring text;                  // the code field's text, in its own form
};

// One pasted colour for a colour code field of `form`, or nothing. Forms, letters in any
// case:
//   "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (CSS: a short form doubles each digit; the
//       web field also takes them without "#");
//   "0xRRGGBB" and "0xAARRGGBB" (as "Copy as" writes the colour);
//   "xBBGGRR", the Windows form, read as the Windows field reads a typed code (one to six
//       digits from the right, leading zeros dropped); the Windows field also takes it
//       without "x";
//   "rgb(r, g, b)", "rgba(r, g, b, a)" and CSS's "rgb(r g b / a)", either name with three
//       or four parts: r, g and b numbers 0-255 or percentages; a a number 0-1, a
//       percentage, or a number above 1 up to 255 taken as 0-255 (so "1" is opaque, as in
//       CSS). Fractions round to the nearest byte; anything out of range is refused rather
//       than clamped.
std::optional<PastedColour> readPastedColour(std::wstring_view pasted, ColorCodeForm form,
                                             const Settings& settings);

} // namespace zarnel
