#include "core/textforms.h"

#include "core/value.h"

#include <algorithm>
#include <array>

namespace zarnel {

namespace {

constexpr wchar_t kLowerDigits[] = L"0123456789abcdefghijklmnopqrstuvwxyz";

wchar_t toUpperAscii(wchar_t c) {
    return c >= L'a' && c <= L'z' ? wchar_t(c - L'a' + L'A') : c;
}

bool isSign(wchar_t c) {
    return c == L'-' || c == L'+';
}

// The value of a digit character in any letter case, or -1.
int digitValue(wchar_t c) {
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    c = toUpperAscii(c);
    if (c >= L'A' && c <= L'Z')
        return c - L'A' + 10;
    return -1;
}

// Digits of n in `base` (2-36), at least `minDigits` of them with leading zeros.
std::wstring formatUnsigned(std::uint32_t n, unsigned base, bool upperCase, int minDigits,
                            wchar_t sign = 0) {
    std::array<wchar_t, 40> buf{};
    std::size_t pos = buf.size();
    const std::wstring_view digits =
        upperCase ? kDigitTable : std::wstring_view(kLowerDigits, kDigitTable.size());
    do {
        buf[--pos] = digits[n % base];
        n /= base;
    } while (n != 0);
    while (buf.size() - pos < static_cast<std::size_t>(minDigits))
        buf[--pos] = L'0';
    if (sign != 0)
        buf[--pos] = sign;
    return std::wstring(buf.data() + pos, buf.size() - pos);
}

// How many digits the largest number of `width` bits has in `base`.
int digitsOfMax(int width, int base) {
    std::uint64_t n = (std::uint64_t{1} << width) - 1;
    int count = 0;
    do {
        ++count;
        n /= static_cast<unsigned>(base);
    } while (n != 0);
    return count;
}

// Zero-fill widths of hexadecimal and octal texts: as many digits as the column's largest
// number has (8/4/2 and 11/6/3 for 32, 16 and 8 bits).
int fillDigits(int selector, int base) {
    return digitsOfMax(selectorWidth(selector), base);
}

struct ParsedNumber {
    bool negative = false;
    std::uint64_t magnitude = 0;
    bool overflow = false; // more than 48 bits of magnitude; the rest was not read

