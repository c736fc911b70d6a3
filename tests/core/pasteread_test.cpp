/*
 * Checks how pasted text becomes a number or a colour for a given field, and how the copy forms
 * write a value. A paste is read together with the field's base, width and signedness, or its
 * colour code form, and yields both the bits and the text the field then shows, or nothing when
 * refused. The number test feeds that shown text to readDecText or readBaseText, so paste and
 * commit have to agree. The last test joins both directions: copied texts go through the paste
 * readers and must give back the bits they came from.
 */
#include "core/pasteread.h"

#include "core/copyas.h"
#include "core/textforms.h"
#include "core/value.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace zarnel {
namespace {

// For trace messages only: each character outside ASCII becomes one '?', so a no-break space or a
// full-width digit shows up as a mark in the narrow output.
std::string narrow(std::wstring_view text) {
    std::string out;
    for (const wchar_t c : text)
        out += c < 0x80 ? char(c) : '?';
    return out;
}

struct NumberCase {
    const wchar_t* pasted;
    // Also settles texts with two readings: a hexadecimal field takes 0b1010 as the digits B1010
    // first, and as a binary literal only if that number is too wide for the field. For 16 bits,
    // 1010b would be 0x1010B, which needs 17 bits, so it is read as binary 1010 and shows 000A.
    int base;
    // A number has to fit without being cut: 0xFF goes into 8 bits and 0x100 does not. The value
    // counts, not the digits typed, so 0x00000000FF fits as well.
    int width;
    // A plain decimal number must lie in the signed range, so 32768 is refused for 16 bits. Marked
    // notations are taken as the bit pattern of the column, so 0xFFFF is accepted there and shows
    // -1. In an unsigned decimal field a minus is refused, apart from -0.
    bool isSigned;
    // Compared to the character, so zero fill counts: 32, 16 and 8 bits take 8, 4 and 2
    // hexadecimal digits, or 11, 6 and 3 octal ones.
    const wchar_t* shown; // nullptr: refused
};

// Default settings: upper-case hexadecimal, zero fill, no plus sign.
TEST(PasteReadTest, NumbersInEveryNotationIntoEveryFieldKind) {
    // In a decimal field a comma or a space must set off groups of three, so 1,000,000 reads but
    // 1,5 and 12 34 do not. Underscores may stand between any digits, as in 1_0_0, but may not
    // lead, trail, double or touch a prefix or suffix, and one text may not mix two kinds of
    // separator. The marks $, &H, # and a bare x are taken in a hexadecimal field and refused in a
    // decimal one.
    const NumberCase cases[] = {
        // decimal field, unsigned 32 bits
        {L"42", 10, 32, false, L"42"},
        {L"  42  ", 10, 32, false, L"42"},
        {L"42\r\n", 10, 32, false, L"42"},
        {L"\u00A042\u2009", 10, 32, false, L"42"},
        {L"0xFF", 10, 32, false, L"255"},
        {L"0XfF", 10, 32, false, L"255"},
        {L"0b1010", 10, 32, false, L"10"},
        {L"0B1010", 10, 32, false, L"10"},
        {L"0o17", 10, 32, false, L"15"},
        {L"0O17", 10, 32, false, L"15"},
        {L"FFh", 10, 32, false, L"255"},
        {L"0ffH", 10, 32, false, L"255"},
        {L"1010b", 10, 32, false, L"10"},
        {L"17o", 10, 32, false, L"15"},
        {L"$FF", 10, 32, false, nullptr},
        {L"&HFF", 10, 32, false, nullptr},
        {L"#FF", 10, 32, false, nullptr},
        {L"xFF", 10, 32, false, nullptr},
        {L"1'000'000", 10, 32, false, L"1000000"},
        {L"1_0_0", 10, 32, false, L"100"},
        {L"1,000,000", 10, 32, false, L"1000000"},
        {L"1 000 000", 10, 32, false, L"1000000"},
        {L"1\u2009000\u2009000", 10, 32, false, L"1000000"},
        {L"1\u202F000", 10, 32, false, L"1000"},
        {L"4294967295", 10, 32, false, L"4294967295"},
        {L"4,294,967,296", 10, 32, false, nullptr},
        {L"+5", 10, 32, false, L"5"},
        {L"-0", 10, 32, false, L"0"},
        {L"-1", 10, 32, false, nullptr},
        {L"0xFFFF_FFFF", 10, 32, false, L"4294967295"},
        {L"0x1_0000_0000", 10, 32, false, nullptr},
        {L"1e3", 10, 32, false, nullptr},
        {L"1.5", 10, 32, false, nullptr},
        {L"--1", 10, 32, false, nullptr},
        {L"+-1", 10, 32, false, nullptr},
        {L"- 1", 10, 32, false, nullptr},
        {L"-0x1", 10, 32, false, nullptr},
        {L"0x", 10, 32, false, nullptr},
        {L"h", 10, 32, false, nullptr},
        {L"", 10, 32, false, nullptr},
        {L" \r\n", 10, 32, false, nullptr},
        {L"1 2", 10, 32, false, nullptr},       // two numbers
        {L"12 34", 10, 32, false, nullptr},     // two numbers
        {L"1,5", 10, 32, false, nullptr},       // a decimal comma, not a thousands one
        {L"1\n2", 10, 32, false, nullptr},      // two lines
        {L"1\t000", 10, 32, false, nullptr},    // a tab separates numbers, not digits
        {L"1,000_000", 10, 32, false, nullptr}, // mixed separators
        {L"1'000 000", 10, 32, false, nullptr},
        {L"1,0000", 10, 32, false, nullptr},
        {L"1000,000", 10, 32, false, nullptr},
        {L"1__0", 10, 32, false, nullptr},
        {L"_1", 10, 32, false, nullptr},
        {L"1_", 10, 32, false, nullptr},
        {L"0x_FF", 10, 32, false, nullptr},
        {L"FF_h", 10, 32, false, nullptr},
        {L"12abc", 10, 32, false, nullptr},
        {L"\uFF11", 10, 32, false, nullptr},
        // decimal field, signed
        {L"-2147483648", 10, 32, true, L"-2147483648"},
        {L"2147483647", 10, 32, true, L"2147483647"},
        {L"2147483648", 10, 32, true, nullptr},
        {L"-2147483649", 10, 32, true, nullptr},
        {L"0xFFFFFFFF", 10, 32, true, L"-1"},
        {L"0x80000000", 10, 32, true, L"-2147483648"},
        {L"+5", 10, 32, true, L"5"},
        {L"-32768", 10, 16, true, L"-32768"},
        {L"32767", 10, 16, true, L"32767"},
        {L"32768", 10, 16, true, nullptr},
        {L"-32769", 10, 16, true, nullptr},
        {L"0xFFFF", 10, 16, true, L"-1"},
        {L"0x10000", 10, 16, true, nullptr},
        {L"  42  ", 10, 16, true, L"42"},
        {L"-128", 10, 8, true, L"-128"},
        {L"127", 10, 8, true, L"127"},
        {L"128", 10, 8, true, nullptr},
        {L"-129", 10, 8, true, nullptr},
        {L"0x80", 10, 8, true, L"-128"},
        {L"0b1111_1111", 10, 8, true, L"-1"},
        {L"377o", 10, 8, true, L"-1"},
        {L"0x100", 10, 8, true, nullptr},
        // decimal field, unsigned narrower
        {L"65535", 10, 16, false, L"65535"},
        {L"65,536", 10, 16, false, nullptr},
        {L"0x1_0000", 10, 16, false, nullptr},
        {L"255", 10, 8, false, L"255"},
        {L"256", 10, 8, false, nullptr},
        {L"11111111b", 10, 8, false, L"255"},
        {L"  42  ", 10, 8, false, L"42"},
        // hexadecimal field
        {L"DEADBEEF", 16, 32, false, L"DEADBEEF"},
        {L"deadbeef", 16, 32, false, L"DEADBEEF"},
        {L"0xdead_beef", 16, 32, false, L"DEADBEEF"},
        {L"0xDEAD'BEEF", 16, 32, false, L"DEADBEEF"},
        {L"DEAD BEEF", 16, 32, false, L"DEADBEEF"},
        {L"FFFFFFFF", 16, 32, false, L"FFFFFFFF"},
        {L"100000000", 16, 32, false, nullptr},
        {L"0x1_0000_0000", 16, 32, false, nullptr},
        {L"$ff", 16, 32, false, L"000000FF"},
        {L"&hFF", 16, 32, false, L"000000FF"},
        {L"&HFF", 16, 32, false, L"000000FF"},
        {L"#FF", 16, 32, false, L"000000FF"},
        {L"xFF", 16, 32, false, L"000000FF"},
        {L"FFh", 16, 32, false, L"000000FF"},
        {L"0o17", 16, 32, false, L"0000000F"},
        {L"17o", 16, 32, false, L"0000000F"},
        {L"0b1010", 16, 32, false, L"000B1010"}, // hexadecimal digits first
        {L"1010b", 16, 32, false, L"0001010B"},
        {L"0b11111111111111111111111111111111", 16, 32, false, L"FFFFFFFF"}, // too big as hex
        {L"1e3", 16, 32, false, L"000001E3"},
        {L"-1", 16, 32, false, nullptr},
        {L"+1", 16, 32, false, nullptr},
        {L"0x", 16, 32, false, nullptr},
        {L"$", 16, 32, false, nullptr},
        {L"&H", 16, 32, false, nullptr},
        {L"12,34", 16, 32, false, nullptr},
        {L"1.5", 16, 32, false, nullptr},
        {L"0xFG", 16, 32, false, nullptr},
        {L"FFFF", 16, 16, false, L"FFFF"},
        {L"10000", 16, 16, false, nullptr},
        {L"0B10", 16, 16, false, L"0B10"}, // a zero-filled hexadecimal text
        {L"0b1111111111111111", 16, 16, false, L"FFFF"},
        {L"1010b", 16, 16, false, L"000A"}, // too big as hex for 16 bits
        {L"0B", 16, 8, false, L"0B"},
        {L"FF", 16, 8, false, L"FF"},
        {L"  FF  ", 16, 8, false, L"FF"},
        {L"0x00000000FF", 16, 8, false, L"FF"},
        {L"1FF", 16, 8, false, nullptr},
        {L"0x100", 16, 8, false, nullptr},
        // octal field
        {L"37777777777", 8, 32, false, L"37777777777"},
        {L"40000000000", 8, 32, false, nullptr},
        {L"o17", 8, 32, false, L"00000000017"},
        {L"0o17", 8, 32, false, L"00000000017"},
        {L"17o", 8, 32, false, L"00000000017"},
        {L"0x1F", 8, 32, false, L"00000000037"},
        {L"1010b", 8, 32, false, L"00000000012"},
        {L"0_7_7", 8, 32, false, L"00000000077"},
        {L"19", 8, 32, false, nullptr},
        {L"8", 8, 32, false, nullptr},
        {L"-7", 8, 32, false, nullptr},
        {L"377", 8, 8, false, L"377"},
        {L"400", 8, 8, false, nullptr},
        {L"177777", 8, 16, false, L"177777"},
        {L"200000", 8, 16, false, nullptr},
        // binary field
        {L"1010", 2, 8, false, L"00001010"},
        {L"0b1111_0000", 2, 8, false, L"11110000"},
        {L"1111 0000", 2, 8, false, L"11110000"},
        {L"0xFF", 2, 8, false, L"11111111"},
        {L"FFh", 2, 8, false, L"11111111"},
        {L"0x100", 2, 8, false, nullptr},
        {L"100000000", 2, 8, false, nullptr},
        {L"2", 2, 8, false, nullptr},
        {L"0xFFFF", 2, 16, false, L"1111111111111111"},
        {L"0x1_0000", 2, 16, false, nullptr},
        {L"0xFFFF_FFFF", 2, 32, false, L"11111111111111111111111111111111"},
        // fields that do not exist
        {L"1", 3, 32, false, nullptr},
        {L"1", 10, 24, false, nullptr},
    };
    const Settings settings;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << narrow(c.pasted) << "' into base " << c.base
                                        << ", " << c.width << (c.isSigned ? " signed" : ""));
        const auto pasted = readPastedNumber(c.pasted, {c.base, c.width, c.isSigned}, settings);
        // For a row with nullptr the paste has to be refused. ASSERT ends the whole test at the
        // first mismatch, so the checks further down run only where a value is both expected and
        // present.
        ASSERT_EQ(pasted.has_value(), c.shown != nullptr);
        if (!pasted)
            continue;
        EXPECT_EQ(pasted->text, c.shown);
        // Return then commits the shown text as the column's bits.
        const auto committed = c.base == 10 ? readDecText(pasted->text, c.isSigned, c.width)
                                            : readBaseText(pasted->text, c.base, c.width);
        ASSERT_TRUE(committed.has_value());
        // Shifting a 32-bit value by 32 is undefined, hence the separate case; a width of 8 gives
        // (1 << 8) - 1 = 0xFF.
        const std::uint32_t mask = c.width == 32 ? ~0u : (1u << c.width) - 1;
        // Only the committed side is masked: it may have bits set above the width, while
        // `pasted->bits` has to be confined to the column already. For -128 in 8 bits both sides
        // are 0x80.
        EXPECT_EQ(*committed & mask, pasted->bits);
    }
}

