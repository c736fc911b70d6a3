// Reads arbitrary text the way the fields do and checks what every accepted text must
// satisfy: the number lies in the column's range, the checks agree with the readers, and
// the text the field then shows reads back as the same number.
//
// Input layout: byte 0 picks the settings, byte 1 the starting colour, the rest is the
// text, one character per byte (bytes from 0x80 up become characters outside ASCII).

#include "core/colorcode.h"
#include "core/textforms.h"
#include "core/value.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using namespace zarnel;

[[noreturn]] void fail(const char* what, const std::wstring& text) {
    std::fprintf(stderr, "invariant broken: %s; text:", what);
    for (const wchar_t c : text)
        std::fprintf(stderr, " %04X", static_cast<unsigned>(c));
    std::fprintf(stderr, "\n");
    std::abort();
}

void check(bool ok, const char* what, const std::wstring& text) {
    if (!ok)
        fail(what, text);
}

wchar_t toChar(std::uint8_t b) {
    switch (b) {
    case 0xFF:
        return L'\u00A0'; // no-break space: not white space here
    case 0xFE:
        return L'\u0661'; // Arabic-Indic digit one
    case 0xFD:
        return L'\uFF11'; // full-width digit one
    case 0xFC:
        return L'\u0131'; // dotless i, upper-cases to 'I' in some locales
    case 0xFB:
        return L'\u017F'; // long s, upper-cases to 'S' in some locales
    default:
        return b < 0x80 ? wchar_t(b) : wchar_t(0x100 + b);
    }
}

Settings settingsFrom(std::uint8_t b) {
    Settings s;
    s.hexUpperCase = b & 1;
    s.zeroFill = b & 2;
    s.showSignedPlusSign = b & 4;
    s.applyWebColorSign = b & 8;
    s.applyWinColorSign = b & 16;
    return s;
}

int selectorOfWidth(int width) {
    switch (width) {
    case 8:
        return kSelectorByte1;
    case 16:
        return kSelectorHigh16;
    case 32:
        return kSelectorWhole;
    default:
        return -1;
    }
}

void checkDecimal(const std::wstring& text, const Settings& s) {
    for (const int width : {8, 16, 32}) {
        for (const bool isSigned : {false, true}) {
            const auto read = readDecText(text, isSigned, width);
            check(read.has_value() == isValidDecText(text, isSigned, width),
                  "IsValidDecText and ReadDecText disagree", text);
            if (!read)
                continue;
            const std::int64_t n =
                isSigned ? std::int64_t{static_cast<std::int32_t>(*read)} : std::int64_t{*read};
            const std::int64_t lo = isSigned ? -(std::int64_t{1} << (width - 1)) : 0;
            const std::int64_t hi =
                isSigned ? (std::int64_t{1} << (width - 1)) - 1 : (std::int64_t{1} << width) - 1;
            check(n >= lo && n <= hi, "decimal read outside the column's range", text);

            // store it as a field does, show the column again and read that back.
            const int selector = selectorOfWidth(width);
            const std::uint32_t value = writeSelectedBits(0xA5A5A5A5u, selector, *read);
            const std::wstring shown =
                formatDec(columnDecNumber(value, selector, isSigned), isSigned, s);
            const auto again = readDecText(shown, isSigned, width);
            check(again.has_value() && *again == *read, "shown decimal reads differently", text);
        }
    }
}

void checkBase(const std::wstring& text, int base, const Settings& s) {
    for (const int width : {8, 16, 24, 32}) {
        const auto read = readBaseText(text, base, width);
        check(read.has_value() == isValidBaseText(text, base, width),
              "IsValidBaseText and ReadBaseText disagree", text);
        if (!read)
            continue;
        check(std::uint64_t{*read} <= (std::uint64_t{1} << width) - 1,
              "base read outside the column's range", text);
        const int selector = selectorOfWidth(width);
        if (selector < 0 || (base != 2 && base != 8 && base != 16))
            continue;
        const std::uint32_t value = writeSelectedBits(0x5A5A5A5Au, selector, *read);
        const std::wstring shown = formatInBase(value, selector, base, s);
        const auto again = readBaseText(shown, base, width);
        check(again.has_value() && *again == *read, "shown number reads differently", text);
    }
}

void checkColour(const std::wstring& text, std::uint32_t start, const Settings& s) {
    for (const ColorCodeForm form : kColorCodeForms) {
        std::uint32_t value = start;
        const bool ok = setHexRGBA(value, text, form);
        if (!ok) {
            check(value == start, "a refused colour code changed the value", text);
            continue;
        }
        check(isValidBaseText(text, 16, 24), "a colour code passed that the check refuses", text);
        check((value & 0xFF000000u) == (start & 0xFF000000u), "alpha not kept", text);
        const std::wstring shown = formatColorCode(value, form, s);
        std::uint32_t again = start;
        check(setHexRGBA(again, shown, form) && again == value, "shown colour reads differently",
              text);
    }
}

void checkTextHelpers(const std::wstring& text) {
    const std::wstring once = normalizeNumberText(text);
    check(once.size() <= text.size(), "NormalizeNumberText grew the text", text);
    check(stripSign(text).size() + (hasLeadingSign(text) ? 1 : 0) == text.size(),
          "StripSign removed more than the sign", text);
    for (const int base : {8, 16}) {
        const PrefixStripped stripped = stripBasePrefix(text, base);
        check(stripped.text.size() <= text.size() &&
                  stripped.removed == (stripped.text.size() < text.size()),
              "StripBasePrefix result inconsistent", text);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2 || size > 64)
        return 0;
    const Settings s = settingsFrom(data[0]);
    // The starting colour only needs distinct alpha and colour bytes.
    const std::uint32_t start = std::uint32_t{data[1]} * 0x01010101u ^ 0x00FF00FFu;
    std::wstring text;
    for (std::size_t i = 2; i < size; ++i)
        text.push_back(toChar(data[i]));

    checkTextHelpers(text);
    checkDecimal(text, s);
    for (const int base : {2, 8, 16})
        checkBase(text, base, s);
    // Any other base is checked for range only.
    checkBase(text, 2 + data[0] % 35, s);
    checkColour(text, start, s);
    return 0;
}
