/*
 * Takes the 32 bits of a single-precision float apart, writes them as texts and reads edited texts
 * back into bits. The number travels as a std::uint32_t and becomes a float only around the
 * std::to_chars and std::from_chars calls. floatParts classifies the bits, and the exponent, scale
 * and hexadecimal texts build on it. readFloatText makes a whole new number, while the sign,
 * exponent and fraction readers replace one field and keep the other bits; each returns an empty
 * optional for text it refuses.
 */
#include "core/floatbits.h"

#include "core/textforms.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <system_error>

namespace zarnel {

namespace {

// The top fraction bit, bit 22, tells a quiet NaN from a signalling one.
constexpr std::uint32_t kQuietBit = 0x00400000u;

std::wstring widen(std::string_view text) {
    return std::wstring(text.begin(), text.end());
}

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Only text is folded, so lower must already be in lower case. Comparing the sizes first keeps
// std::equal inside both ranges.
bool equalsIgnoringCase(std::string_view text, std::string_view lower) {
    return text.size() == lower.size() &&
           std::equal(text.begin(), text.end(), lower.begin(),
                      [](char a, char b) { return lowerAscii(a) == b; });
}

bool isDecDigit(char c) {
    return c >= '0' && c <= '9';
}

int hexDigitValue(char c) {
    if (isDecDigit(c))
        return c - '0';
    c = lowerAscii(c);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// Whether a number that std::from_chars found out of range lies below 1 in magnitude (it
// underflowed) rather than above (it overflowed). `number` is the whole unsigned number,
// already matched by from_chars: digits, an optional point, an optional exponent.
// The order of magnitude is worked out from the first non-zero digit and the exponent,
// which stays exact for exponents of any length.
bool magnitudeBelowOne(std::string_view number, bool hex) {
    const std::size_t exponentAt = number.find_first_of(hex ? "pP" : "eE");
    const std::string_view mantissa = number.substr(0, exponentAt);
    std::int64_t exponent = 0;
    if (exponentAt != std::string_view::npos) {
        std::string_view digits = number.substr(exponentAt + 1);
        const bool negative = !digits.empty() && digits.front() == '-';
        if (!digits.empty() && (digits.front() == '-' || digits.front() == '+'))
            digits.remove_prefix(1);
        // Capping after each digit keeps a very long exponent from overflowing the 64-bit number.
        constexpr std::int64_t kCap = 1'000'000'000;
        for (const char c : digits)
            exponent = std::min<std::int64_t>(exponent * 10 + (c - '0'), kCap);
        if (negative)
            exponent = -exponent;
    }
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    // The power (of 10, or of 2 in hexadecimal) of the first non-zero digit.
    std::int64_t order = 0;
    bool found = false;
    for (std::size_t i = 0; i < mantissa.size() && !found; ++i) {
        if (i == point)
            continue;
        const int d = hex ? hexDigitValue(mantissa[i]) : mantissa[i] - '0';
        if (d == 0)
            continue;
        // "0.001" has its point at 1 and its first non-zero digit at 4, which gives -3. A
        // hexadecimal place is worth four powers of two and the digit's own top bit adds the rest:
        // "0.08" gives -2 * 4 + 3 = -5.
        const std::int64_t position =
            i < point ? std::int64_t(point - i - 1) : -std::int64_t(i - point);
        order = hex ? position * 4 + (std::bit_width(unsigned(d)) - 1) : position;
        found = true;
    }
    // A number is at least 1 exactly when its leading power is not negative; all zeros count as
    // below 1.
    return !found || order + exponent < 0;
}

// Reads an unsigned finite number (no sign, no "inf", no "nan") that must fill the whole
// text, in `format`; nothing when it does not read or overflows.
std::optional<std::uint32_t> readUnsignedNumber(std::string_view text, std::chars_format format) {
    const bool hex = format == std::chars_format::hex;
    // from_chars takes a sign, "inf" and "nan" itself: only digits or a point may lead.
    if (text.empty() || !(text.front() == '.' ||
                          (hex ? hexDigitValue(text.front()) >= 0 : isDecDigit(text.front()))))
        return std::nullopt;
    float f = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), f, format);
    // A partial match such as "1e" stops short of the end and is refused. This comes before the
    // range test because magnitudeBelowOne expects a number that was matched whole.
    if (end != text.data() + text.size())
        return std::nullopt;
    // Too small a number becomes zero and too large a one is refused: "1e-60" reads as 0, "1e60"
    // as nothing.
    if (ec == std::errc::result_out_of_range)
        return magnitudeBelowOne(text, hex) ? std::optional<std::uint32_t>(0) : std::nullopt;
    if (ec != std::errc())
        return std::nullopt;
    return std::bit_cast<std::uint32_t>(f);
}

std::string toChars(float f, std::optional<std::chars_format> format) {
    std::array<char, 64> buf{};
    const auto result = format ? std::to_chars(buf.data(), buf.data() + buf.size(), f, *format)
                               : std::to_chars(buf.data(), buf.data() + buf.size(), f);
    return std::string(buf.data(), result.ptr);
}

} // namespace