// The paste is rewritten in the field's own style instead of being kept as typed: with zero fill
// off, 0xAB shows as ab in a 16-bit field rather than 00ab. The plus sign appears in signed fields
// only.
TEST(PasteReadTest, ShownTextFollowsTheSettings) {
    Settings s;
    s.hexUpperCase = false;
    s.zeroFill = false;
    s.showSignedPlusSign = true;
    EXPECT_EQ(readPastedNumber(L"0xAB", {16, 16, false}, s)->text, L"ab");
    EXPECT_EQ(readPastedNumber(L"0xAB", {2, 16, false}, s)->text, L"10101011");
    EXPECT_EQ(readPastedNumber(L"5", {10, 8, true}, s)->text, L"+5");
    EXPECT_EQ(readPastedNumber(L"5", {10, 8, false}, s)->text, L"5");
}

struct ColourCase {
    const wchar_t* pasted;
    // Decides how bare digits are read and how the result is shown. FF8000 is RRGGBB in the web
    // field, giving red 0xFF, and BBGGRR in the Windows field, giving blue 0xFF. A text that
    // starts with #, x or 0x has its own order in both.
    ColorCodeForm form;
    std::optional<std::uint32_t> rgb; // 0x00BBGGRR; nothing: refused
    // Nothing when the text has no alpha at all, which differs from an alpha of 0: 0xFF8000 gives
    // none, 0X00ff8000 gives 0.
    std::optional<std::uint32_t> alpha;
    const wchar_t* shown;
};