    std::int64_t signedValue() const {
        const auto m = static_cast<std::int64_t>(magnitude);
        return negative ? -m : m;
    }
};

// Leading white space skipped, an optional sign, then the digits of `base` up to the
// first other character; no digits give 0.
ParsedNumber parseNumber(std::wstring_view text, int base) {
    ParsedNumber result;
    std::size_t i = 0;
    while (i < text.size() && isNumberTextSpace(text[i]))
        ++i;
    if (i < text.size() && isSign(text[i])) {
        result.negative = text[i] == L'-';
        ++i;
    }
    constexpr std::uint64_t kLimit = std::uint64_t{1} << 48;
    for (; i < text.size(); ++i) {
        const int d = digitValue(text[i]);
        if (d < 0 || d >= base)
            break;
        result.magnitude =
            result.magnitude * static_cast<unsigned>(base) + static_cast<unsigned>(d);
        if (result.magnitude >= kLimit) {
            result.overflow = true;
            break;
        }
    }
    return result;
}

bool isValidWidth(int width) {
    return width >= 1 && width <= 32;
}

std::uint64_t maxUnsigned(int width) {
    return (std::uint64_t{1} << width) - 1;
}

} // namespace

bool isNumberTextSpace(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\v' || c == L'\f' || c == L'\r';
}

std::wstring_view trimNumberText(std::wstring_view text) {
    while (!text.empty() && isNumberTextSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isNumberTextSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

std::wstring formatDec(std::uint32_t number, bool isSigned, const Settings& settings) {
    if (!isSigned)
        return formatUnsigned(number, 10, true, 1);
    const auto n = static_cast<std::int32_t>(number);
    if (n < 0)
        return formatUnsigned(0u - number, 10, true, 1, L'-');
    return formatUnsigned(number, 10, true, 1, settings.showSignedPlusSign ? L'+' : wchar_t{0});
}

std::wstring formatHex(std::uint32_t value, int selector, const Settings& settings) {
    return formatUnsigned(readSelectedBits(value, selector), 16, settings.hexUpperCase,
                          settings.zeroFill ? fillDigits(selector, 16) : 1);
}

std::wstring formatOct(std::uint32_t value, int selector, const Settings& settings) {
    return formatUnsigned(readSelectedBits(value, selector), 8, true,
                          settings.zeroFill ? fillDigits(selector, 8) : 1);
}

std::wstring formatBin(std::uint32_t value, int selector, const Settings& settings) {
    // Every bit is written first, then the leading zeros dropped without zeroFill: the same
    // text as formatting with no minimum width.
    return formatUnsigned(readSelectedBits(value, selector), 2, true,
                          settings.zeroFill ? selectorWidth(selector) : 1);
}

std::wstring formatInBase(std::uint32_t value, int selector, int base, const Settings& settings) {
    switch (base) {
    case 2:
        return formatBin(value, selector, settings);
    case 8:
        return formatOct(value, selector, settings);
    case 16:
        return formatHex(value, selector, settings);
    default:
        return L"0";
    }
}

std::wstring normalizeNumberText(std::wstring_view text) {
    if (text.empty())
        return std::wstring(text);
    wchar_t sign = 0;
    if (isSign(text.front())) {
        if (text.size() == 1)
            return std::wstring(text);
        sign = text.front();
        text.remove_prefix(1);
    }
    const std::size_t firstNonZero = text.find_first_not_of(L'0');
    if (firstNonZero == std::wstring_view::npos)
        return L"0";
    std::wstring result;
    result.reserve(text.size() - firstNonZero + 1);
    if (sign != 0)
        result.push_back(sign);
    result.append(text.substr(firstNonZero));
    return result;
}

bool hasLeadingSign(std::wstring_view text) {
    return !text.empty() && isSign(text.front());
}

std::wstring stripSign(std::wstring_view text) {
    if (hasLeadingSign(text))
        text.remove_prefix(1);
    return std::wstring(text);
}

PrefixStripped stripBasePrefix(std::wstring_view text, int base) {
    PrefixStripped result;
    result.text.resize(text.size());
    std::transform(text.begin(), text.end(), result.text.begin(), toUpperAscii);
    std::wstring_view prefix;
    if (base == 16) {
        for (std::wstring_view candidate :
             {std::wstring_view(L"0X"), std::wstring_view(L"#"), std::wstring_view(L"X")}) {
            if (result.text.starts_with(candidate)) {
                prefix = candidate;
                break;
            }
        }
    } else if (base == 8 && result.text.starts_with(L'O')) {
        prefix = L"O";
    }
    if (!prefix.empty()) {
        result.text.erase(0, prefix.size());
        result.removed = true;
    }
    return result;
}

bool isDigitsOfBase(std::wstring_view text, int base, bool signAllowed) {
    if (base <= 1 || base > static_cast<int>(kDigitTable.size()) || text.empty())
        return false;
    if (signAllowed && hasLeadingSign(text))
        text.remove_prefix(1);
    // stripBasePrefix upper-cases the rest.
    const PrefixStripped stripped = stripBasePrefix(text, base);
    const std::wstring_view digits = trimNumberText(stripped.text);
    return std::all_of(digits.begin(), digits.end(),
                       [base](wchar_t c) { return digitValue(c) >= 0 && digitValue(c) < base; });
}

bool isValidDecText(std::wstring_view text, bool isSigned, int width) {
    if (!isValidWidth(width) || text.empty())
        return false;
    if (!isDigitsOfBase(text, 10, true))
        return false;
    if (hasLeadingSign(text)) {
        if (!isSigned)
            return false;
        if (text.size() > 1 && isNumberTextSpace(text[1]) &&
            text.find_first_of(L"0123456789") != std::wstring_view::npos)
            return false;
    }
    // White space around the number never counts toward the digit limit.
    const std::wstring t = normalizeNumberText(trimNumberText(text));
    const std::size_t limit =
        static_cast<std::size_t>(digitsOfMax(width, 10)) + (hasLeadingSign(t) ? 1 : 0);
    if (t.size() > limit)
        return false;
    const ParsedNumber parsed = parseNumber(t, 10);
    if (parsed.overflow)
        return false;
    const std::int64_t n = parsed.signedValue();
    if (isSigned) {
        const std::int64_t half = std::int64_t{1} << (width - 1);
        return n >= -half && n <= half - 1;
    }
    return n >= 0 && static_cast<std::uint64_t>(n) <= maxUnsigned(width);
}

bool isValidBaseText(std::wstring_view text, int base, int width) {
    if (!isValidWidth(width) || !isDigitsOfBase(text, base, false))
        return false;
    const std::wstring t = normalizeNumberText(trimNumberText(stripBasePrefix(text, base).text));
    if (t.size() > static_cast<std::size_t>(digitsOfMax(width, base)))
        return false;
    // Bases whose digits do not split the bits evenly (8, 10, ...) can hold more than the
    // width within the digit count.
    const ParsedNumber parsed = parseNumber(t, base);
    return !parsed.overflow && parsed.magnitude <= maxUnsigned(width);
}

std::optional<std::uint32_t> readDecText(std::wstring_view text, bool isSigned, int width) {
    if (!isValidDecText(text, isSigned, width))
        return std::nullopt;
    // The typed text reads as the number the check saw: it differs from the normalised
    // text only in leading zeros.
    return static_cast<std::uint32_t>(parseNumber(text, 10).signedValue());
}

std::optional<std::uint32_t> readBaseText(std::wstring_view text, int base, int width) {
    if (!isValidBaseText(text, base, width))
        return std::nullopt;
    return static_cast<std::uint32_t>(
        parseNumber(stripBasePrefix(text, base).text, base).magnitude);
}

} // namespace zarnel