FloatParts floatParts(std::uint32_t bits) {
    FloatParts parts;
    parts.negative = (bits & kFloatSignBit) != 0;
    parts.exponent = int((bits & kFloatExponentMask) >> 23);
    parts.fraction = bits & kFloatFractionMask;
    // The stored exponent decides first, and the fraction matters only at its two ends, 0 and 255:
    // 0x7F800000 is infinity, 0x7F800001 a signalling NaN and 0x7FC00000 a quiet one.
    if (parts.exponent == 0)
        parts.kind = parts.fraction == 0 ? FloatClass::Zero : FloatClass::Subnormal;
    else if (parts.exponent < 255)
        parts.kind = FloatClass::Normal;
    else if (parts.fraction == 0)
        parts.kind = FloatClass::Infinity;
    else
        parts.kind =
            (parts.fraction & kQuietBit) != 0 ? FloatClass::QuietNaN : FloatClass::SignallingNaN;
    return parts;
}

int floatPartLowBit(FloatPart part) {
    switch (part) {
    case FloatPart::Sign:
        return 31;
    case FloatPart::Exponent:
        return 23;
    case FloatPart::Fraction:
        break;
    }
    return 0;
}

int floatPartWidth(FloatPart part) {
    switch (part) {
    case FloatPart::Sign:
        return 1;
    case FloatPart::Exponent:
        return 8;
    case FloatPart::Fraction:
        break;
    }
    return 23;
}

// Expects a bit from 0 to 31 and does not check it. The place counts from the part's lowest bit,
// so bit 30 is exponent bit 7 and bit 22 is fraction bit 22.
FloatBitPlace floatBitPlace(int bit) {
    const FloatPart part = bit >= 31   ? FloatPart::Sign
                           : bit >= 23 ? FloatPart::Exponent
                                       : FloatPart::Fraction;
    return {part, bit - floatPartLowBit(part)};
}

std::wstring formatFloatDecimal(std::uint32_t bits) {
    // to_chars writes the shortest text that reads back exactly, and inf and nan with
    // the sign bit's '-'.
    return widen(toChars(std::bit_cast<float>(bits), std::nullopt));
}

std::wstring formatFloatHex(std::uint32_t bits) {
    const FloatParts parts = floatParts(bits);
    // Infinity and NaN have no hexadecimal digits, so they are written by name.
    if (parts.exponent == 255)
        return formatFloatDecimal(bits);
    // std::to_chars writes no "0x", and the prefix belongs between the minus and the digits, so
    // the sign is cleared here and put back by hand: 0xBF800000 gives "-0x1p+0".
    std::string digits =
        toChars(std::bit_cast<float>(bits & ~kFloatSignBit), std::chars_format::hex);
    return widen((parts.negative ? "-0x" : "0x") + digits);
}

std::wstring formatFloatSign(std::uint32_t bits) {
    return (bits & kFloatSignBit) != 0 ? L"1" : L"0";
}

std::wstring formatFloatExponent(std::uint32_t bits) {
    return std::to_wstring(floatParts(bits).exponent);
}

std::wstring floatClassName(FloatClass kind) {
    switch (kind) {
    case FloatClass::Zero:
        return L"zero";
    case FloatClass::Subnormal:
        return L"subnormal";
    case FloatClass::Normal:
        return L"normal";
    case FloatClass::Infinity:
        return L"infinity";
    case FloatClass::QuietNaN:
        return L"quiet NaN";
    case FloatClass::SignallingNaN:
        return L"signalling NaN";
    }
    return {};
}

std::wstring formatFloatScale(std::uint32_t bits) {
    const FloatParts parts = floatParts(bits);
    // Only a normal number has the power exponent - 127: 0x40000000 has exponent 128 and gives
    // "2^1". The other kinds show their class name instead.
    if (parts.kind == FloatClass::Normal)
        return L"2^" + std::to_wstring(parts.exponent - 127);
    return floatClassName(parts.kind);
}

std::wstring formatFloatFractionHex(std::uint32_t bits, const Settings& settings) {
    const std::wstring_view digits =
        settings.hexUpperCase ? std::wstring_view(L"0123456789ABCDEF") : L"0123456789abcdef";
    // 23 bits need six digits, of which the first is at most 7; filling from the right keeps the
    // leading zeros.
    std::wstring text(6, L'0');
    std::uint32_t fraction = bits & kFloatFractionMask;
    for (auto it = text.rbegin(); it != text.rend(); ++it, fraction >>= 4)
        *it = digits[fraction & 0xF];
    return text;
}