// The order of the bytes depends on the mark: # means RRGGBB with an optional alpha at the end, x
// means BBGGRR, and 0x means RRGGBB with an optional alpha in front. So #FF800080 and 0x80FF8000
// are the same colour with the same alpha. A three- or four-digit # code doubles each digit, which
// turns #F808 into FF, 88, 00 and alpha 88.
TEST(PasteReadTest, ColoursInEveryFormIntoBothCodeFields) {
    constexpr auto Web = ColorCodeForm::Web;
    constexpr auto Win = ColorCodeForm::Win;
    constexpr auto none = std::nullopt;
    // Inside rgb() and rgba() the parts are separated either by commas or by spaces with a slash
    // before the alpha, not by a mix. Channels round to whole numbers: 50% is 127.5 and becomes
    // 128, 1.5 becomes 2. An alpha up to 1 is a share of 255, so 0.5 gives 128 and 1 gives 255,
    // while 128 is taken as the byte itself. Values beyond 255 or 100% are refused, not clamped.
    const ColourCase cases[] = {
        {L"#FF8000", Web, 0x0080FF, none, L"#FF8000"},
        {L"#ff8000", Win, 0x0080FF, none, L"x0080FF"},
        {L"  #FF8000\r\n", Web, 0x0080FF, none, L"#FF8000"},
        {L"#f80", Web, 0x0088FF, none, L"#FF8800"},
        {L"#F808", Web, 0x0088FF, 0x88, L"#FF8800"},
        {L"#FF800080", Web, 0x0080FF, 0x80, L"#FF8000"},
        {L"#FF800080", Win, 0x0080FF, 0x80, L"x0080FF"},
        {L"FF8000", Web, 0x0080FF, none, L"#FF8000"},  // the web field's own form
        {L"FF8000", Win, 0xFF8000, none, L"xFF8000"},  // the Windows field's own form
        {L"xFF8000", Web, 0xFF8000, none, L"#0080FF"}, // the other field's form
        {L"XFF", Win, 0x0000FF, none, L"x0000FF"},
        {L"FF", Win, 0x0000FF, none, L"x0000FF"},
        {L"x000000FF", Win, 0x0000FF, none, L"x0000FF"},
        {L"0xFF8000", Web, 0x0080FF, none, L"#FF8000"},
        {L"0x80FF8000", Win, 0x0080FF, 0x80, L"x0080FF"},
        {L"0X00ff8000", Web, 0x0080FF, 0x00, L"#FF8000"},
        {L"rgb(255, 128, 0)", Web, 0x0080FF, none, L"#FF8000"},
        {L"RGB(255,128,0)", Win, 0x0080FF, none, L"x0080FF"},
        {L"rgb(255 128 0)", Web, 0x0080FF, none, L"#FF8000"},
        {L"rgb( 255 , 128 , 0 )", Web, 0x0080FF, none, L"#FF8000"},
        {L"rgb(100%, 50%, 0%)", Web, 0x0080FF, none, L"#FF8000"},
        {L"rgb(1.5, 0, 0)", Web, 0x000002, none, L"#020000"},
        {L"rgba(255, 128, 0, 0.5)", Web, 0x0080FF, 128, L"#FF8000"},
        {L"rgba(255, 128, 0, 1)", Web, 0x0080FF, 255, L"#FF8000"},
        {L"rgba(255, 128, 0, 0)", Web, 0x0080FF, 0, L"#FF8000"},
        {L"rgba(255, 128, 0, .25)", Web, 0x0080FF, 64, L"#FF8000"},
        {L"rgba(255, 128, 0, 128)", Web, 0x0080FF, 128, L"#FF8000"},
        {L"rgba(255, 128, 0, 255)", Web, 0x0080FF, 255, L"#FF8000"},
        {L"rgba(255, 128, 0, 50%)", Web, 0x0080FF, 128, L"#FF8000"},
        {L"rgb(255 128 0 / 0.25)", Web, 0x0080FF, 64, L"#FF8000"},
        {L"rgb(255, 128, 0, 0.5)", Web, 0x0080FF, 128, L"#FF8000"},
        {L"rgba(255, 128, 0)", Web, 0x0080FF, none, L"#FF8000"},
        // refused
        {L"rgba(255, 128, 0, 256)", Web, none, none, nullptr},
        {L"rgba(255, 128, 0, 101%)", Web, none, none, nullptr},
        {L"rgb(256, 0, 0)", Web, none, none, nullptr},
        {L"rgb(-1, 0, 0)", Web, none, none, nullptr},
        {L"rgb(1, 2)", Web, none, none, nullptr},
        {L"rgb(1, 2, 3, 4, 5)", Web, none, none, nullptr},
        {L"rgb(1, 2, 3", Web, none, none, nullptr},
        {L"rgb 1, 2, 3)", Web, none, none, nullptr},
        {L"rgba(1, 2, 3, )", Web, none, none, nullptr},
        {L"rgb(1 2 3 / 0.5 / 1)", Web, none, none, nullptr},
        {L"rgb(1, 2 3)", Web, none, none, nullptr},
        {L"rgb(1, 2, 3 / 0.5)", Web, none, none, nullptr},
        {L"rgb(a, b, c)", Web, none, none, nullptr},
        {L"rgbx(1, 2, 3)", Web, none, none, nullptr},
        {L"#", Web, none, none, nullptr},
        {L"x", Win, none, none, nullptr},
        {L"#FFFFF", Web, none, none, nullptr},
        {L"#FFFFFFF", Web, none, none, nullptr},
        {L"#GGGGGG", Web, none, none, nullptr},
        {L"FF", Web, none, none, nullptr},
        {L"x1000000", Win, none, none, nullptr},
        {L"x FF", Win, none, none, nullptr},
        {L"0xFFF", Web, none, none, nullptr},
        {L"#FF8000 #000000", Web, none, none, nullptr},
        {L"red", Web, none, none, nullptr},
        {L"", Win, none, none, nullptr},
    };
    const Settings settings;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << narrow(c.pasted) << "' into the "
                                        << (c.form == Web ? "web" : "Windows") << " field");
        const auto pasted = readPastedColour(c.pasted, c.form, settings);
        ASSERT_EQ(pasted.has_value(), c.rgb.has_value());
        if (!pasted)
            continue;
        EXPECT_EQ(pasted->rgb, *c.rgb);
        // Two optionals are compared, so an alpha of 0 in place of none is a failure.
        EXPECT_EQ(pasted->alpha, c.alpha);
        EXPECT_EQ(pasted->text, c.shown);
    }
}

