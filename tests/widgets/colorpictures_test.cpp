// Golden pixels of the colour pictures. Every expected number below was worked out from
// the blend rules by hand (trunc(p (1 - a) + c a) with a = alpha / 255), not by running
// the painters.
#include "controls/colorpictures.h"
#include "platform/resources.h"

#include <array>
#include <string>

#include <gtest/gtest.h>

namespace zarnel {
namespace {

constexpr Pixel kGrey = makePixel(0xB4, 0xB4, 0xB4, 0xFF);
constexpr Pixel kWhite = makePixel(0xFF, 0xFF, 0xFF, 0xFF);
constexpr Colorref kSentinel = 0x123456;
constexpr Pixel kSentinelPixel = pixelFromColorref(kSentinel);

Pixel rgb(int r, int g, int b) {
    return makePixel(std::uint8_t(r), std::uint8_t(g), std::uint8_t(b), 0xFF);
}

std::string hex(Pixel p) {
    char text[16];
    std::snprintf(text, sizeof text, "%08X", unsigned(p));
    return text;
}

Surface filled(int w, int h, Colorref c) {
    Surface s(w, h);
    s.fill(s.rect(), c);
    return s;
}

// A synthetic disc mask: every pixel of the 44 x 44 square takes part, with alpha
// `inner` left of column `split` and `outer` from there on.
Surface squareMask(std::uint8_t inner, std::uint8_t outer = 0, int split = kDiscMaskSize) {
    Surface mask(kDiscMaskSize, kDiscMaskSize);
    for (int y = 0; y < kDiscMaskSize; ++y) {
        for (int x = 0; x < kDiscMaskSize; ++x) {
            mask.setPixel(x, y, makePixel(0xFF, 0x00, 0xFF, x < split ? inner : outer));
        }
    }
    return mask;
}

TEST(blendByte, TruncatesTowardZero) {
    EXPECT_EQ(blendByte(100, 200, 128 / 255.0), 150); // 150.196
    EXPECT_EQ(blendByte(180, 0, 128 / 255.0), 89);    // 89.65
    EXPECT_EQ(blendByte(7, 99, 0.0), 7);
    EXPECT_EQ(blendByte(7, 99, 1.0), 99);
}

TEST(drawCheckerboard, SwatchHasFiveColumnsSevenRowsAndAShortLastRow) {
    // The swatch's 20 x 26 at (2, 3) of a larger surface, so that overruns show.
    Surface s = filled(30, 40, kSentinel);
    drawCheckerboard(s, {2, 3, 22, 29});
    struct Case {
        int x, y;
        Pixel expected;
    };
    const Case cases[] = {
        {2, 3, kGrey},            // top-left square grey
        {5, 6, kGrey},            // its last pixel
        {6, 3, kWhite},           // column 1
        {2, 7, kWhite},           // row 1
        {6, 7, kGrey},            // column 1, row 1
        {18, 3, kGrey},           // column 4, the fifth and last
        {21, 28, kGrey},          // column 4, row 6: the last row, 2 pixels high
        {14, 27, kWhite},         // column 3, row 6
        {22, 3, kSentinelPixel},  // right of the rectangle
        {2, 29, kSentinelPixel},  // below it
        {1, 3, kSentinelPixel},   // left of it
        {2, 2, kSentinelPixel},   // above it
        {22, 29, kSentinelPixel}, // the corner a square at x = right would start at
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hex(s.pixel(c.x, c.y)), hex(c.expected)) << "at " << c.x << ", " << c.y;
    }
}

TEST(drawAlphaFill, OpacityComesFromByteThree) {
    const Rect area{1, 1, 5, 4};
    Surface base = filled(6, 5, makeColorref(100, 100, 100));

    Surface clear = base;
    drawAlphaFill(clear, area, 0x00C8C8C8);
    EXPECT_EQ(clear, base) << "alpha 0 leaves the area as it was";

    Surface solid = base;
    drawAlphaFill(solid, area, 0xFF563412);
    EXPECT_EQ(hex(solid.pixel(1, 1)), hex(rgb(0x12, 0x34, 0x56)));
    EXPECT_EQ(hex(solid.pixel(4, 3)), hex(rgb(0x12, 0x34, 0x56)));
    EXPECT_EQ(hex(solid.pixel(0, 0)), hex(base.pixel(0, 0))) << "outside the rectangle";
    EXPECT_EQ(hex(solid.pixel(5, 4)), hex(base.pixel(5, 4))) << "outside the rectangle";

    Surface half = base;
    drawAlphaFill(half, area, 0x80C8C8C8);
    EXPECT_EQ(hex(half.pixel(2, 2)), hex(rgb(150, 150, 150)));

    Surface partly = base; // a rectangle reaching past the surface is clipped
    drawAlphaFill(partly, {-3, -3, 100, 2}, 0xFF000000);
    EXPECT_EQ(hex(partly.pixel(0, 0)), hex(rgb(0, 0, 0)));
    EXPECT_EQ(hex(partly.pixel(0, 2)), hex(base.pixel(0, 2)));
}

TEST(paintChannelSwatches, PureChannelsAndAlphaOverCheckerboard) {
    Surface s = filled(130, 60, kSentinel);
    const std::array<Rect, 4> swatches{
        {{1, 1, 21, 27}, {31, 1, 51, 27}, {61, 1, 81, 27}, {101, 26, 121, 52}}};
    paintChannelSwatches(s, swatches, 0x80F08040); // red 0x40, green 0x80, blue 0xF0, alpha 128
    EXPECT_EQ(hex(s.pixel(1, 1)), hex(rgb(0x40, 0, 0)));
    EXPECT_EQ(hex(s.pixel(50, 26)), hex(rgb(0, 0x80, 0)));
    EXPECT_EQ(hex(s.pixel(61, 1)), hex(rgb(0, 0, 0xF0)));
    // Grey square: 180 * 127/255 + c * 128/255.
    EXPECT_EQ(hex(s.pixel(101, 26)), hex(rgb(121, 153, 210)));
    // White square: 255 * 127/255 + c * 128/255.
    EXPECT_EQ(hex(s.pixel(105, 26)), hex(rgb(159, 191, 247)));
    // The 2-pixel last row of the swatch's checkerboard is grey again at column 0.
    EXPECT_EQ(hex(s.pixel(101, 51)), hex(rgb(121, 153, 210)));
    EXPECT_EQ(hex(s.pixel(121, 26)), hex(kSentinelPixel));
    EXPECT_EQ(hex(s.pixel(0, 0)), hex(kSentinelPixel));
}

TEST(paintChannelSwatches, BlackAndBareCheckerboardAtZero) {
    Surface s = filled(130, 60, kSentinel);
    const std::array<Rect, 4> swatches{
        {{1, 1, 21, 27}, {31, 1, 51, 27}, {61, 1, 81, 27}, {101, 26, 121, 52}}};
    paintChannelSwatches(s, swatches, 0x00000000);
    EXPECT_EQ(hex(s.pixel(1, 1)), hex(rgb(0, 0, 0)));
    EXPECT_EQ(hex(s.pixel(40, 10)), hex(rgb(0, 0, 0)));
    EXPECT_EQ(hex(s.pixel(80, 26)), hex(rgb(0, 0, 0)));
    EXPECT_EQ(hex(s.pixel(101, 26)), hex(kGrey));
    EXPECT_EQ(hex(s.pixel(105, 26)), hex(kWhite));
    EXPECT_EQ(hex(s.pixel(101, 30)), hex(kWhite));
}

// Tri-circle places, top-down, in a 72 x 72 picture drawn at (0, 0): the work image sits
// at (3, 1); blue's disc covers work x 11-54, y 0-43, red's x 0-43, y 19-62, green's
// x 22-65, y 19-62.
struct DiscProbe {
    const char* name;
    int x, y; // picture coordinates
};
constexpr DiscProbe kRedOnly{"red only", 8, 51};
constexpr DiscProbe kGreenOnly{"green only", 63, 51};
constexpr DiscProbe kBlueOnly{"blue only", 33, 6};
constexpr DiscProbe kRedGreen{"red and green", 33, 51};
constexpr DiscProbe kRedBlue{"red and blue", 18, 31};
constexpr DiscProbe kGreenBlue{"green and blue", 53, 31};
constexpr DiscProbe kAllThree{"all three", 33, 31};
constexpr DiscProbe kNoDisc{"outside the discs", 5, 6};

Surface triCircle(std::uint32_t value, const Surface& background, const Surface& mask,
                  bool applyAlpha) {
    Surface dc = filled(80, 80, kSentinel);
    paintTriCircle(dc, {0, 0}, value, &background, &mask, applyAlpha);
    return dc;
}

TEST(paintTriCircle, OpaqueDiscsAddUpWithBlueOnTop) {
    const Surface background = filled(72, 72, 0x000000);
    const Surface mask = squareMask(255);
    const Surface dc = triCircle(0xFFFFFFFF, background, mask, false);
    const std::pair<DiscProbe, Pixel> cases[] = {
        {kRedOnly, rgb(255, 0, 0)},
        {kGreenOnly, rgb(0, 255, 0)},
        {kBlueOnly, rgb(0, 0, 255)},
        {kRedGreen, rgb(255, 255, 0)},
        {kRedBlue, rgb(255, 0, 255)},
        {kGreenBlue, rgb(0, 255, 255)},
        {kAllThree, rgb(255, 255, 255)},
        {kNoDisc, rgb(0, 0, 0)},
        {{"work image's last row", 33, 63}, rgb(255, 255, 0)},
        {{"below the work image", 33, 64}, rgb(0, 0, 0)},
        {{"beyond the picture", 72, 0}, kSentinelPixel},
    };
    for (const auto& [probe, expected] : cases) {
        EXPECT_EQ(hex(dc.pixel(probe.x, probe.y)), hex(expected)) << probe.name;
    }
}

TEST(paintTriCircle, TranslucencySettingAtZeroAndFull) {
    const Surface background = filled(72, 72, makeColorref(180, 180, 180));
    const Surface mask = squareMask(255);

    Surface expectedBare = filled(80, 80, kSentinel);
    expectedBare.copyFrom(0, 0, 72, 72, background, 0, 0);
    EXPECT_EQ(triCircle(0x00000000, background, mask, true), expectedBare)
        << "alpha 0 makes every disc fully transparent";

    const Surface opaqueBlack = triCircle(0x00000000, background, mask, false);
    EXPECT_EQ(hex(opaqueBlack.pixel(kAllThree.x, kAllThree.y)), hex(rgb(0, 0, 0)));
    EXPECT_EQ(hex(opaqueBlack.pixel(kNoDisc.x, kNoDisc.y)), hex(rgb(180, 180, 180)));

    // Alpha 255 keeps the discs opaque with the setting as well.
    EXPECT_EQ(triCircle(0xFFFFFFFF, background, mask, true),
              triCircle(0xFFFFFFFF, background, mask, false));
}

TEST(paintTriCircle, HalfTransparentBlue) {
    const Surface background = filled(72, 72, makeColorref(180, 180, 180));
    const Surface dc = triCircle(0x80FF0000, background, squareMask(255), true);
    // Blue at 128/255 over grey 180; the black red and green discs darken it.
    EXPECT_EQ(hex(dc.pixel(kBlueOnly.x, kBlueOnly.y)), hex(rgb(89, 89, 217)));
    EXPECT_EQ(hex(dc.pixel(kRedOnly.x, kRedOnly.y)), hex(rgb(89, 89, 89)));
    EXPECT_EQ(hex(dc.pixel(kNoDisc.x, kNoDisc.y)), hex(rgb(180, 180, 180)));
}

TEST(paintTriCircle, RimOverRimUsesTheRoundingFormula) {
    // Every mask pixel has alpha 5: red 200, green 102, blue 51 on black.
    const Surface background = filled(72, 72, 0x000000);
    const Surface dc = triCircle(0x003366C8, background, squareMask(5), false);
    // Alone, a rim keeps its alpha: 200 * 5/255 = 3.9.
    EXPECT_EQ(hex(dc.pixel(kRedOnly.x, kRedOnly.y)), hex(rgb(3, 0, 0)));
    // Green's rim over red: green trunc(102 * 5 / 255) = 2, red 200 (1 - k) + k 200
    // falls just below 200 in double precision, so 199; alpha becomes 255.
    EXPECT_EQ(hex(dc.pixel(kRedGreen.x, kRedGreen.y)), hex(rgb(199, 2, 0)));
    // Blue's rim over both: blue trunc(51 * 5 / 255) = 1; 199 and 2 survive the formula.
    EXPECT_EQ(hex(dc.pixel(kAllThree.x, kAllThree.y)), hex(rgb(199, 2, 1)));
}

TEST(paintTriCircle, InsideOverAnEarlierRim) {
    // Mask columns 0-21 opaque, 22-43 alpha 100: at work x 25 red's rim lies under the
    // insides of green and blue.
    const Surface background = filled(72, 72, 0x000000);
    const Surface mask = squareMask(255, 100, 22);
    const Surface dc = triCircle(0x00284DC8, background, mask, false); // 200, 77, 40
    // Red 200 weighed by its rim: trunc(200 * 100 / 255) = 78; green and blue inside.
    EXPECT_EQ(hex(dc.pixel(28, 31)), hex(rgb(78, 77, 40)));
    // Below blue's disc only red and green: work (25, 50).
    EXPECT_EQ(hex(dc.pixel(28, 51)), hex(rgb(78, 77, 0)));
}

TEST(paintTriCircle, AlphaScalesRimsByAPercentage) {
    // f = float(A / 2.56); a rim alpha r becomes trunc(r / 100 * f).
    const Surface background = filled(72, 72, 0x000000);
    struct Case {
        std::uint32_t value;
        std::uint8_t rim;
        int red; // red 255 alone at the scaled alpha: trunc(255 * alpha / 255)
    };
    const Case cases[] = {
        {0xC80000FF, 128, 100}, // f 78.125: 1.28 * 78.125 = 100
        {0xFF0000FF, 200, 199}, // f 99.609375: 199.2
        {0x800000FF, 5, 2},     // f 50: 2.5
        {0x010000FF, 200, 0},   // f 0.390625: 0.78
    };
    for (const Case& c : cases) {
        const Surface dc = triCircle(c.value, background, squareMask(c.rim), true);
        EXPECT_EQ(hex(dc.pixel(kRedOnly.x, kRedOnly.y)), hex(rgb(c.red, 0, 0)))
            << "alpha byte " << (c.value >> 24) << ", rim " << int(c.rim);
    }
}

TEST(paintTriCircle, NothingWithoutBackgroundAndBareBackgroundWithoutMask) {
    const Surface background = filled(72, 72, makeColorref(1, 2, 3));
    Surface dc = filled(80, 80, kSentinel);
    const Surface before = dc;
    paintTriCircle(dc, {3, 5}, 0xFFFFFFFF, nullptr, nullptr, true);
    EXPECT_EQ(dc, before);
    paintTriCircle(dc, {3, 5}, 0xFFFFFFFF, &background, nullptr, true);
    EXPECT_EQ(hex(dc.pixel(3 + kAllThree.x, 5 + kAllThree.y)), hex(rgb(1, 2, 3)));
    EXPECT_EQ(hex(dc.pixel(2, 5)), hex(kSentinelPixel));
}

TEST(paintColorBoxes, OutlinesBoxesAndLabels) {
    Surface dc = filled(170, 100, kSentinel);
    Surface rgbLabel(31, 18); // all alpha 0 except three pixels
    rgbLabel.setPixel(0, 0, makePixel(255, 255, 255, 255));
    rgbLabel.setPixel(1, 0, makePixel(255, 255, 255, 128));
    rgbLabel.setPixel(30, 17, makePixel(255, 255, 255, 255));
    Surface rgbaLabel(38, 18);
    rgbaLabel.setPixel(0, 17, makePixel(0, 0, 0, 255));

    paintColorBoxes(dc, 0x00000000, &rgbLabel, &rgbaLabel);
    const Pixel outline = pixelFromColorref(0x999999);
    const std::pair<DiscProbe, Pixel> cases[] = {
        {{"RGB outline top-left", 79, 55}, outline},
        {{"RGB outline right", 162, 60}, outline},
        {{"shared row", 100, 74}, outline},
        {{"RGBA outline bottom-right", 162, 93}, outline},
        {{"right of the outlines", 163, 60}, kSentinelPixel},
        {{"below the outlines", 100, 94}, kSentinelPixel},
        {{"RGB box under an opaque label pixel", 80, 56}, rgb(255, 255, 255)},
        {{"RGB box under a half label pixel", 81, 56}, rgb(128, 128, 128)},
        {{"RGB box beside the label", 82, 56}, rgb(0, 0, 0)},
        {{"RGB label's last pixel", 110, 73}, rgb(255, 255, 255)},
        {{"RGB box's last pixel", 161, 73}, rgb(0, 0, 0)},
        {{"RGBA box top-left square", 80, 75}, kGrey},
        {{"RGBA box second square", 84, 75}, kWhite},
        {{"RGBA box second row", 80, 79}, kWhite},
        {{"RGBA label pixel", 80, 92}, rgb(0, 0, 0)},
        {{"RGBA box's last pixel", 161, 92}, kGrey}, // column 20, row 4
    };
    for (const auto& [probe, expected] : cases) {
        EXPECT_EQ(hex(dc.pixel(probe.x, probe.y)), hex(expected)) << probe.name;
    }
}

TEST(paintColorBoxes, RgbIgnoresAlphaAndRgbaBlendsIt) {
    Surface dc = filled(170, 100, kSentinel);
    paintColorBoxes(dc, 0x80FF0000, nullptr, nullptr);
    EXPECT_EQ(hex(dc.pixel(120, 60)), hex(rgb(0, 0, 255)));
    EXPECT_EQ(hex(dc.pixel(80, 75)), hex(rgb(89, 89, 217)));
    EXPECT_EQ(hex(dc.pixel(84, 75)), hex(rgb(127, 127, 255)));
}

TEST(buildSliderRamp, ChannelRampsRunFromFullToBlack) {
    struct Case {
        int selector;
        Pixel left, at100, right;
    };
    const Case cases[] = {
        {9, rgb(255, 0, 0), rgb(155, 0, 0), rgb(0, 0, 0)},
        {10, rgb(0, 255, 0), rgb(0, 155, 0), rgb(0, 0, 0)},
        {5, rgb(0, 0, 255), rgb(0, 0, 155), rgb(0, 0, 0)},
    };
    for (const Case& c : cases) {
        // The colour channels ignore the value.
        const Surface ramp = buildSliderRamp(c.selector, 0x12345678);
        ASSERT_EQ(ramp.width(), 256);
        ASSERT_EQ(ramp.height(), 13);
        EXPECT_EQ(hex(ramp.pixel(0, 0)), hex(c.left)) << c.selector;
        EXPECT_EQ(hex(ramp.pixel(100, 12)), hex(c.at100)) << c.selector;
        EXPECT_EQ(hex(ramp.pixel(255, 6)), hex(c.right)) << c.selector;
    }
    EXPECT_TRUE(buildSliderRamp(0, 0).isNull());
    EXPECT_TRUE(buildSliderRamp(8, 0).isNull());
}

TEST(buildSliderRamp, AlphaRampFadesPureBlueIntoTheCheckerboard) {
    const Surface ramp = buildSliderRamp(6, 0x00FF0000); // blue, alpha 0: alpha is not read
    EXPECT_EQ(hex(ramp.pixel(0, 0)), hex(rgb(0, 0, 255)));
    EXPECT_EQ(hex(ramp.pixel(0, 12)), hex(rgb(0, 0, 255)));
    // x 3 over white: 255 (1 - 252/255) is 2.99999... in double precision, so 2.
    EXPECT_EQ(hex(ramp.pixel(3, 12)), hex(rgb(2, 2, 255)));
    // x 128: opacity 127/255 over grey.
    EXPECT_EQ(hex(ramp.pixel(128, 0)), hex(rgb(90, 90, 217)));
    // x 255: the bare checkerboard; the last row (y 12) belongs to square row 3.
    EXPECT_EQ(hex(ramp.pixel(255, 0)), hex(kWhite)); // column 63
    EXPECT_EQ(hex(ramp.pixel(255, 4)), hex(kGrey));
    EXPECT_EQ(hex(ramp.pixel(255, 12)), hex(kGrey));
    EXPECT_EQ(buildSliderRamp(6, 0xFFFF0000), ramp);
}

// The skin's own artwork: the mask's inside is opaque, its corners
// clear, and the discs of 0xFFFFFFFF land where the synthetic square put them.
TEST(paintTriCircle, RealArtworkSpotPixels) {
    const auto mask = loadBitmapResource(BitmapId::DiscMask);
    const auto whiteDisc = loadBitmapResource(BitmapId::WhiteDiscOnBlack);
    ASSERT_TRUE(mask && whiteDisc);
    EXPECT_EQ(pixelFourth(mask->pixel(22, 22)), 255);
    EXPECT_EQ(pixelFourth(mask->pixel(0, 0)), 0);
    const Surface dc = triCircle(0xFFFFFFFF, *whiteDisc, *mask, false);
    // Disc centres: blue (36, 23), red (25, 42), green (47, 42); the three meet at
    // about (36, 36).
    EXPECT_EQ(hex(dc.pixel(36, 12)), hex(rgb(0, 0, 255)));
    EXPECT_EQ(hex(dc.pixel(15, 48)), hex(rgb(255, 0, 0)));
    EXPECT_EQ(hex(dc.pixel(57, 48)), hex(rgb(0, 255, 0)));
    EXPECT_EQ(hex(dc.pixel(36, 36)), hex(rgb(255, 255, 255)));
    EXPECT_EQ(hex(dc.pixel(36, 48)), hex(rgb(255, 255, 0)));
    EXPECT_EQ(hex(dc.pixel(0, 0)), hex(whiteDisc->pixel(0, 0)));
}

} // namespace
} // namespace zarnel