std::wstring formatFloatFractionBin(std::uint32_t bits) {
    std::wstring text(23, L'0');
    for (int i = 0; i < 23; ++i)
        if ((bits >> (22 - i)) & 1u)
            text[std::size_t(i)] = L'1';
    return text;
}

// The texts are matched by position and all have the same type, so the compiler would not notice
// two in the wrong order.
FloatTexts floatTexts(std::uint32_t bits, const Settings& settings) {
    return {formatFloatDecimal(bits),    formatFloatHex(bits),
            formatFloatSign(bits),       formatFloatExponent(bits),
            formatFloatScale(bits),      formatFloatFractionHex(bits, settings),
            formatFloatFractionBin(bits)};
}

std::wstring formatFloatPrintLines(std::uint32_t bits, const Settings& settings) {
    // The table's widest label is "bits 16-23"; these start at its decimal column.
    constexpr std::size_t kLabelWidth = 10;
    const FloatTexts texts = floatTexts(bits, settings);
    const std::wstring lines[][2] = {
        {L"float", texts.decimal},
        {L"hex float", texts.hex},
        {L"sign", texts.sign},
        {L"exponent", texts.exponent + L" (" + texts.scale + L")"},
        {L"fraction", texts.fractionHex + L"  " + texts.fractionBin},
    };
    std::wstring out = L"\n";
    for (const auto& [label, text] : lines) {
        out += label;
        // Pads to column 12, so "sign" gets eight spaces. A label of more than twelve characters
        // would wrap the unsigned count round to a huge one.
        out.append(kLabelWidth - label.size() + 2, L' ');
        out += text;
        out += L'\n';
    }
    return out;
}

std::optional<std::uint32_t> readFloatText(std::wstring_view text) {
    text = trimNumberText(text);
    std::string narrow;
    narrow.reserve(text.size());
    for (const wchar_t c : text) {
        // Anything outside ASCII is refused before the cast, which could otherwise turn it into a
        // character that reads as valid.
        if (c <= 0 || c >= 0x80)
            return std::nullopt;
        narrow.push_back(char(c));
    }
    std::string_view rest = narrow;
    std::uint32_t sign = 0;
    // The sign is taken off here and joined on as a bit at the end, so "-0" keeps its sign bit. A
    // second sign is refused by readUnsignedNumber.
    if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) {
        sign = rest.front() == '-' ? kFloatSignBit : 0;
        rest.remove_prefix(1);
    }
    if (equalsIgnoringCase(rest, "nan"))
        return sign | kDefaultQuietNaN;
    if (equalsIgnoringCase(rest, "inf") || equalsIgnoringCase(rest, "infinity"))
        return sign | kFloatExponentMask;
    std::optional<std::uint32_t> magnitude;
    // std::from_chars does not take the "0x" prefix in its hex format, so it is cut off; a bare
    // "0x" leaves nothing and is refused.
    if (rest.size() >= 2 && rest[0] == '0' && lowerAscii(rest[1]) == 'x') {
        magnitude = readUnsignedNumber(rest.substr(2), std::chars_format::hex);
    } else {
        magnitude = readUnsignedNumber(rest, std::chars_format::general);
        // Without its prefix a hexadecimal float needs its binary exponent, so that
        // plain digits and "1e5" stay decimal and letters alone are no number.
        if (!magnitude && rest.find_first_of("pP") != std::string_view::npos)
            magnitude = readUnsignedNumber(rest, std::chars_format::hex);
    }
    if (!magnitude)
        return std::nullopt;
    return sign | *magnitude;
}

std::optional<std::uint32_t> readFloatSign(std::uint32_t bits, std::wstring_view text) {
    // The limit of one bit keeps the digit to 0 or 1, so the shift fills the sign bit alone.
    const auto sign = readBaseText(text, 2, 1);
    if (!sign)
        return std::nullopt;
    return (bits & ~kFloatSignBit) | (*sign << 31);
}

std::optional<std::uint32_t> readFloatExponent(std::uint32_t bits, std::wstring_view text) {
    // Eight bits hold 0 to 255, the exponent as stored with its bias. Entering 255 gives infinity
    // or NaN, depending on the fraction that is kept.
    const auto exponent = readDecText(text, false, 8);
    if (!exponent)
        return std::nullopt;
    return (bits & ~kFloatExponentMask) | (*exponent << 23);
}

std::optional<std::uint32_t> readFloatFraction(std::uint32_t bits, std::wstring_view text,
                                               int base) {
    if (base != 16 && base != 2)
        return std::nullopt;
    // Six hexadecimal digits could hold 24 bits; the limit of 23 keeps the number out of the
    // exponent's lowest bit.
    const auto fraction = readBaseText(text, base, 23);
    if (!fraction)
        return std::nullopt;
    return (bits & ~kFloatFractionMask) | *fraction;
}

} // namespace zarnel
