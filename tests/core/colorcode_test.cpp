/*
 * Checks how a 32-bit colour value becomes the text of a Web or Win field and how typed text
 * becomes a value again. The first test formats fixed values under changing settings, and the
 * second feeds setHexRGBA a table of accepted and refused texts. The last chains both directions,
 * so a digit order changed on one side alone makes it fail.
 */
#include "core/colorcode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace zarnel {
namespace {

TEST(ColorCodeTest, FormsOfAColour) {
    Settings s; // upper case, both prefixes on
    // Red is the lowest byte: 0x00FF8000 has red 00, green 80 and blue FF. Web writes red first,
    // 0080FF, while Win writes the number as it stands, FF8000.
    EXPECT_EQ(formatColorCode(0x00FF8000u, ColorCodeForm::Web, s), L"#0080FF");
    EXPECT_EQ(formatColorCode(0x00FF8000u, ColorCodeForm::Win, s), L"xFF8000");
    // Alpha never appears.
    EXPECT_EQ(formatColorCode(0xAB123456u, ColorCodeForm::Web, s), L"#563412");
    EXPECT_EQ(formatColorCode(0xAB123456u, ColorCodeForm::Win, s), L"x123456");
    // An unknown form gives an empty text, without even a prefix.
    EXPECT_EQ(formatColorCode(0, static_cast<ColorCodeForm>(3), s), L"");

    s.hexUpperCase = false;
    EXPECT_EQ(formatColorCode(0x00FF8000u, ColorCodeForm::Web, s), L"#0080ff");
    EXPECT_EQ(formatColorCode(0x00FF8000u, ColorCodeForm::Win, s), L"xff8000");

    s.hexUpperCase = true;
    s.applyWebColorSign = false;
    EXPECT_EQ(formatColorCode(0x00FF8000u, ColorCodeForm::Web, s), L"0080FF");
    EXPECT_EQ(formatColorCode(0x00FF8000u, ColorCodeForm::Win, s), L"xFF8000");
    s.applyWinColorSign = false;
    EXPECT_EQ(formatColorCode(0x00FF8000u, ColorCodeForm::Win, s), L"FF8000");

    // Always six digits, whatever zeroFill says.
    s = Settings{};
    s.zeroFill = false;
    EXPECT_EQ(formatColorCode(1, ColorCodeForm::Web, s), L"#010000");
    EXPECT_EQ(formatColorCode(1, ColorCodeForm::Win, s), L"x000001");

    // The prefix passed in wins over the settings: no # appears although applyWebColorSign is on
    // again, and 0x keeps its lower-case x beside upper-case digits.
    EXPECT_EQ(formatWebColor(0x00FF8000u, L"", s), L"0080FF");
    EXPECT_EQ(formatWinColor(0x00FF8000u, L"0x", s), L"0xFF8000");
}

struct ReadCase {
    const char* name;
    const wchar_t* text;
    ColorCodeForm form;
    // Laid out as in the value, blue-green-red from the top, without alpha.
    std::optional<std::uint32_t> rgb; // nothing when refused
};

TEST(ColorCodeTest, SetHexRGBAReadsRedGreenBlueAndKeepsAlpha) {
    constexpr ColorCodeForm kWeb = ColorCodeForm::Web;
    constexpr ColorCodeForm kWin = ColorCodeForm::Win;
    // Short Web codes are filled with zeros on the right: #1234 counts as 123400, so red is 12,
    // green 34 and the value 0x003412. Short Win codes are filled on the left. Beyond six digits
    // only leading zeros may be dropped, so #0123456 passes and #FFFFFFF does not.
    const ReadCase cases[] = {
        {"web full", L"#FFFFFF", kWeb, 0xFFFFFF},
        {"web order", L"#112233", kWeb, 0x332211},
        {"windows order", L"x112233", kWin, 0x112233},
        {"short web reads from the left", L"#F", kWeb, 0x0000F0},
        {"short windows reads from the right", L"xF", kWin, 0x00000F},
        {"no prefix windows", L"0000FF", kWin, 0x0000FF},
        {"no prefix web", L"0000FF", kWeb, 0xFF0000},
        {"prefix alone", L"#", kWeb, 0},
        {"0x in the web field", L"0x0080ff", kWeb, 0xFF8000},
        {"# in the windows field", L"#FF8000", kWin, 0xFF8000},
        {"X in either case", L"Xabcdef", kWin, 0xABCDEF},
        {"four web digits", L"#1234", kWeb, 0x003412},
        {"four windows digits", L"x1234", kWin, 0x001234},
        {"web extra leading zeros", L"#000000FF", kWeb, 0xFF0000},
        {"web one extra zero", L"#0123456", kWeb, 0x563412},
        {"windows extra leading zeros", L"x000000FF", kWin, 0x0000FF},
        {"white space around the digits", L"# 12 ", kWeb, 0x000012},
        {"white space in a short windows code", L"x12\t", kWin, 0x000012},
        {"seven digits", L"#FFFFFFF", kWeb, std::nullopt},
        {"not a digit", L"12G", kWeb, std::nullopt},
        {"empty", L"", kWeb, std::nullopt},
        {"empty windows", L"", kWin, std::nullopt},
        {"sign", L"-1", kWin, std::nullopt},
        {"two prefixes", L"##1", kWeb, std::nullopt},
        {"space inside", L"#12 34", kWeb, std::nullopt},
        {"prefix after space", L" #12", kWeb, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Alpha and colour both start non-zero, so a lost alpha or a write on refusal shows up.
        std::uint32_t value = 0x80123456u;
        const bool ok = setHexRGBA(value, c.text, c.form);
        EXPECT_EQ(ok, c.rgb.has_value());
        EXPECT_EQ(value, c.rgb ? 0x80000000u | *c.rgb : 0x80123456u);
    }
}

// Whatever a colour field shows reads back as the same red, green and blue.
TEST(ColorCodeTest, ShownCodesReadBack) {
    // The four low bits of flags are the four settings, giving all 16 combinations; 5, for
    // example, is upper case with the Web prefix only.
    for (int flags = 0; flags < 16; ++flags) {
        Settings s;
        s.hexUpperCase = flags & 1;
        s.zeroFill = flags & 2;
        s.applyWebColorSign = flags & 4;
        s.applyWinColorSign = flags & 8;
        for (const std::uint32_t value :
             {0u, 1u, 0x00FF8000u, 0x80FFFFFFu, 0x12345678u, 0xFF0000FFu, 0x00010203u}) {
            for (const ColorCodeForm form : kColorCodeForms) {
                // Only alpha is preset, because the text does not carry it; the colour bits must
                // come from the parsed code.
                std::uint32_t read = value & 0xFF000000u;
                ASSERT_TRUE(setHexRGBA(read, formatColorCode(value, form, s), form));
                EXPECT_EQ(read, value)
                    << std::hex << value << (form == ColorCodeForm::Web ? " web" : " win");
            }
        }
    }
}

} // namespace
} // namespace zarnel
