#pragma once

#include "core/settings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zarnel {

// The text forms of numbers in bases 10, 16, 8 and 2 for columns of 32, 16 and 8 bits,
// and the rules by which typed text is checked and read. Pure functions: the formatters
// read hexUpperCase, zeroFill and showSignedPlusSign from the settings they are given.
//
// Letters are compared in upper case; only the ASCII letters a-z change case. "White
// space" is the C locale set: space, tab, line feed, vertical tab, form feed and carriage
// return, both where it is trimmed and where a reader skips it.

// The digits of base n are the first n characters of this table.
inline constexpr std::wstring_view kDigitTable = L"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Signed: the number as a signed 32-bit integer, with an explicit '+' before zero and
// positive numbers when showSignedPlusSign is set. Unsigned: the number as it is. Never
// zero-filled. `number` is already sign- or zero-extended to 32 bits (columnDecNumber).
std::wstring formatDec(std::uint32_t number, bool isSigned, const Settings& settings);
// The selected bits in hexadecimal; letters in upper case with hexUpperCase; with
// zeroFill padded to 8, 4 or 2 digits for a selection of 32, 16 or 8 bits.
std::wstring formatHex(std::uint32_t value, int selector, const Settings& settings);
// The selected bits in octal; with zeroFill padded to 11, 6 or 3 digits.
std::wstring formatOct(std::uint32_t value, int selector, const Settings& settings);
// One character per selected bit, highest first; without zeroFill the leading zeros are
// dropped (all zeros give "0").
std::wstring formatBin(std::uint32_t value, int selector, const Settings& settings);
// Base 2, 8 or 16 through the formatters above; any other base gives "0".
std::wstring formatInBase(std::uint32_t value, int selector, int base, const Settings& settings);

// Drops leading '0' characters after an optional leading sign; a text of nothing but
// zeros (signed or not) becomes "0". An empty text and a lone sign come back unchanged;
// so does a text that starts with anything else, e.g. white space.
std::wstring normalizeNumberText(std::wstring_view text);
// Whether the first character is '-' or '+'; false for an empty text.
bool hasLeadingSign(std::wstring_view text);
// The text without its leading sign, if it has one.
std::wstring stripSign(std::wstring_view text);

struct PrefixStripped {
    std::wstring text; // upper-cased, without the prefix
    bool removed = false;
};
// Upper-cases the text and removes at most one base prefix from its very start: base 16
// "0X", else "#", else "X"; base 8 "O"; no other base has one.
PrefixStripped stripBasePrefix(std::wstring_view text, int base);

// Whether the text, once upper-cased, stripped of a leading sign (when allowed) and of a
// base prefix, and trimmed of white space at both ends, holds only digits of the base.
// False for an empty text and for a base outside 2-36; an empty remainder passes.
bool isDigitsOfBase(std::wstring_view text, int base, bool signAllowed);

// Whether typed text is a decimal number for a column of `width` bits (1-32): digits
// with an optional sign (signed columns only), at most as many significant digits as the
// width's largest number has (one more character with a sign; white space around the
// number does not count), and within the column's range. A sign followed by white space
// and then digits is refused, since the reader would stop at the white space and read 0.
bool isValidDecText(std::wstring_view text, bool isSigned, int width);
// Whether typed text is a number in `base` (2-36) for `width` bits (1-32): an optional
// base prefix, digits of the base only (no sign), at most as many significant digits as
// the width needs in that base (white space around the digits does not count), and no
// larger than the width's largest number.
bool isValidBaseText(std::wstring_view text, int base, int width);

// The number typed into a decimal field, as the low 32 bits of its two's complement
// (-1 gives 0xFFFFFFFF; writeSelectedBits keeps the column's width of it), or nothing
// when isValidDecText refuses the text. A text without digits, such as a lone '-',
// reads as 0.
std::optional<std::uint32_t> readDecText(std::wstring_view text, bool isSigned, int width);
// The number typed into a field of `base`, prefix removed, or nothing when
// isValidBaseText refuses the text.
std::optional<std::uint32_t> readBaseText(std::wstring_view text, int base, int width);

// White space as this file understands it.
bool isNumberTextSpace(wchar_t c);
// The text without white space at either end.
std::wstring_view trimNumberText(std::wstring_view text);

} // namespace zarnel
