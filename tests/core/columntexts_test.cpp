// The texts of one column, which the window's fields and the --print table share.
#include "core/columntexts.h"

#include <gtest/gtest.h>

namespace zarnel {
namespace {

// The 0x80000000 rows show that columns count from the low end: in 16-bit halves, column 1 is 0000
// and column 2 is 8000, which reads as -32768 when signed. Colour channels ignore the signed flag,
// so FF stays 255, and they have no hexadecimal, octal or binary texts. A column or kind that does
// not exist gives empty texts.
TEST(ColumnTexts, EachKindsColumnsAsTheFieldsShowThem) {
    const struct {
        const char* name;
        std::uint32_t value;
        PanelKind kind;
        int column;
        bool isSigned;
        // The decimal text, then hexadecimal, octal and binary; with zero fill the octal text has
        // 11, 6 or 3 digits for 32, 16 or 8 bits.
        ColumnTexts expected;
    } cases[] = {
        {"32-bit signed",
         0x80000000,
         PanelKind::Bits32,
         1,
         true,
         {L"-2147483648", {L"80000000", L"20000000000", L"10000000000000000000000000000000"}}},
        {"32-bit unsigned",
         0x80000000,
         PanelKind::Bits32,
         1,
         false,
         {L"2147483648", {L"80000000", L"20000000000", L"10000000000000000000000000000000"}}},
        {"16-bit high half signed",
         0x80000000,
         PanelKind::Bits16,
         2,
         true,
         {L"-32768", {L"8000", L"100000", L"1000000000000000"}}},
        {"16-bit low half",
         0x80000000,
         PanelKind::Bits16,
         1,
         true,
         {L"0", {L"0000", L"000000", L"0000000000000000"}}},
        {"byte 1 signed",
         0x0000FF80,
         PanelKind::Bits8,
         1,
         true,
         {L"-128", {L"80", L"200", L"10000000"}}},
        {"byte 1 unsigned",
         0x0000FF80,
         PanelKind::Bits8,
         1,
         false,
         {L"128", {L"80", L"200", L"10000000"}}},
        {"byte 2", 0x0000FF80, PanelKind::Bits8, 2, false, {L"255", {L"FF", L"377", L"11111111"}}},
        {"blue channel, never signed", 0x80FF0000, PanelKind::Color, 3, true, {L"255", {}}},
        {"alpha channel", 0x80FF0000, PanelKind::Color, 4, false, {L"128", {}}},
        {"a column the kind lacks", 0x12345678, PanelKind::Bits16, 3, false, {}},
        {"no kind", 0x12345678, PanelKind::None, 1, false, {}},
    };
    const Settings settings; // upper-case hexadecimal, zero fill
    for (const auto& c : cases) {
        EXPECT_EQ(columnTexts(c.value, c.kind, c.column, c.isSigned, settings), c.expected)
            << c.name;
    }
}

TEST(ColumnTexts, FollowTheSettings) {
    Settings settings;
    settings.hexUpperCase = false;
    settings.zeroFill = false;
    settings.showSignedPlusSign = true;
    // 0x00AB is 171, below 0x8000, so the signed reading is positive and takes the plus sign. Zero
    // fill would have given 00ab and 000253.
    const ColumnTexts texts = columnTexts(0x00AB, PanelKind::Bits16, 1, true, settings);
    EXPECT_EQ(texts, (ColumnTexts{L"+171", {L"ab", L"253", L"10101011"}}));
}

} // namespace
} // namespace zarnel
