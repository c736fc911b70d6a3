#pragma once

#include "core/settings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zarnel {

// The 32-bit value read as an IEEE 754 binary32 float: bit 31 the sign, bits 23-30 the
// biased exponent, bits 0-22 the fraction. Every function works on the bit pattern, so
// NaN payloads and the sign of zero are never lost to a float conversion.

enum class FloatClass {
    Zero,         // exponent 0, fraction 0
    Subnormal,    // exponent 0, fraction not 0: 0.fraction * 2^-126
    Normal,       // exponent 1-254: 1.fraction * 2^(exponent - 127)
    Infinity,     // exponent 255, fraction 0
    QuietNaN,     // exponent 255, fraction bit 22 set
    SignallingNaN // exponent 255, fraction bit 22 clear and some other fraction bit set
};

struct FloatParts {
    bool negative = false;
    int exponent = 0;           // biased, 0-255
    std::uint32_t fraction = 0; // 23 bits
    FloatClass kind = FloatClass::Zero;
};

inline constexpr std::uint32_t kFloatSignBit = 0x80000000u;
inline constexpr std::uint32_t kFloatExponentMask = 0x7F800000u;
inline constexpr std::uint32_t kFloatFractionMask = 0x007FFFFFu;
// The NaN that a NaN text gives (with the text's sign): exponent 255, only the quiet bit.
inline constexpr std::uint32_t kDefaultQuietNaN = 0x7FC00000u;

FloatParts floatParts(std::uint32_t bits);

// The three parts of the bit pattern, from the top: bit 31, bits 23-30, bits 0-22.
enum class FloatPart { Sign, Exponent, Fraction };
// The value's lowest bit of a part: 31, 23 or 0.
int floatPartLowBit(FloatPart part);
// The bits of a part: 1, 8 or 23.
int floatPartWidth(FloatPart part);
// The part bit `bit` (0-31) belongs to and its place in that part, 0 the part's lowest
// bit: bit 30 is place 7 of the exponent.
struct FloatBitPlace {
    FloatPart part = FloatPart::Fraction;
    int place = 0;
    friend constexpr bool operator==(const FloatBitPlace&, const FloatBitPlace&) = default;
};
FloatBitPlace floatBitPlace(int bit);

// The shortest decimal text that reads back to the same float ("0.1", "1e-45",
// "3.4028235e+38"), "-0" for negative zero, "inf", "-inf", and "nan" or "-nan" by the
// sign bit for every NaN.
std::wstring formatFloatDecimal(std::uint32_t bits);
// The hexadecimal float as C writes it, in lower case, with the shortest fraction:
// "0x1.99999ap-4", "0x1p+0", "-0x0p+0"; subnormals keep the exponent -126
// ("0x0.000002p-126"); infinities and NaNs as formatFloatDecimal writes them.
std::wstring formatFloatHex(std::uint32_t bits);
// "0" or "1".
std::wstring formatFloatSign(std::uint32_t bits);
// The biased exponent in decimal, "0" to "255".
std::wstring formatFloatExponent(std::uint32_t bits);
// What the exponent means: the power of two of a normal number ("2^-4", "2^0", "2^127"),
// else the class: "zero", "subnormal", "infinity", "quiet NaN", "signalling NaN".
std::wstring formatFloatScale(std::uint32_t bits);
// The class's name as formatFloatScale writes it; "normal" for a normal number.
std::wstring floatClassName(FloatClass kind);
// The 23-bit fraction as six hexadecimal digits, in upper case with hexUpperCase.
std::wstring formatFloatFractionHex(std::uint32_t bits, const Settings& settings);
// The 23-bit fraction as 23 binary digits, bit 22 first.
std::wstring formatFloatFractionBin(std::uint32_t bits);

// Every text of the value read as a float, as the float panel's fields show them and the
// --print table's float lines print them.
struct FloatTexts {
    std::wstring decimal;     // formatFloatDecimal
    std::wstring hex;         // formatFloatHex
    std::wstring sign;        // formatFloatSign
    std::wstring exponent;    // formatFloatExponent
    std::wstring scale;       // formatFloatScale
    std::wstring fractionHex; // formatFloatFractionHex
    std::wstring fractionBin; // formatFloatFractionBin
    friend bool operator==(const FloatTexts&, const FloatTexts&) = default;
};
FloatTexts floatTexts(std::uint32_t bits, const Settings& settings);

// The lines the --print table ends with for the value read as a float: an empty line,
// then "float", "hex float", "sign", "exponent" (biased, then its meaning in parentheses)
// and "fraction" (hexadecimal, then binary), each label padded so that the texts start
// where the table's decimal column starts. Every line ends with '\n'.
std::wstring formatFloatPrintLines(std::uint32_t bits, const Settings& settings);

// Reads a typed float: a decimal number with or without a fraction and an exponent
// ("1", "+1", ".5", "5.", "1e-3", "1E+3"), a hexadecimal float with the prefix "0x" (the
// binary exponent optional: "0x1.8", "0x1.8p1") or without it (then the exponent "p" is
// required: "1.99999ap-4"), "inf" or "infinity", "nan"; each with an optional sign, in any
// letter case, with white space allowed around it. The result is the nearest float,
// ties to even. A number too small for a subnormal rounds to zero of its sign ("1e-50"
// gives 0). A NaN text gives the default quiet NaN with the text's sign ("-nan" gives
// 0xFFC00000); a NaN with a payload in parentheses is refused, since the payload would be
// dropped. Nothing for any other text and for a finite number whose nearest float is
// infinite ("1e39", "3.5e38").
std::optional<std::uint32_t> readFloatText(std::wstring_view text);
// The bits with the sign bit replaced by a typed binary digit ("0" or "1", as a binary
// field of one bit reads it); every other bit kept. Nothing when the text does not read.
std::optional<std::uint32_t> readFloatSign(std::uint32_t bits, std::wstring_view text);
// The bits with the biased exponent replaced by a typed decimal number 0-255 (as an
// unsigned 8-bit decimal field reads it); sign and fraction kept.
std::optional<std::uint32_t> readFloatExponent(std::uint32_t bits, std::wstring_view text);
// The bits with the fraction replaced by a typed number of `base` 16 or 2 of at most 23
// bits (as a field of that base reads it); sign and exponent kept. Nothing for any other
// base.
std::optional<std::uint32_t> readFloatFraction(std::uint32_t bits, std::wstring_view text,
                                               int base);

} // namespace zarnel
