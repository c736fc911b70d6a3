/*
 * Checks the text forms of a 32-bit float pattern in both directions: formatting whole values and
 * their sign, exponent and fraction, and reading typed text back into bits. Patterns are compared
 * as integers, so negative zero, NaN payloads and the last bit of a rounding all count. Fixed
 * tables pin the exact texts and the refusals, while a sweep over the exponents and a seeded
 * random sample check that formatting followed by reading restores the pattern. Refused text comes
 * back as std::nullopt.
 */
#include "core/floatbits.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <optional>
#include <random>
#include <string>

namespace zarnel {
namespace {

// One pattern with the texts expected for it. The sign text and the binary fraction have no field
// because the loop derives both from `bits`.
struct ShowCase {
    const char* name;
    std::uint32_t bits;
    const wchar_t* decimal;
    // formatFloatHex takes no Settings, so its digits are lower case throughout. A subnormal keeps
    // the exponent -126 and a leading 0, as in 0x0.000002p-126 for the pattern 1.
    const wchar_t* hex;
    const wchar_t* exponent;
    // Power of two of a normal value, the stored exponent less 127: 123 gives 2^-4. Zero,
    // subnormals, infinities and NaNs show the name of their class instead.
    const wchar_t* scale;
    const wchar_t* fractionHex;
};

TEST(FloatBitsTest, TextsOfNotableValues) {
    const ShowCase cases[] = {
        {"zero", 0x00000000u, L"0", L"0x0p+0", L"0", L"zero", L"000000"},
        {"negative zero", 0x80000000u, L"-0", L"-0x0p+0", L"0", L"zero", L"000000"},
        {"smallest subnormal", 0x00000001u, L"1e-45", L"0x0.000002p-126", L"0", L"subnormal",
         L"000001"},
        {"largest subnormal", 0x007FFFFFu, L"1.1754942e-38", L"0x0.fffffep-126", L"0", L"subnormal",
         L"7FFFFF"},
        {"smallest normal", 0x00800000u, L"1.1754944e-38", L"0x1p-126", L"1", L"2^-126", L"000000"},
        {"one", 0x3F800000u, L"1", L"0x1p+0", L"127", L"2^0", L"000000"},
        {"minus two", 0xC0000000u, L"-2", L"-0x1p+1", L"128", L"2^1", L"000000"},
        {"0.1", 0x3DCCCCCDu, L"0.1", L"0x1.99999ap-4", L"123", L"2^-4", L"4CCCCD"},
        {"ten million", 0x4B189680u, L"1e+07", L"0x1.312dp+23", L"150", L"2^23", L"189680"},
        {"largest finite", 0x7F7FFFFFu, L"3.4028235e+38", L"0x1.fffffep+127", L"254", L"2^127",
         L"7FFFFF"},
        {"infinity", 0x7F800000u, L"inf", L"inf", L"255", L"infinity", L"000000"},
        {"minus infinity", 0xFF800000u, L"-inf", L"-inf", L"255", L"infinity", L"000000"},
        {"default quiet NaN", 0x7FC00000u, L"nan", L"nan", L"255", L"quiet NaN", L"400000"},
        {"negative quiet NaN with payload", 0xFFC00123u, L"-nan", L"-nan", L"255", L"quiet NaN",
         L"400123"},
        {"signalling NaN, lowest payload", 0x7F800001u, L"nan", L"nan", L"255", L"signalling NaN",
         L"000001"},
        {"signalling NaN, highest payload", 0xFFBFFFFFu, L"-nan", L"-nan", L"255",
         L"signalling NaN", L"3FFFFF"},
    };
    const Settings upper;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(formatFloatDecimal(c.bits), c.decimal);
        EXPECT_EQ(formatFloatHex(c.bits), c.hex);
        EXPECT_EQ(formatFloatSign(c.bits), (c.bits >> 31) ? L"1" : L"0");
        EXPECT_EQ(formatFloatExponent(c.bits), c.exponent);
        EXPECT_EQ(formatFloatScale(c.bits), c.scale);
        EXPECT_EQ(formatFloatFractionHex(c.bits, upper), c.fractionHex);
        const std::wstring bin = formatFloatFractionBin(c.bits);
        // Checked apart from the number, because wcstoul gives the same result with or without
        // leading zeros.
        ASSERT_EQ(bin.size(), 23u);
        EXPECT_EQ(std::wcstoul(bin.c_str(), nullptr, 2), c.bits & kFloatFractionMask);
        // Every finite text reads back to the very same bits; a NaN text to the default
        // quiet NaN of the same sign.
        const std::uint32_t expected = floatParts(c.bits).kind == FloatClass::QuietNaN ||
                                               floatParts(c.bits).kind == FloatClass::SignallingNaN
                                           ? (c.bits & kFloatSignBit) | kDefaultQuietNaN
                                           : c.bits;
        // 0xFFC00123 shows as -nan, which has no room for the payload, so only the sign comes back
        // and 0x123 is lost.
        EXPECT_EQ(readFloatText(c.decimal), expected);
        EXPECT_EQ(readFloatText(c.hex), expected);
    }
    Settings lower;
    lower.hexUpperCase = false;
    EXPECT_EQ(formatFloatFractionHex(0x3DCCCCCDu, lower), L"4ccccd");
}

// Goes through 256 exponents, two signs and five fractions, 2560 patterns in all, so that
// subnormals, normals and infinities are met at their limits. 0x400000 is the top fraction bit,
// the one that tells a quiet NaN from a signalling one.
TEST(FloatBitsTest, EveryExponentAtItsEdges) {
    for (std::uint32_t exponent = 0; exponent < 256; ++exponent) {
        for (const std::uint32_t sign : {0u, kFloatSignBit}) {
            for (const std::uint32_t fraction : {0u, 1u, 0x400000u, 0x7FFFFEu, 0x7FFFFFu}) {
                const std::uint32_t bits = sign | exponent << 23 | fraction;
                SCOPED_TRACE(testing::Message() << std::hex << bits);
                const FloatParts parts = floatParts(bits);
                EXPECT_EQ(parts.exponent, int(exponent));
                EXPECT_EQ(parts.fraction, fraction);
                EXPECT_EQ(parts.negative, sign != 0);
                // The order of the tests matters: 255 is reached only after 0 and the normal range
                // are ruled out, and a zero fraction is infinity before the quiet bit is looked
                // at. Exponent 255 with fraction 1 is a signalling NaN, with 0x400000 a quiet one.
                const FloatClass expected =
                    exponent == 0    ? (fraction == 0 ? FloatClass::Zero : FloatClass::Subnormal)
                    : exponent < 255 ? FloatClass::Normal
                    : fraction == 0  ? FloatClass::Infinity
                    : fraction & 0x400000u ? FloatClass::QuietNaN
                                           : FloatClass::SignallingNaN;
                EXPECT_EQ(parts.kind, expected);
                // NaN texts carry no payload, so these patterns cannot come back whole. The
                // infinities, with fraction 0, go on to the round trip.
                if (exponent == 255 && fraction != 0)
                    continue;
                EXPECT_EQ(readFloatText(formatFloatDecimal(bits)), bits);
                EXPECT_EQ(readFloatText(formatFloatHex(bits)), bits);
            }
        }
    }
}

// Typed text may have blanks around it, a plus sign, either letter case or no digits on one side
// of the point. A `p` exponent makes the digits hexadecimal even without 0x, so 1P3 is 1 * 2^3 =
// 8, or 0x41000000. Too small a number becomes a zero that keeps its sign, while one that rounds
// past the largest finite value is refused; infinity comes only from its name.
TEST(FloatBitsTest, ReadsTypedFloats) {
    const std::pair<const wchar_t*, std::optional<std::uint32_t>> cases[] = {
        {L"1", 0x3F800000u},
        {L"+1", 0x3F800000u},
        {L"-1", 0xBF800000u},
        {L".5", 0x3F000000u},
        {L"5.", 0x40A00000u},
        {L"  0.1\t", 0x3DCCCCCDu},
        {L"1e-3", 0x3A83126Fu},
        {L"1E+3", 0x447A0000u},
        {L"1e5", 0x47C35000u},
        {L"0x1p3", 0x41000000u},
        {L"0X1.8P1", 0x40400000u},
        {L"0x10", 0x41800000u},
        {L"-0x1.8", 0xBFC00000u},
        {L"1.99999ap-4", 0x3DCCCCCDu},
        {L"1P3", 0x41000000u},
        {L"INF", 0x7F800000u},
        {L"-Infinity", 0xFF800000u},
        {L"+inf", 0x7F800000u},
        {L"NaN", kDefaultQuietNaN},
        {L"-nan", kDefaultQuietNaN | kFloatSignBit},
        // Rounding: ties to even, subnormals, the edge of the finite range.
        {L"16777217", 0x4B800000u}, // 2^24 + 1, a tie: to the even 2^24
        {L"16777219", 0x4B800002u}, // 2^24 + 3, a tie: to the even 2^24 + 4
        {L"0x1.000001p0", 0x3F800000u},
        {L"0x1.000003p0", 0x3F800002u},
        {L"1.4e-45", 0x00000001u},
        {L"7.1e-46", 0x00000001u},
        {L"0x1p-150", 0u}, // half the smallest subnormal: ties to zero
        {L"0x1.8p-150", 0x00000001u},
        {L"1e-50", 0u},
        {L"-1e-50", kFloatSignBit},
        {L"0.0000000000000000000000000000000000000000000000000001", 0u},
        {L"1e-99999999999999999999", 0u},
        {L"3.4028235e38", 0x7F7FFFFFu},
        {L"340282356779733661637539395458142568447", 0x7F7FFFFFu},
        // Errors: too large, not a number.
        {L"340282356779733661637539395458142568448", std::nullopt}, // the tie rounds to inf
        {L"3.5e38", std::nullopt},
        {L"-1e39", std::nullopt},
        {L"0x1p128", std::nullopt},
        {L"0x1.ffffffp127", std::nullopt},
        {L"1e99999999999999999999", std::nullopt},
        {L"1000000000000000000000000000000000000000000000000", std::nullopt},
        {L"", std::nullopt},
        {L"  ", std::nullopt},
        {L"-", std::nullopt},
        {L".", std::nullopt},
        {L"e5", std::nullopt},
        {L"1e", std::nullopt},
        {L"--1", std::nullopt},
        {L"+-1", std::nullopt},
        {L"1 0", std::nullopt},
        {L"1,5", std::nullopt},
        {L"0x", std::nullopt},
        {L"0x-1", std::nullopt},
        {L"0xinf", std::nullopt},
        {L"abc", std::nullopt},
        {L"ff", std::nullopt},
        {L"nan(123)", std::nullopt},
        {L"nanx", std::nullopt},
        {L"in", std::nullopt},
        {L"1f", std::nullopt},
        {L"\uFF11", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(testing::Message() << "length " << std::wstring(text).size() << " '"
                                        << std::string(text, text + std::wcslen(text)) << "'");
        EXPECT_EQ(readFloatText(text), expected);
    }
}

// A part reader takes the current pattern and a text, and returns the pattern with just that field
// replaced. The class of the value may change on the way, as from infinity to a NaN.
TEST(FloatBitsTest, PartReadersKeepTheOtherBits) {
    const std::uint32_t signallingNaN = 0x7F812345u;
    // The payload of a NaN survives a change of sign.
    EXPECT_EQ(readFloatSign(signallingNaN, L"1"), 0xFF812345u);
    EXPECT_EQ(readFloatSign(0xFF812345u, L" 0 "), signallingNaN);
    EXPECT_EQ(readFloatSign(signallingNaN, L"2"), std::nullopt);
    EXPECT_EQ(readFloatSign(signallingNaN, L"10"), std::nullopt);
    EXPECT_EQ(readFloatSign(signallingNaN, L""), std::nullopt);

    EXPECT_EQ(readFloatExponent(0x3DCCCCCDu, L"127"), 0x3FCCCCCDu);
    EXPECT_EQ(readFloatExponent(0x80000001u, L"255"), 0xFF800001u);
    EXPECT_EQ(readFloatExponent(0xFFFFFFFFu, L"0"), 0x807FFFFFu);
    EXPECT_EQ(readFloatExponent(0x3F800000u, L"256"), std::nullopt);
    EXPECT_EQ(readFloatExponent(0x3F800000u, L"-1"), std::nullopt);

    EXPECT_EQ(readFloatFraction(0xBF800000u, L"400000", 16), 0xBFC00000u);
    EXPECT_EQ(readFloatFraction(0xBF800000u, L"0x7fffff", 16), 0xBFFFFFFFu);
    // 0x800000 needs a 24th bit, which would fall into the exponent, so it is refused instead of
    // being cut off.
    EXPECT_EQ(readFloatFraction(0xBF800000u, L"800000", 16), std::nullopt);
    EXPECT_EQ(readFloatFraction(0x7F800000u, L"1", 2), 0x7F800001u);
    EXPECT_EQ(readFloatFraction(0x7F800000u, std::wstring(23, L'1'), 2), 0x7FFFFFFFu);
    EXPECT_EQ(readFloatFraction(0x7F800000u, std::wstring(24, L'1'), 2), std::nullopt);
    EXPECT_EQ(readFloatFraction(0x7F800000u, L"1", 10), std::nullopt);
}

// A place counts from the lowest bit of its own part, so bit 30 is place 7 of the exponent, whose
// lowest bit is 23.
TEST(FloatBitsTest, EachBitHasItsPartAndPlace) {
    const struct {
        int bit;
        FloatBitPlace at;
    } rows[] = {{31, {FloatPart::Sign, 0}},
                {30, {FloatPart::Exponent, 7}},
                {23, {FloatPart::Exponent, 0}},
                {22, {FloatPart::Fraction, 22}},
                {0, {FloatPart::Fraction, 0}}};
    for (const auto& row : rows)
        EXPECT_EQ(floatBitPlace(row.bit), row.at) << row.bit;
    // The parts tile the 32 bits.
    for (int bit = 0; bit < 32; ++bit) {
        // A part with a wrong low bit or too small a width fails here: bit 30 needs 23 + 7 and a
        // width above 7.
        const FloatBitPlace at = floatBitPlace(bit);
        EXPECT_EQ(floatPartLowBit(at.part) + at.place, bit);
        EXPECT_LT(at.place, floatPartWidth(at.part));
    }
}

TEST(FloatBitsTest, PrintLines) {
    EXPECT_EQ(formatFloatPrintLines(0x3DCCCCCDu, Settings{}),
              L"\n"
              L"float       0.1\n"
              L"hex float   0x1.99999ap-4\n"
              L"sign        0\n"
              L"exponent    123 (2^-4)\n"
              L"fraction    4CCCCD  10011001100110011001101\n");
    // For a NaN the class name stands in the brackets where a normal value has its power of two.
    EXPECT_NE(
        formatFloatPrintLines(0xFF812345u, Settings{}).find(L"exponent    255 (signalling NaN)\n"),
        std::wstring::npos);
}

// Whether the C library, a reader of its own, reads the text as `bits`. Only glibc's
// reader is known to round correctly; elsewhere the check is left to readFloatText.
bool cLibraryReads(const std::wstring& text, std::uint32_t bits) {
#ifdef __GLIBC__
    // Comparing bits rather than floats keeps -0 apart from 0, which == on floats would treat as
    // equal.
    return std::bit_cast<std::uint32_t>(std::wcstof(text.c_str(), nullptr)) == bits;
#else
    (void)text;
    (void)bits;
    return true;
#endif
}

// A few million finite patterns, seeded, through the decimal text and back.
TEST(FloatBitsTest, SampledPatternsRoundTripThroughTheDecimalText) {
    // The C++ standard fixes the sequence of mt19937 for a given seed, so a failing pattern turns
    // up again on the next run.
    std::mt19937 random(20261218);
    int checked = 0;
    for (int i = 0; i < 2'000'000; ++i) {
        const std::uint32_t bits = random();
        if ((bits & kFloatExponentMask) == kFloatExponentMask)
            continue;
        const std::wstring text = formatFloatDecimal(bits);
        const auto back = readFloatText(text);
        if (back != bits || !cLibraryReads(text, bits)) {
            ADD_FAILURE() << std::hex << bits << " shows as "
                          << std::string(text.begin(), text.end());
            break;
        }
        ++checked;
    }
    // About 2,000,000 * 255 / 256, or 1,992,000, patterns should get this far, as one in 256 is
    // infinity or NaN. The bound catches a loop that skips too much.
    EXPECT_GT(checked, 1'900'000);
}

} // namespace
} // namespace zarnel