// A copied literal is as wide as its column: the digits are padded to 8, 4 or 2 in hexadecimal and
// to the full width in binary. Groups are four digits long, so a 16-bit column has a single group
// and no underscore.
TEST(PasteReadTest, CopyForms) {
    Settings upper;
    Settings lower;
    lower.hexUpperCase = false;
    EXPECT_EQ(copyColumnAs(0xDEADBEEFu, kSelectorWhole, ColumnCopyForm::CLiteral, upper),
              L"0xDEADBEEF");
    EXPECT_EQ(copyColumnAs(0xDEADBEEFu, kSelectorWhole, ColumnCopyForm::CLiteralGrouped, lower),
              L"0xdead_beef");
    EXPECT_EQ(copyColumnAs(0x0000000Au, kSelectorWhole, ColumnCopyForm::CLiteralGrouped, upper),
              L"0x0000_000A");
    EXPECT_EQ(copyColumnAs(0xDEADBEEFu, kSelectorHigh16, ColumnCopyForm::CLiteralGrouped, upper),
              L"0xDEAD");
    EXPECT_EQ(copyColumnAs(0xDEADBEEFu, kSelectorByte1, ColumnCopyForm::CLiteral, upper), L"0xBE");
    EXPECT_EQ(copyColumnAs(0x00000500u, kSelectorByte1, ColumnCopyForm::BinaryLiteral, upper),
              L"0b00000101");
    // Bit 31 is set, so the signed reading is 3735928559 - 4294967296.
    EXPECT_EQ(copyColumnAs(0xDEADBEEFu, kSelectorWhole, ColumnCopyForm::SignedDecimal, upper),
              L"-559038737");
    EXPECT_EQ(copyColumnAs(0xDEADBEEFu, kSelectorWhole, ColumnCopyForm::UnsignedDecimal, upper),
              L"3735928559");
    EXPECT_EQ(copyColumnAs(0x00008000u, kSelectorLow16, ColumnCopyForm::SignedDecimal, upper),
              L"-32768");
    Settings plus;
    plus.showSignedPlusSign = true;
    // The plus sign of the settings does not get into copied text.
    EXPECT_EQ(copyColumnAs(5, kSelectorByte0, ColumnCopyForm::SignedDecimal, plus), L"5");

    // 0xAABBGGRR: red 0xFF, green 0x80, blue 0x00, alpha 0x7F
    const std::uint32_t colour = 0x7F0080FFu;
    EXPECT_EQ(copyColourAs(colour, ColourCopyForm::WebRgb, upper), L"#FF8000");
    EXPECT_EQ(copyColourAs(colour, ColourCopyForm::WebRgba, lower), L"#ff80007f");
    EXPECT_EQ(copyColourAs(colour, ColourCopyForm::CssRgb, upper), L"rgb(255, 128, 0)");
    // The alpha has the decimals it needs to read back: 0.498 * 255 = 126.99 gives 127, while 0.49
    // would give 125 and 0.5 would give 128. For 0x80 in the next check 0.5 is therefore enough.
    EXPECT_EQ(copyColourAs(colour, ColourCopyForm::CssRgba, upper), L"rgba(255, 128, 0, 0.498)");
    EXPECT_EQ(copyColourAs(0x800080FFu, ColourCopyForm::CssRgba, upper), L"rgba(255, 128, 0, 0.5)");
    EXPECT_EQ(copyColourAs(0xFF000000u, ColourCopyForm::CssRgba, upper), L"rgba(0, 0, 0, 1)");
    EXPECT_EQ(copyColourAs(0x00FFFFFFu, ColourCopyForm::CssRgba, upper), L"rgba(255, 255, 255, 0)");
    EXPECT_EQ(copyColourAs(colour, ColourCopyForm::Argb, upper), L"0x7FFF8000");
}

