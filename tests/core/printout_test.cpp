/*
 * Checks the printed report of a 32-bit value and the reading of a value given as an argument. One
 * test compares the whole printout, from the column headings to the float lines, character by
 * character under the default settings. The next goes below that text to the rows of cells from
 * printRows, where settings and sign sets are varied. The last runs texts through
 * readValueArgument, which picks decimal or hexadecimal itself.
 */
#include "core/printout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace zarnel {
namespace {

std::wstring sp(std::size_t n) {
    return std::wstring(n, L' ');
}

// In 0x80FF8000 red is the lowest byte, 0x00, then come green 0x80, blue 0xFF and alpha 0x80, so
// the web code is #0080FF and the Windows code, in the opposite order, xFF8000. As a float it has
// sign 1, exponent 1 and fraction 0x7F8000.
TEST(PrintoutTest, TableOfEveryTextUnderTheDefaults) {
    // 0x80FF8000: the 32-bit column and both halves signed, the bytes unsigned. The cells
    // of a column start at the same character: 12, 25, 38 and 51.
    const std::wstring expected =
        sp(12) + L"Decimal" + sp(6) + L"Hexadecimal" + sp(2) + L"Octal" + sp(8) + L"Binary\n" +
        L"\n" + L"bits 0-31" + sp(3) + L"-2130739200" + sp(2) + L"80FF8000" + sp(5) +
        L"20077700000" + sp(2) + L"10000000111111111000000000000000\n" + L"\n" + L"bits 0-15" +
        sp(3) + L"-32768" + sp(7) + L"8000" + sp(9) + L"100000" + sp(7) + L"1000000000000000\n" +
        L"bits 16-31" + sp(2) + L"-32513" + sp(7) + L"80FF" + sp(9) + L"100377" + sp(7) +
        L"1000000011111111\n" + L"\n" + L"bits 0-7" + sp(4) + L"0" + sp(12) + L"00" + sp(11) +
        L"000" + sp(10) + L"00000000\n" + L"bits 8-15" + sp(3) + L"128" + sp(10) + L"80" + sp(11) +
        L"200" + sp(10) + L"10000000\n" + L"bits 16-23" + sp(2) + L"255" + sp(10) + L"FF" + sp(11) +
        L"377" + sp(10) + L"11111111\n" + L"bits 24-31" + sp(2) + L"128" + sp(10) + L"80" + sp(11) +
        L"200" + sp(10) + L"10000000\n" + L"\n" + L"red" + sp(9) + L"0\n" + L"green" + sp(7) +
        L"128\n" + L"blue" + sp(8) + L"255\n" + L"alpha" + sp(7) + L"128\n" + L"web code" + sp(17) +
        L"#0080FF\n" + L"win code" + sp(17) + L"xFF8000\n" +
        // Then the value read as a float, its texts from the decimal column on.
        L"\n" + L"float" + sp(7) + L"-2.3463969e-38\n" + L"hex float" + sp(3) + L"-0x1.ffp-126\n" +
        L"sign" + sp(8) + L"1\n" + L"exponent" + sp(4) + L"1 (2^-126)\n" + L"fraction" + sp(4) +
        L"7F8000  11111111000000000000000\n";
    EXPECT_EQ(formatPrintout(0x80FF8000u, Settings{}), expected);
}

struct RowCase {
    const char* name;
    std::uint32_t value;
    // Applied to a fresh default Settings for each case, so no case sees what another one set.
    std::function<void(Settings&)> set;
    // 0 is the 32-bit row, 1 the halves, 2 the bytes and 3 the colour rows with the two codes at
    // the end.
    std::size_t group;
    std::size_t row;
    // Cells that a case does not list are empty strings and have to be empty in the result too: a
    // colour channel fills only the decimal cell, a colour code only the hexadecimal one.
    std::array<std::wstring, 4> cells;
};

Settings plain() {
    Settings s;
    s.hexUpperCase = false;
    s.zeroFill = false;
    s.showSignedPlusSign = true;
    s.applyWebColorSign = false;
    s.applyWinColorSign = false;
    // Bit n of a sign set makes column n of that width signed, counted from the low end. 0 leaves
    // the 32-bit column unsigned, 1 makes the low half signed, and 5, binary 101, makes bytes 0
    // and 2 signed.
    s.signSet32 = 0;
    s.signSet16 = 1;
    s.signSet8 = 5;
    return s;
}

TEST(PrintoutTest, RowsFollowSettingsAndSignSets) {
    const auto keep = [](Settings&) {};
    const auto toPlain = [](Settings& s) { s = plain(); };
    const RowCase cases[] = {
        {"unsigned 32-bit column, lower case",
         0xFFFFFF38u,
         toPlain,
         0,
         0,
         {L"4294967096", L"ffffff38", L"37777777470", L"11111111111111111111111100111000"}},
        {"signed low half",
         0xFFFFFF38u,
         toPlain,
         1,
         0,
         {L"-200", L"ff38", L"177470", L"1111111100111000"}},
        {"unsigned high half",
         0xFFFFFF38u,
         toPlain,
         1,
         1,
         {L"65535", L"ffff", L"177777", L"1111111111111111"}},
        {"signed byte 0 with a plus sign, no zero fill",
         0xFFFFFF38u,
         toPlain,
         2,
         0,
         {L"+56", L"38", L"70", L"111000"}},
        {"signed byte 2", 0xFFFFFF38u, toPlain, 2, 2, {L"-1", L"ff", L"377", L"11111111"}},
        {"colour decimals stay unsigned", 0xFFFFFF38u, toPlain, 3, 0, {L"56"}},
        {"web code without its sign", 0xFFFFFF38u, toPlain, 3, 4, {L"", L"38ffff"}},
        {"win code without its sign", 0xFFFFFF38u, toPlain, 3, 5, {L"", L"ffff38"}},
        {"zero, signed, without zero fill", 0, toPlain, 1, 0, {L"+0", L"0", L"0", L"0"}},
        {"zero with zero fill", 0, keep, 2, 1, {L"0", L"00", L"000", L"00000000"}},
        {"only the column's bit of a sign set counts",
         0xFFFFFFFFu,
         [](Settings& s) { s.signSet32 = 6; },
         0,
         0,
         {L"4294967295", L"FFFFFFFF", L"37777777777", L"11111111111111111111111111111111"}},
        {"alpha channel", 0x7F000000u, keep, 3, 3, {L"127"}},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        Settings settings;
        c.set(settings);
        const auto groups = printRows(c.value, settings);
        // ASSERT here and on the row, since either index would otherwise run past the end.
        ASSERT_EQ(groups.size(), 4u);
        ASSERT_LT(c.row, groups[c.group].size());
        EXPECT_EQ(groups[c.group][c.row].cells, c.cells);
    }
}

// A sign forces decimal and a prefix (#, x or 0x) hexadecimal; otherwise digits alone are decimal
// and the rest is tried as hexadecimal, so 10 is ten but 1e3 is 0x1E3. Decimal numbers may run
// from -2147483648 to 4294967295, negative ones giving their two's complement bits. Blanks are
// refused, not trimmed.
TEST(PrintoutTest, readValueArgument) {
    const struct {
        const char* text;
        std::optional<std::uint32_t> value;
    } cases[] = {
        {"0x12345678", 0x12345678u},
        {"0X80ff8000", 0x80FF8000u},
        {"#ff", 0xFFu},
        {"xFF", 0xFFu},
        {"ff", 0xFFu},
        {"80FF8000", 0x80FF8000u},
        {"1e3", 0x1E3u},         // not digits only: hexadecimal
        {"000000001FF", 0x1FFu}, // leading zeros do not count
        {"10", 10u},             // digits only: decimal
        {"0010", 10u},
        {"4294967295", 0xFFFFFFFFu},
        {"-1", 0xFFFFFFFFu},
        {"-2147483648", 0x80000000u},
        {"+4294967295", 0xFFFFFFFFu},
        {"-0", 0u},
        {"4294967296", std::nullopt},
        {"-2147483649", std::nullopt},
        {"1FFFFFFFF", std::nullopt}, // nine significant hexadecimal digits
        {"0x100000000", std::nullopt},
        {"zz", std::nullopt},
        {"", std::nullopt},
        {"0x", std::nullopt},
        {"#", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"--1", std::nullopt},
        {"-0x5", std::nullopt},
        {"0x-5", std::nullopt},
        {"0x0x5", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"ff ", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = c.text;
        EXPECT_EQ(readValueArgument(std::wstring(text.begin(), text.end())), c.value);
    }
}

} // namespace
} // namespace zarnel
