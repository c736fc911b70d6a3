#pragma once

#include "core/settings.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zarnel {

// The two colour codes of the colour panel, for a value 0xAABBGGRR: the web form writes
// red, green and blue ("#RRGGBB"), the Windows form blue, green and red as a COLORREF
// without its top byte ("xBBGGRR"). Always six hexadecimal digits, whatever zeroFill
// says; letters in upper case with hexUpperCase; alpha never appears.
enum class ColorCodeForm { Web, Win };
inline constexpr std::array<ColorCodeForm, 2> kColorCodeForms = {ColorCodeForm::Web,
                                                                 ColorCodeForm::Win};

// The web form, with `prefix` in front when it is not empty.
std::wstring formatWebColor(std::uint32_t value, std::wstring_view prefix,
                            const Settings& settings);
// The Windows form, with `prefix` in front when it is not empty.
std::wstring formatWinColor(std::uint32_t value, std::wstring_view prefix,
                            const Settings& settings);
// The code a colour code field of `form` shows: the web form with "#" when
// applyWebColorSign is set, the Windows form with "x" when applyWinColorSign is set.
// Empty for a number that names no form.
std::wstring formatColorCode(std::uint32_t value, ColorCodeForm form, const Settings& settings);

// Reads a typed colour code into red, green and blue of `value`, keeping its alpha byte.
// The text takes an optional prefix "0X", "#" or "X" in any letter case (whichever form),
// then at most six significant hexadecimal digits, with white space allowed at the ends
// of the digits. A short web code is read from the left (red first), a short Windows code
// from the right (red last); extra leading zeros are dropped in both forms, so
// "#000000FF" is blue 0xFF. Returns false and leaves `value` alone for any other text.
bool setHexRGBA(std::uint32_t& value, std::wstring_view text, ColorCodeForm form);

} // namespace zarnel