// Whatever "Copy as" writes, a paste into the matching fields reads back.
TEST(PasteReadTest, CopiedTextsPasteBack) {
    const Settings settings;
    const int selectors[] = {kSelectorWhole, kSelectorLow16, kSelectorHigh16, kSelectorByte0,
                             kSelectorByte3};
    for (const std::uint32_t value : {0u, 1u, 0x7Fu, 0x80u, 0xFFu, 0x8000u, 0x7FFFFFFFu,
                                      0x80000000u, 0xDEADBEEFu, 0xFFFFFFFFu}) {
        for (const int selector : selectors) {
            const int width = selectorWidth(selector);
            const std::uint32_t bits = readSelectedBits(value, selector);
            for (const auto form : {ColumnCopyForm::CLiteral, ColumnCopyForm::CLiteralGrouped,
                                    ColumnCopyForm::BinaryLiteral, ColumnCopyForm::SignedDecimal,
                                    ColumnCopyForm::UnsignedDecimal}) {
                const std::wstring copied = copyColumnAs(value, selector, form, settings);
                SCOPED_TRACE(narrow(copied));
                const bool decimal = form == ColumnCopyForm::SignedDecimal ||
                                     form == ColumnCopyForm::UnsignedDecimal;
                // The decimal field has to match the copied sign: 4294967295 is refused by a
                // signed 32-bit field and -1 by an unsigned one. Prefixed literals go into the
                // signed field too, where the pattern 0xFFFFFFFF is accepted and shows -1.
                const NumberFieldSpec fields[] = {
                    {10, width, form != ColumnCopyForm::UnsignedDecimal},
                    {16, width, false},
                    {8, width, false},
                    {2, width, false},
                };
                for (const auto& field : fields) {
                    // A decimal number has no notation that marks it outside decimal fields.
                    if (decimal && field.base != 10)
                        continue;
                    // A binary literal gets into the hexadecimal field thanks to its padding. For
                    // an 8-bit 1 the text 0b00000001 read as hexadecimal would be 0xB00000001, too
                    // wide, so the binary reading is taken; a short 0b1 could have passed for 0xB1
                    // there.
                    const auto pasted = readPastedNumber(copied, field, settings);
                    ASSERT_TRUE(pasted.has_value()) << "base " << field.base;
                    EXPECT_EQ(pasted->bits, bits) << "base " << field.base;
                }
            }
        }
    }
    // Only the low 24 bits of these colours count, since the loop puts each of the 256 alphas into
    // the top byte.
    for (const std::uint32_t colour : {0u, 0xFFFFFFFFu, 0x7F0080FFu, 0x01020304u, 0x80FEDCBAu}) {
        for (int alpha = 0; alpha < 256; ++alpha) {
            const std::uint32_t value = (colour & 0xFFFFFFu) | std::uint32_t(alpha) << 24;
            for (const auto form :
                 {ColourCopyForm::WebRgb, ColourCopyForm::WebRgba, ColourCopyForm::CssRgb,
                  ColourCopyForm::CssRgba, ColourCopyForm::Argb}) {
                const std::wstring copied = copyColourAs(value, form, settings);
                // The copied forms all carry a mark, #, rgb or 0x, so the result must not depend
                // on which field receives them.
                for (const ColorCodeForm field : kColorCodeForms) {
                    const auto pasted = readPastedColour(copied, field, settings);
                    ASSERT_TRUE(pasted.has_value()) << narrow(copied);
                    EXPECT_EQ(pasted->rgb, value & 0xFFFFFFu) << narrow(copied);
                    const bool withAlpha =
                        form != ColourCopyForm::WebRgb && form != ColourCopyForm::CssRgb;
                    // For CssRgba this shows that the written decimals tell all 256 alphas apart;
                    // neighbours lie 1/255, about 0.0039, from each other.
                    EXPECT_EQ(pasted->alpha,
                              withAlpha ? std::optional<std::uint32_t>(alpha) : std::nullopt)
                        << narrow(copied);
                }
            }
        }
    }
}

} // namespace
} // namespace zarnel
