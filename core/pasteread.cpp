/*
 * Turns a pasted string into the bits of a number column or a colour, and into the text the field
 * displays for them. Both entry points work in stages: trim the ends, recognise a notation,
 * convert with a small reader that returns nothing when it fails, then format the result anew, so
 * the pasted spelling does not survive. The number path tries the field's own digits first and
 * falls back to prefixes and suffixes; the colour path picks one reader from the text's shape and
 * stays with it. The helpers share no state and pass views into the caller's string.
 */
#include "core/pasteread.h"

#include "core/textforms.h"
#include "core/value.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>
#include <vector>

namespace zarnel {

namespace {

// Magnitudes above this are out of every column's range; digits beyond it are still
// checked but no longer counted.
constexpr std::uint64_t kSaturated = std::uint64_t{1} << 40;

// Used both for trimming the ends and for gaps between digits, so a character added here also
// becomes a thousands separator in decimal.
bool isSeparatorSpace(wchar_t c) {
    return c == L' ' || c == L'\u00A0' || c == L'\u2007' || c == L'\u2009' || c == L'\u202F';
}

bool isPasteSpace(wchar_t c) {
    return isNumberTextSpace(c) || isSeparatorSpace(c);
}

std::wstring_view trimPaste(std::wstring_view text) {
    while (!text.empty() && isPasteSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isPasteSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

wchar_t lowerAscii(wchar_t c) {
    return c >= L'A' && c <= L'Z' ? wchar_t(c - L'A' + L'a') : c;
}

// Folds the case of `text` alone; a prefix passed with a capital letter would never match.
bool startsWithIgnoringCase(std::wstring_view text, std::wstring_view lowerPrefix) {
    if (text.size() < lowerPrefix.size())
        return false;
    for (std::size_t i = 0; i < lowerPrefix.size(); ++i)
        if (lowerAscii(text[i]) != lowerPrefix[i])
            return false;
    return true;
}

// Letters run on to 'z' = 35, so a result of 0 or more does not prove a valid digit: 'g' gives 16,
// which isDigitOf refuses in base 16.
int digitValue(wchar_t c) {
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    c = lowerAscii(c);
    return c >= L'a' && c <= L'z' ? c - L'a' + 10 : -1;
}

bool isDigitOf(wchar_t c, int base) {
    const int d = digitValue(c);
    return d >= 0 && d < base;
}

// The kind of a digit separator; spaces of every width are one kind.
enum class Separator { None, Quote, Underscore, Comma, Space };

Separator separatorKind(wchar_t c) {
    if (c == L'\'')
        return Separator::Quote;
    if (c == L'_')
        return Separator::Underscore;
    if (c == L',')
        return Separator::Comma;
    if (isSeparatorSpace(c))
        return Separator::Space;
    return Separator::None;
}

// Digits of `base` with separators between them, as the header describes; the magnitude
// (saturated) or nothing.
std::optional<std::uint64_t> readDigits(std::wstring_view text, int base) {
    if (text.empty() || !isDigitOf(text.front(), base) || !isDigitOf(text.back(), base))
        return std::nullopt;
    Separator kind = Separator::None;
    std::uint64_t magnitude = 0;
    std::size_t groupLength = 0; // digits since the last separator
    std::size_t groups = 0;      // separators seen
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (isDigitOf(c, base)) {
            // Capping after each digit keeps the product at or below 2^40 * 16, so 64 bits cannot
            // wrap however long the paste is. The cap is above the maximum of a 32-bit column, so
            // a capped number still fails the caller's range check.
            magnitude = std::min(magnitude * unsigned(base) + unsigned(digitValue(c)), kSaturated);
            ++groupLength;
            continue;
        }
        const Separator here = separatorKind(c);
        if (here == Separator::None || (here == Separator::Comma && base != 10))
            return std::nullopt;
        // "1'000_000" is refused here, while a plain space and a no-break space may mix, both
        // being Separator::Space.
        if (kind != Separator::None && here != kind)
            return std::nullopt;
        // A separator follows a digit (the first and last characters are digits), so two in
        // a row show as an empty group.
        if (groupLength == 0)
            return std::nullopt;
        kind = here;
        const bool thousands = base == 10 && (kind == Separator::Comma || kind == Separator::Space);
        // Checks the group that this separator ends. In "1,234,567" the groups of 1 and 3 digits
        // pass; "1234,567" fails at its comma with groupLength 4.
        if (thousands && (groups == 0 ? groupLength > 3 : groupLength != 3))
            return std::nullopt;
        ++groups;
        groupLength = 0;
    }
    const bool thousands = base == 10 && (kind == Separator::Comma || kind == Separator::Space);
    // No separator follows the last group, so the loop has not checked it: "1,5" arrives here with
    // groupLength 1. Without separators `thousands` is false and the length is free.
    if (thousands && groupLength != 3)
        return std::nullopt;
    return magnitude;
}

// The affix views a string literal, so a Notation can be copied and returned freely. A suffix has
// to be a single character, since digitsAfter compares just the last one.
struct Notation {
    std::wstring_view affix; // lower case
    int base;
    bool isPrefix;
};

// The notations after the field's own digits, in the order they are tried.
std::vector<Notation> notationsOf(int fieldBase) {
    std::vector<Notation> notations = {{L"0x", 16, true}, {L"0b", 2, true}, {L"0o", 8, true}};
    if (fieldBase == 16) {
        for (const std::wstring_view prefix : {L"$", L"&h", L"#", L"x"})
            notations.push_back({prefix, 16, true});
    }
    if (fieldBase == 8)
        notations.push_back({L"o", 8, true});
    for (const Notation suffix :
         {Notation{L"h", 16, false}, Notation{L"b", 2, false}, Notation{L"o", 8, false}})
        notations.push_back(suffix);
    return notations;
}

// The digits that `notation` leaves of `body`, or nothing when it does not apply.
std::optional<std::wstring_view> digitsAfter(std::wstring_view body, const Notation& notation) {
    if (notation.isPrefix) {
        if (!startsWithIgnoringCase(body, notation.affix))
            return std::nullopt;
        // May be empty or start with a separator, as for "0x" or "0x_1"; readDigits refuses both.
        return body.substr(notation.affix.size());
    }
    if (body.size() <= notation.affix.size() || lowerAscii(body.back()) != notation.affix.front())
        return std::nullopt;
    return body.substr(0, body.size() - notation.affix.size());
}

// One column per width is enough, because the bits are later put into an otherwise zero value just
// to be formatted. The -1 lets readPastedNumber refuse a width before it shifts by it.
int selectorOfWidth(int width) {
    switch (width) {
    case 32:
        return kSelectorWhole;
    case 16:
        return kSelectorLow16;
    case 8:
        return kSelectorByte0;
    default:
        return -1;
    }
}

// Digits of `text` as ASCII for std::from_chars; nothing when another character is there.
std::optional<std::string> narrowAscii(std::wstring_view text) {
    std::string narrow;
    narrow.reserve(text.size());
    for (const wchar_t c : text) {
        // Without this test the cast could turn another character into a digit: U+0131 cut to 8
        // bits is 0x31, '1'.
        if (c <= 0 || c >= 0x80)
            return std::nullopt;
        narrow.push_back(char(c));
    }
    return narrow;
}

// A CSS number ("128", "50.5", ".5", "1e2"), optionally a percentage; no sign.
struct CssNumber {
    double value = 0;
    bool percent = false;
};

std::optional<CssNumber> readCssNumber(std::wstring_view token) {
    CssNumber n;
    if (!token.empty() && token.back() == L'%') {
        n.percent = true;
        token.remove_suffix(1);
    }
    const auto ascii = narrowAscii(token);
    if (!ascii || ascii->empty())
        return std::nullopt;
    const char first = ascii->front();
    // std::from_chars would also read "-5", "inf" and "nan". Demanding a digit or a point first
    // keeps the value from being negative, which toByte relies on, as it checks the upper bound
    // alone.
    if (first != '.' && (first < '0' || first > '9'))
        return std::nullopt;
    const char* end = ascii->data() + ascii->size();
    const auto result = std::from_chars(ascii->data(), end, n.value);
    // from_chars stops at the first character it can't use, so the pointer test is what refuses
    // "12px" or "1 2".
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(n.value))
        return std::nullopt;
    return n;
}

// A byte from a number in [0, limit] or a percentage; the nearest byte, halves up.
std::optional<std::uint32_t> toByte(const CssNumber& n, double limit) {
    const double max = n.percent ? 100.0 : limit;
    if (n.value > max)
        return std::nullopt;
    // 50% gives 50 / 100 * 255 = 127.5, which becomes 128.
    return std::uint32_t(std::lround(n.value / max * 255.0));
}

std::optional<std::uint32_t> channelByte(std::wstring_view token) {
    const auto n = readCssNumber(trimPaste(token));
    return n ? toByte(*n, 255.0) : std::nullopt;
}

std::optional<std::uint32_t> alphaByte(std::wstring_view token) {
    const auto n = readCssNumber(trimPaste(token));
    if (!n)
        return std::nullopt;
    // "0.5" gives 128 and "1" gives 255, but "2" is on the byte scale and gives 2. The limit
    // passed for a percentage has no effect, since toByte uses 100 for it.
    if (n->percent || n->value <= 1.0)
        return toByte(*n, 1.0);
    return toByte(*n, 255.0);
}

// Empty parts are kept, so "1,,3" has three parts and its empty one is refused as a number. Text
// without the separator comes back as one part, so the result is never empty.
std::vector<std::wstring_view> split(std::wstring_view text, wchar_t separator) {
    std::vector<std::wstring_view> parts;
    for (std::size_t at; (at = text.find(separator)) != std::wstring_view::npos;) {
        parts.push_back(text.substr(0, at));
        text.remove_prefix(at + 1);
    }
    parts.push_back(text);
    return parts;
}

// Words between runs of white space.
std::vector<std::wstring_view> words(std::wstring_view text) {
    std::vector<std::wstring_view> result;
    text = trimPaste(text);
    // The trimmed text starts with a non-space, so `end` is at least 1 and each pass makes
    // progress.
    while (!text.empty()) {
        std::size_t end = 0;
        while (end < text.size() && !isPasteSpace(text[end]))
            ++end;
        result.push_back(text.substr(0, end));
        text = trimPaste(text.substr(end));
    }
    return result;
}

struct Rgba {
    std::uint32_t rgb = 0;
    std::optional<std::uint32_t> alpha;
};

// The inside of "rgb(...)" or "rgba(...)".
std::optional<Rgba> readCssFunction(std::wstring_view inside) {
    std::vector<std::wstring_view> channels;
    std::optional<std::wstring_view> alpha;
    // One comma selects the comma form, where a "/" stays in its token and fails as a number. In
    // the space form a fourth value counts as alpha only after "/", so "1 2 3 4" is refused.
    if (inside.find(L',') != std::wstring_view::npos) {
        channels = split(inside, L',');
        if (channels.size() == 4) {
            alpha = channels.back();
            channels.pop_back();
        }
    } else {
        const std::vector<std::wstring_view> halves = split(inside, L'/');
        if (halves.size() > 2)
            return std::nullopt;
        channels = words(halves.front());
        if (halves.size() == 2)
            alpha = halves.back();
    }
    if (channels.size() != 3)
        return std::nullopt;
    Rgba result;
    for (std::size_t i = 0; i < 3; ++i) {
        const auto byte = channelByte(channels[i]);
        if (!byte)
            return std::nullopt;
        // Red goes to the lowest byte: (255, 128, 0) gives 0xFF | 0x80 << 8 = 0x0080FF.
        result.rgb |= *byte << (8 * i);
    }
    if (alpha) {
        result.alpha = alphaByte(*alpha);
        // An alpha that is present but unreadable, as in "rgb(1 2 3 /)", refuses the whole colour
        // instead of passing as no alpha.
        if (!result.alpha)
            return std::nullopt;
    }
    return result;
}

// CSS hexadecimal digits after "#": 3, 4, 6 or 8 of them.
std::optional<Rgba> readCssHex(std::wstring_view digits) {
    if (digits.size() != 3 && digits.size() != 4 && digits.size() != 6 && digits.size() != 8)
        return std::nullopt;
    std::array<std::uint32_t, 4> bytes{};
    const bool shortForm = digits.size() <= 4;
    const std::size_t count = shortForm ? digits.size() : digits.size() / 2;
    for (std::size_t i = 0; i < count; ++i) {
        const std::wstring_view pair = shortForm ? digits.substr(i, 1) : digits.substr(2 * i, 2);
        std::uint32_t byte = 0;
        for (const wchar_t c : pair) {
            if (!isDigitOf(c, 16))
                return std::nullopt;
            byte = byte * 16 + std::uint32_t(digitValue(c));
        }
        // Multiplying by 0x11 repeats the digit: "F80" becomes FF, 88, 00 and so 0x0088FF with red
        // lowest.
        bytes[i] = shortForm ? byte * 0x11 : byte;
    }
    Rgba result{bytes[0] | bytes[1] << 8 | bytes[2] << 16, std::nullopt};
    if (count == 4)
        result.alpha = bytes[3];
    return result;
}

// "0x" then 6 digits (RRGGBB) or 8 (AARRGGBB).
std::optional<Rgba> readArgbHex(std::wstring_view digits) {
    if (digits.size() != 6 && digits.size() != 8)
        return std::nullopt;
    std::uint32_t n = 0;
    for (const wchar_t c : digits) {
        if (!isDigitOf(c, 16))
            return std::nullopt;
        n = n * 16 + std::uint32_t(digitValue(c));
    }
    // Swaps red and blue, since the text has red on top: 0xFF8000 becomes 0x0080FF. Eight digits
    // fill `n` exactly, so the top byte is still there for the alpha.
    Rgba result{(n >> 16 & 0xFF) | (n & 0xFF00) | (n & 0xFF) << 16, std::nullopt};
    if (digits.size() == 8)
        result.alpha = n >> 24;
    return result;
}

// The Windows form as the Windows field reads a typed code.
std::optional<Rgba> readWinCode(std::wstring_view text) {
    // The typed reading takes a lone prefix as 0 and white space around the digits; a
    // paste needs digits and nothing else.
    std::wstring_view digits = text;
    if (startsWithIgnoringCase(digits, L"x"))
        digits.remove_prefix(1);
    if (digits.empty())
        return std::nullopt;
    for (const wchar_t c : digits)
        if (!isDigitOf(c, 16))
            return std::nullopt;
    std::uint32_t value = 0;
    if (!setHexRGBA(value, text, ColorCodeForm::Win))
        return std::nullopt;
    return Rgba{value, std::nullopt};
}

std::optional<Rgba> readColour(std::wstring_view text, ColorCodeForm form) {
    if (startsWithIgnoringCase(text, L"rgb") && !text.empty() && text.back() == L')') {
        std::wstring_view rest = text.substr(3);
        if (startsWithIgnoringCase(rest, L"a"))
            rest.remove_prefix(1);
        if (rest.empty() || rest.front() != L'(')
            return std::nullopt;
        // `rest` starts with '(' and ends with ')', so it has at least two characters and the
        // subtraction can't wrap. "rgb()" leaves an empty inside, which fails for want of three
        // channels.
        return readCssFunction(rest.substr(1, rest.size() - 2));
    }
    if (startsWithIgnoringCase(text, L"#"))
        return readCssHex(text.substr(1));
    if (startsWithIgnoringCase(text, L"0x"))
        return readArgbHex(text.substr(2));
    if (startsWithIgnoringCase(text, L"x"))
        return readWinCode(text);
    // Without a prefix, the field's own form.
    return form == ColorCodeForm::Web ? readCssHex(text) : readWinCode(text);
}

} // namespace

std::optional<PastedNumber> readPastedNumber(std::wstring_view pasted, const NumberFieldSpec& field,
                                             const Settings& settings) {
    const int selector = selectorOfWidth(field.width);
    if (selector < 0 ||
        (field.base != 10 && field.base != 16 && field.base != 8 && field.base != 2))
        return std::nullopt;
    std::wstring_view body = trimPaste(pasted);
    bool negative = false;
    bool hasSign = false;
    if (!body.empty() && (body.front() == L'-' || body.front() == L'+')) {
        negative = body.front() == L'-';
        hasSign = true;
        // The body is not trimmed again, so "- 5" is refused by readDigits.
        body.remove_prefix(1);
    }
    // The shift needs 64 bits, as a 32-bit one would overflow at width 32.
    const std::uint64_t columnMax = (std::uint64_t{1} << field.width) - 1;
    // The column's bits from the field's own digits: in a decimal field a number in the
    // column's signed or unsigned range, in any other field at most the column's bits.
    const auto ownBits = [&]() -> std::optional<std::uint32_t> {
        const auto magnitude = readDigits(body, field.base);
        if (!magnitude || (hasSign && field.base != 10))
            return std::nullopt;
        if (field.base != 10)
            return *magnitude <= columnMax ? std::optional<std::uint32_t>(*magnitude)
                                           : std::nullopt;
        const std::uint64_t half = std::uint64_t{1} << (field.width - 1);
        // In a signed 8-bit field `half` is 128, so "-128" passes and "128" does not. In an
        // unsigned field the negative limit is 0, which lets "-0" through as 0.
        if (negative ? *magnitude > (field.isSigned ? half : 0)
                     : *magnitude > (field.isSigned ? half - 1 : columnMax))
            return std::nullopt;
        // Two's complement cut to the column: "-1" at 8 bits is (0 - 1) & 0xFF = 0xFF.
        return std::uint32_t(negative ? (0 - *magnitude) & columnMax : *magnitude);
    };
    std::optional<std::uint32_t> bits = ownBits();
    // A signed text gets no second try, so "-0x10" is refused.
    if (!bits && !hasSign) {
        for (const Notation& notation : notationsOf(field.base)) {
            const auto digits = digitsAfter(body, notation);
            const auto magnitude = digits ? readDigits(*digits, notation.base) : std::nullopt;
            // A reading that is too large doesn't end the search. In an 8-bit hexadecimal field
            // "101b" is 0x101B as own digits, too big, and then 5 through the suffix "b".
            if (magnitude && *magnitude <= columnMax) {
                bits = std::uint32_t(*magnitude);
                break;
            }
        }
    }
    if (!bits)
        return std::nullopt;
    // The formatting calls take a whole value and a selector, so the bits are first placed in a
    // zero value.
    const std::uint32_t value = writeSelectedBits(0, selector, *bits);
    PastedNumber result;
    result.bits = *bits;
    result.text = field.base == 10 ? formatDec(columnDecNumber(value, selector, field.isSigned),
                                               field.isSigned, settings)
                                   : formatInBase(value, selector, field.base, settings);
    return result;
}

std::optional<PastedColour> readPastedColour(std::wstring_view pasted, ColorCodeForm form,
                                             const Settings& settings) {
    const auto colour = readColour(trimPaste(pasted), form);
    if (!colour)
        return std::nullopt;
    PastedColour result;
    result.rgb = colour->rgb;
    result.alpha = colour->alpha;
    // The text is made from the three channels alone; an alpha reaches the caller just through
    // `alpha`.
    result.text = formatColorCode(colour->rgb, form, settings);
    return result;
}

} // namespace zarnel
