/*
 * Checks the conversion between a column's bits and the text a user sees or types, in both
 * directions. Rows of literal cases fix how the formatters use case, zero fill and the plus sign,
 * how raw text is cleaned of signs and prefixes, and which typed texts are refused. The readers
 * return an optional, so one expected value drives both the validity check and the read. The last
 * test joins the two directions: it formats a column, reads the text back and compares the bits,
 * using the selector functions of core/value.h for widths and masks.
 */
#include "core/textforms.h"

#include "core/value.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace zarnel {
namespace {

// Sets just the three fields that affect number text; the other fields keep their defaults, so a
// case depends on nothing but its own row.
Settings makeSettings(bool upper, bool zeroFill, bool plusSign = false) {
    Settings s;
    s.hexUpperCase = upper;
    s.zeroFill = zeroFill;
    s.showSignedPlusSign = plusSign;
    return s;
}

// One row serves both formatters. For bases 2, 8 and 16 the selector cuts a column out of the
// value first; for base 10 the value is already the number to show, so no column is cut.
struct FormatCase {
    const char* name;
    int base; // 10 means formatDec with `selector` as the signed flag
    std::uint32_t value;
    int selector;
    bool upper;
    bool zeroFill;
    bool plusSign;
    const wchar_t* expected;
};

// Zero fill pads to the digits the column's width can need. Selector 8 is 16 bits wide, so 0xAB
// becomes 00ab. Octal rounds up because a digit holds three bits: 11 digits for 32 bits, 6 for 16
// and 3 for 8. Without fill, zero still gives one digit. The plus sign appears on signed decimal
// numbers only, zero included, and decimal ignores zero fill.
TEST(TextFormsTest, Formatters) {
    const FormatCase cases[] = {
        {"hex, zero fill and upper case", 16, 0xF, 0, true, true, false, L"0000000F"},
        {"hex, neither", 16, 0xF, 0, false, false, false, L"f"},
        {"hex, zero fill lower case", 16, 0xAB, 8, false, true, false, L"00ab"},
        {"hex, high half", 16, 0xABCD0000u, 4, true, false, false, L"ABCD"},
        {"hex, byte 1 zero filled", 16, 0x0A00, 10, true, true, false, L"0A"},
        {"hex, zero without fill", 16, 0, 6, true, false, false, L"0"},
        {"oct, all ones zero filled", 8, 0xFFFFFFFFu, 0, true, true, false, L"37777777777"},
        {"oct, zero in a half", 8, 0, 8, true, true, false, L"000000"},
        {"oct, zero in a byte", 8, 0, 9, true, true, false, L"000"},
        {"oct, byte 3 without fill", 8, 0xFF000000u, 6, true, false, false, L"377"},
        {"bin, 5 zero filled", 2, 5, 9, true, true, false, L"00000101"},
        {"bin, 5 without fill", 2, 5, 9, true, false, false, L"101"},
        {"bin, zero without fill", 2, 0, 9, true, false, false, L"0"},
        {"bin, high half zero filled", 2, 0x80010000u, 4, true, true, false, L"1000000000000001"},
        {"bin, all 32", 2, 0xFFFFFFFFu, 0, true, false, false, L"11111111111111111111111111111111"},
        {"dec, signed zero with plus", 10, 0, 1, true, true, true, L"+0"},
        {"dec, signed zero without plus", 10, 0, 1, true, true, false, L"0"},
        {"dec, signed positive with plus", 10, 5, 1, true, true, true, L"+5"},
        {"dec, signed minimum with plus", 10, 0x80000000u, 1, true, true, true, L"-2147483648"},
        {"dec, signed minus one", 10, 0xFFFFFFFFu, 1, true, true, false, L"-1"},
        {"dec, unsigned maximum", 10, 0xFFFFFFFFu, 0, true, true, true, L"4294967295"},
        {"dec, never zero filled", 10, 7, 0, true, true, false, L"7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Settings s = makeSettings(c.upper, c.zeroFill, c.plusSign);
        // Base 10 has its own function because a sign matters there; the selector column then
        // carries the signed flag, 1 for signed.
        if (c.base == 10) {
            EXPECT_EQ(formatDec(c.value, c.selector != 0, s), c.expected);
        } else {
            EXPECT_EQ(formatInBase(c.value, c.selector, c.base, s), c.expected);
        }
    }
}

// Base 10 is among the refused bases, so decimal text has to come from formatDec; asking
// formatInBase for it gives "0" and not the number.
TEST(TextFormsTest, FormatInBaseOfAnyOtherBaseIsZero) {
    const Settings s;
    for (int base : {0, 3, 10, 36})
        EXPECT_EQ(formatInBase(0x12345678, 0, base, s), L"0") << base;
}

// Leading zeros after an optional sign go, whatever character follows them: "0x0" becomes "x0" and
// "-0a" becomes "-a". When nothing but zeros is there, one zero stays and the sign is dropped, so
// "-000" becomes "0". A lone sign is kept, and a leading space stops the whole clean-up, so " 07"
// is unchanged.
TEST(TextFormsTest, normalizeNumberText) {
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"-007", L"-7"}, {L"+0", L"0"},   {L"000", L"0"},  {L"-", L"-"},     {L"+", L"+"},
        {L" 07", L" 07"}, {L"", L""},      {L"-000", L"0"}, {L"0010", L"10"}, {L"0x0", L"x0"},
        {L"+05", L"+5"},  {L"-0a", L"-a"}, {L"7", L"7"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(normalizeNumberText(in), out);
}

// White space is not skipped, so " -1" has no leading sign. Stripping a lone sign leaves an empty
// string, which a caller must be ready for.
TEST(TextFormsTest, SignsAreOnlyTheFirstCharacter) {
    EXPECT_FALSE(hasLeadingSign(L""));
    EXPECT_TRUE(hasLeadingSign(L"-"));
    EXPECT_TRUE(hasLeadingSign(L"+1"));
    EXPECT_FALSE(hasLeadingSign(L"1-"));
    EXPECT_FALSE(hasLeadingSign(L" -1"));
    EXPECT_EQ(stripSign(L"-12"), L"12");
    EXPECT_EQ(stripSign(L"+"), L"");
    EXPECT_EQ(stripSign(L"1-2"), L"1-2");
    EXPECT_EQ(stripSign(L""), L"");
}

// The text comes back in upper case even when no prefix was removed, so the flag, not a text
// comparison, tells whether one was. In "0X#1" the 0X goes and the # stays, because stripping is
// not repeated. The prefix must be at the very start and belong to the base: o for 8, and 0x, # or
// x for 16.
TEST(TextFormsTest, StripBasePrefixRemovesAtMostOnePrefix) {
    struct Case {
        const wchar_t* text;
        int base;
        const wchar_t* expected;
        bool removed;
    };
    const Case cases[] = {
        {L"0xff", 16, L"FF", true}, {L"#ff", 16, L"FF", true},  {L"xff", 16, L"FF", true},
        {L"0X#1", 16, L"#1", true}, {L"#x1", 16, L"X1", true},  {L"ff", 16, L"FF", false},
        {L"x", 16, L"", true},      {L"0", 16, L"0", false},    {L" #1", 16, L" #1", false},
        {L"o17", 8, L"17", true},   {L"0x1", 8, L"0X1", false}, {L"#1", 10, L"#1", false},
        {L"x1", 2, L"X1", false},
    };
    for (const auto& c : cases) {
        const PrefixStripped r = stripBasePrefix(c.text, c.base);
        EXPECT_EQ(r.text, c.expected) << c.base;
        EXPECT_EQ(r.removed, c.removed) << c.base;
    }
}

// Bases run from 2 to 36. The prefix or sign is taken off before white space is trimmed, which
// explains the pairs: "0x 1F " passes but " 0x1F" fails, as the space hides the prefix and x is no
// hex digit. A prefix with no digits after it passes, while an empty text fails. "- 1" passes here
// although the decimal reader refuses a space between sign and digits.
TEST(TextFormsTest, isDigitsOfBase) {
    struct Case {
        const wchar_t* text;
        int base;
        bool signAllowed;
        bool expected;
    };
    const Case cases[] = {
        {L"", 10, true, false},
        {L"1", 1, false, false},
        {L"0", 0, false, false},
        {L"1", 37, false, false},
        {L"  12  ", 10, false, true},
        {L"\t12\r\n", 10, false, true},
        {L"1 2", 10, false, false},
        {L"-12", 10, true, true},
        {L"-12", 10, false, false},
        {L"--1", 10, true, false},
        {L"- 1", 10, true, true},
        {L"#", 16, false, true},
        {L"0x 1F ", 16, false, true},
        {L" 0x1F", 16, false, false},
        {L"ab", 16, false, true},
        {L"g", 16, false, false},
        {L"o7", 8, false, true},
        {L"8", 8, false, false},
        {L"2", 2, false, false},
        {L"zz", 36, false, true},
        // Only ASCII white space is trimmed and only ASCII digits count.
        {L"\u00A012", 10, false, false},
        {L"\u0661", 10, false, false},
        {L"\uFF11", 10, false, false},
    };
    // The message gives the length in place of the text, since a narrow stream does not print wide
    // characters as text.
    for (const auto& c : cases)
        EXPECT_EQ(isDigitsOfBase(c.text, c.base, c.signAllowed), c.expected)
            << "base " << c.base << " length " << std::wstring(c.text).size();
}

// The number read is extended to 32 bits, not cut to the width: "-128" at width 8 gives
// 0xFFFFFF80.
struct DecTextCase {
    const wchar_t* text;
    bool isSigned;
    int width;
    std::optional<std::uint32_t> read; // nothing when the text is refused
};

// Range decides, not length: sixteen characters of zero-padded 12 still fit 8 bits, while 128 is
// refused as signed and accepted as unsigned. A lone sign, or white space alone, reads as 0 in a
// signed column, but an empty text is refused. Unsigned columns refuse both signs. The twenty
// nines are more than 64 bits hold, so a reader that let its sum wrap could accept them by
// mistake.
TEST(TextFormsTest, DecimalTextIsCheckedAndRead) {
    const DecTextCase cases[] = {
        // signed 8-bit
        {L"-128", true, 8, 0xFFFFFF80u},
        {L"127", true, 8, 127},
        {L"128", true, 8, std::nullopt},
        {L"-129", true, 8, std::nullopt},
        {L"+12", true, 8, 12},
        {L"0000000000000012", true, 8, 12},
        {L"-0000000000000128", true, 8, 0xFFFFFF80u},
        {L"-1", true, 8, 0xFFFFFFFFu},
        {L"-", true, 8, 0},
        {L"+", true, 8, 0},
        {L"- ", true, 8, 0},
        {L"-0", true, 8, 0},
        {L" 12", true, 8, 12},
        {L"12 ", true, 8, 12},
        {L"- 5", true, 8, std::nullopt},
        // White space around the number never counts toward the digit limit.
        {L"  42  ", true, 8, 42},
        {L"  255  ", false, 8, 255},
        {L"-128\r\n", true, 8, 0xFFFFFF80u},
        {L" -5", true, 8, std::nullopt}, // the sign must come first
        {L"  256  ", false, 8, std::nullopt},
        {L"1a", true, 8, std::nullopt},
        {L"", true, 8, std::nullopt},
        {L" ", true, 8, 0},
        {L"1000", true, 8, std::nullopt},
        // unsigned 8-bit
        {L"255", false, 8, 255},
        {L"256", false, 8, std::nullopt},
        {L"-1", false, 8, std::nullopt},
        {L"+1", false, 8, std::nullopt},
        {L"-", false, 8, std::nullopt},
        {L"0", false, 8, 0},
        // 16-bit
        {L"-32768", true, 16, 0xFFFF8000u},
        {L"32767", true, 16, 32767},
        {L"32768", true, 16, std::nullopt},
        {L"65535", false, 16, 65535},
        {L"65536", false, 16, std::nullopt},
        // 32-bit
        {L"4294967295", false, 32, 0xFFFFFFFFu},
        {L"4294967296", false, 32, std::nullopt},
        {L"   4294967295   ", false, 32, 0xFFFFFFFFu},
        {L"  42  ", false, 16, 42},
        {L"99999999999", false, 32, std::nullopt},
        {L"-2147483648", true, 32, 0x80000000u},
        {L"2147483647", true, 32, 0x7FFFFFFFu},
        {L"2147483648", true, 32, std::nullopt},
        {L"-2147483649", true, 32, std::nullopt},
        {L"+99999999999999999999", true, 32, std::nullopt},
        // widths that no column has
        {L"1", false, 0, std::nullopt},
        {L"1", false, 33, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.isSigned ? "signed " : "unsigned ") << c.width
                                        << "-bit, length " << std::wstring(c.text).size());
        // The check and the reader must agree on each row; a text that passes the check but reads
        // as nothing would break a caller that tests first and then reads.
        EXPECT_EQ(isValidDecText(c.text, c.isSigned, c.width), c.read.has_value());
        EXPECT_EQ(readDecText(c.text, c.isSigned, c.width), c.read);
    }
}

// The width is the limit in bits that the value must fit; unlike decimal text, the result is never
// sign-extended.
struct BaseTextCase {
    const wchar_t* text;
    int base;
    int width;
    std::optional<std::uint32_t> read;
};

// The value is limited, not the digit count: "0x0FF" fits 8 bits, "1FF" does not. Octal shows why
// digits alone cannot decide: 377 is 3*64 + 7*8 + 7 = 255 and fits a byte, while 400 is 256 and
// has as many digits. A bare "#" reads as 0. "0x0x1" fails because one prefix is removed and the
// second x is no digit. Signs are refused in these rows, and base 10 is accepted.
TEST(TextFormsTest, BaseTextIsCheckedAndRead) {
    const BaseTextCase cases[] = {
        {L"#FF", 16, 8, 255},
        {L"xff", 16, 8, 255},
        {L"0x0FF", 16, 8, 255},
        {L"1FF", 16, 8, std::nullopt},
        {L"-1", 16, 8, std::nullopt},
        {L"+1", 16, 8, std::nullopt},
        {L"000001FF", 16, 16, 0x1FF},
        {L"x1f", 16, 8, 31},
        {L"#1F", 16, 8, 31},
        {L"0x1F", 16, 8, 31},
        {L"0x 1F ", 16, 16, 31},
        {L"  FF  ", 16, 8, 255},
        {L"0x 1F ", 16, 8, 31},
        {L" 1FF ", 16, 8, std::nullopt},
        {L" 377\n", 8, 8, 255},
        {L"\t11111111 ", 2, 8, 255},
        {L"#", 16, 8, 0},
        {L"", 16, 8, std::nullopt},
        {L"0x0x1", 16, 32, std::nullopt},
        {L"FFFFFFFF", 16, 32, 0xFFFFFFFFu},
        {L"100000000", 16, 32, std::nullopt},
        {L"#FFFFFF", 16, 24, 0xFFFFFF},
        {L"#FFFFFFF", 16, 24, std::nullopt},
        {L"#000000FF", 16, 24, 0xFF},
        {L"377", 8, 8, 255},
        {L"400", 8, 8, std::nullopt},
        {L"O17", 8, 8, 15},
        {L"o0000377", 8, 8, 255},
        {L"177777", 8, 16, 0xFFFF},
        {L"200000", 8, 16, std::nullopt},
        {L"77777777", 8, 24, 0xFFFFFF},
        {L"100000000", 8, 24, std::nullopt},
        {L"37777777777", 8, 32, 0xFFFFFFFFu},
        {L"40000000000", 8, 32, std::nullopt},
        {L"8", 8, 32, std::nullopt},
        {L"100000000", 2, 8, std::nullopt},
        {L"000000001", 2, 8, 1},
        {L"11111111", 2, 8, 255},
        {L"12", 2, 8, std::nullopt},
        {L"255", 10, 8, 255},
        {L"256", 10, 8, std::nullopt},
        {L"1", 1, 8, std::nullopt},
        {L"1", 16, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "base " << c.base << ", " << c.width << "-bit, length "
                                        << std::wstring(c.text).size());
        EXPECT_EQ(isValidBaseText(c.text, c.base, c.width), c.read.has_value());
        EXPECT_EQ(readBaseText(c.text, c.base, c.width), c.read);
    }
}

// Every text a column shows reads back as the column's bits, under every combination of
// the formatting settings.
TEST(TextFormsTest, ShownTextsReadBack) {
    // Holds both sides of each sign boundary, such as 0x7F and 0x80 for a byte, plus mixed
    // patterns that give the columns different bits.
    const std::uint32_t values[] = {0,          1,          0x7F,       0x80,       0xFF,
                                    0x7FFF,     0x8000,     0xFFFF,     0x12345678, 0x7FFFFFFF,
                                    0x80000000, 0xFFFFFFFF, 0xDEADBEEF, 0x00FF8000};
    // The whole value, the low and high half, then the four bytes from the lowest up.
    const int selectors[] = {0, 8, 4, 9, 10, 5, 6};
    // Each of the three low bits of the counter switches one setting, so 0 to 7 covers all
    // combinations; 5 means upper case and plus sign without zero fill.
    for (int flags = 0; flags < 8; ++flags) {
        const Settings s = makeSettings(flags & 1, flags & 2, flags & 4);
        for (const std::uint32_t value : values) {
            for (const int selector : selectors) {
                const int width = selectorWidth(selector);
                const std::uint32_t bits = readSelectedBits(value, selector);
                for (const int base : {2, 8, 16})
                    EXPECT_EQ(readBaseText(formatInBase(value, selector, base, s), base, width),
                              bits)
                        << std::hex << value << " selector " << selector << " base " << base;
                for (const bool isSigned : {false, true}) {
                    // The number is extended before it is formatted, as the formatter knows
                    // nothing of columns. The same signed flag must go to all three calls, or 0x80
                    // shown as -128 would be refused by an unsigned read.
                    const std::wstring text =
                        formatDec(columnDecNumber(value, selector, isSigned), isSigned, s);
                    const auto read = readDecText(text, isSigned, width);
                    // This has to stop the test, because the next check dereferences the optional.
                    ASSERT_TRUE(read.has_value()) << std::hex << value << " selector " << selector;
                    // A signed read gives the extended number, so it cannot be compared with the
                    // bits directly. Byte 0x80 shows as -128 and reads as 0xFFFFFF80; writing that
                    // into the column cuts it back to 0x80.
                    EXPECT_EQ(readSelectedBits(writeSelectedBits(0, selector, *read), selector),
                              bits);
                }
            }
        }
    }
}

} // namespace
} // namespace zarnel
