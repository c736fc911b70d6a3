// The embedded artwork: every bitmap the program loads is present at its size and depth,
// and the pixels other code relies on (key colours, backgrounds, track areas, masks) are
// exact.
#include "platform/bitmaps.h"

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

using zarnel::BitmapId;
using zarnel::resourceNumber;

QImage bitmap(BitmapId id) {
    return QImage(QStringLiteral(":/bitmaps/%1.png").arg(resourceNumber(id)));
}

// 0xRRGGBB of a pixel, alpha ignored.
std::uint32_t rgb(const QImage& img, int x, int y) {
    return img.pixel(x, y) & 0xFFFFFFu;
}

TEST(Artwork, EveryBitmapIsEmbeddedAtItsSizeAndDepth) {
    for (const zarnel::BitmapInfo& c : zarnel::kBitmaps) {
        SCOPED_TRACE(zarnel::resourceNumber(c.id));
        const QImage img = bitmap(c.id);
        ASSERT_FALSE(img.isNull());
        EXPECT_EQ(img.width(), c.width);
        EXPECT_EQ(img.height(), c.height);
        EXPECT_EQ(img.hasAlphaChannel(), c.alpha);
        // 32-bit pictures must load with straight alpha, never premultiplied.
        EXPECT_EQ(img.format(), c.alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    }
}

TEST(Artwork, IconGroupHasThreeSizesWithAlpha) {
    for (int size : {16, 32, 48}) {
        SCOPED_TRACE(size);
        const QImage img(QStringLiteral(":/icons/206-%1.png").arg(size));
        ASSERT_FALSE(img.isNull());
        EXPECT_EQ(img.size(), QSize(size, size));
        EXPECT_TRUE(img.hasAlphaChannel());
        EXPECT_EQ(qAlpha(img.pixel(size / 2, size / 2)), 255);
    }
}

// Headers are drawn keyed on 0x666666: their rounded corners are exactly that colour and
// no other pixel is, or the panel would show holes.
TEST(Artwork, HeadersHaveKeyColouredCornersOnly) {
    constexpr std::uint32_t kKey = 0x666666;
    constexpr int kCorner = 7; // the rounded corners lie inside 7 x 7 boxes
    for (const BitmapId id :
         {BitmapId::Header8Dim, BitmapId::Header8Bright, BitmapId::Header16Dim,
          BitmapId::Header16Bright, BitmapId::Header32Dim, BitmapId::Header32Bright,
          BitmapId::HeaderColorDim, BitmapId::HeaderColorBright, BitmapId::HeaderFloatDim,
          BitmapId::HeaderFloatBright}) {
        SCOPED_TRACE(resourceNumber(id));
        const QImage img = bitmap(id);
        ASSERT_FALSE(img.isNull());
        const int w = img.width();
        const int h = img.height();
        for (auto [x, y] :
             std::array<std::pair<int, int>, 4>{{{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}}}) {
            EXPECT_EQ(rgb(img, x, y), kKey) << x << "," << y;
        }
        // The top corners are rounded over more than the corner pixel itself.
        EXPECT_EQ(rgb(img, 1, 0), kKey);
        EXPECT_EQ(rgb(img, 0, 1), kKey);
        EXPECT_EQ(rgb(img, w - 2, 0), kKey);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const bool inCorner =
                    (x < kCorner || x >= w - kCorner) && (y < kCorner || y >= h - kCorner);
                if (!inCorner) {
                    ASSERT_NE(rgb(img, x, y), kKey) << x << "," << y;
                }
            }
        }
        // The pixel right below the middle of the top edge is body, not key.
        EXPECT_NE(rgb(img, w / 2, 3), kKey);
    }
}

// Pictures copied opaque onto a row or decimal background must meet it exactly at
// their edges.
TEST(Artwork, EdgesMatchTheBackgroundsAround) {
    struct Edge {
        const char* what;
        BitmapId id;
        std::uint32_t background;
    };
    const std::array<Edge, 22> edges = {{
        {"BIN: on 0x333333", BitmapId::LabelBinOnGrey, 0x333333},
        {"BIN: on black", BitmapId::LabelBinOnBlack, 0x000000},
        {"HEX: on 0x333333", BitmapId::LabelHexOnGrey, 0x333333},
        {"HEX: on black", BitmapId::LabelHexOnBlack, 0x000000},
        {"OCT: on 0x333333", BitmapId::LabelOctOnGrey, 0x333333},
        {"OCT: on black", BitmapId::LabelOctOnBlack, 0x000000},
        {"SGN: on 0x333333", BitmapId::LabelSgnOnGrey, 0x333333},
        {"SGN: on black", BitmapId::LabelSgnOnBlack, 0x000000},
        {"EXP: on 0x333333", BitmapId::LabelExpOnGrey, 0x333333},
        {"EXP: on black", BitmapId::LabelExpOnBlack, 0x000000},
        {"FRC: on 0x333333", BitmapId::LabelFrcOnGrey, 0x333333},
        {"FRC: on black", BitmapId::LabelFrcOnBlack, 0x000000},
        {"WEB:/WIN: on 0x333333", BitmapId::WebWinLabelOnGrey, 0x333333},
        {"WEB:/WIN: on black", BitmapId::WebWinLabelOnBlack, 0x000000},
        {"checker disc on black", BitmapId::CheckerDiscOnBlack, 0x000000},
        {"checker disc on 0x333333", BitmapId::CheckerDiscOnGrey, 0x333333},
        {"white disc on 0x333333", BitmapId::WhiteDiscOnGrey, 0x333333},
        {"white disc on black", BitmapId::WhiteDiscOnBlack, 0x000000},
        {"slider frame, 0x333333", BitmapId::SliderFrameOnGrey, 0x333333},
        {"slider frame, black", BitmapId::SliderFrameOnBlack, 0x000000},
        {"focused slider frame, 0x333333", BitmapId::SliderFrameFocusedOnGrey, 0x333333},
        {"focused slider frame, black", BitmapId::SliderFrameFocusedOnBlack, 0x000000},
    }};
    for (const Edge& e : edges) {
        SCOPED_TRACE(e.what);
        const QImage img = bitmap(e.id);
        ASSERT_FALSE(img.isNull());
        const int w = img.width();
        const int h = img.height();
        EXPECT_EQ(rgb(img, 0, 0), e.background);
        EXPECT_EQ(rgb(img, w - 1, 0), e.background);
        EXPECT_EQ(rgb(img, 0, h - 1), e.background);
        EXPECT_EQ(rgb(img, w - 1, h - 1), e.background);
    }
    // Labels: the whole border is background, and there is lettering inside.
    for (const Edge& e : edges) {
        const bool isLabel = std::string_view(e.what).find(':') != std::string_view::npos;
        if (!isLabel) {
            continue;
        }
        SCOPED_TRACE(e.what);
        const QImage img = bitmap(e.id);
        int lettering = 0;
        for (int y = 0; y < img.height(); ++y) {
            for (int x = 0; x < img.width(); ++x) {
                const bool border =
                    x == 0 || y == 0 || x == img.width() - 1 || y == img.height() - 1;
                if (border) {
                    ASSERT_EQ(rgb(img, x, y), e.background) << x << "," << y;
                } else if (rgb(img, x, y) != e.background) {
                    ++lettering;
                }
            }
        }
        EXPECT_GT(lettering, 20);
    }
}

TEST(Artwork, SliderFramesHaveAMagentaTrackAndLetteredEnds) {
    struct Frame {
        BitmapId id;
        std::uint32_t letters; // brightest colour of MAX and MIN
    };
    for (const Frame& f : {Frame{BitmapId::SliderFrameOnGrey, 0xFFFFFF},
                           Frame{BitmapId::SliderFrameOnBlack, 0xFFFFFF},
                           Frame{BitmapId::SliderFrameFocusedOnGrey, 0x3CF0FF},
                           Frame{BitmapId::SliderFrameFocusedOnBlack, 0x3CF0FF}}) {
        SCOPED_TRACE(resourceNumber(f.id));
        const QImage img = bitmap(f.id);
        ASSERT_FALSE(img.isNull());
        int maxLetters = 0;
        int minLetters = 0;
        for (int y = 0; y < img.height(); ++y) {
            for (int x = 0; x < img.width(); ++x) {
                const bool track = x >= 28 && x <= 283 && y >= 1 && y <= 13;
                const std::uint32_t p = rgb(img, x, y);
                if (track) {
                    ASSERT_EQ(p, 0xFF00FFu) << x << "," << y;
                } else {
                    ASSERT_NE(p, 0xFF00FFu) << x << "," << y;
                }
                if (p == f.letters) {
                    (x < 28 ? maxLetters : minLetters) += 1;
                }
            }
        }
        EXPECT_GT(maxLetters, 10); // "MAX" on the left
        EXPECT_GT(minLetters, 10); // "MIN" on the right
    }
}

TEST(Artwork, ThumbMarkersSitOnBlackThenOnGrey) {
    const QImage img = bitmap(BitmapId::SliderMarkers);
    ASSERT_FALSE(img.isNull());
    const std::array<const char*, 3> shape = {"..#..", ".###.", "#####"};
    for (int half = 0; half < 2; ++half) {
        const std::uint32_t ground = half == 0 ? 0x000000 : 0x333333;
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 5; ++x) {
                const std::uint32_t want = shape[std::size_t(y)][x] == '#' ? 0xFFFFFF : ground;
                EXPECT_EQ(rgb(img, 5 * half + x, y), want) << half << ":" << x << "," << y;
            }
        }
    }
}

// Tiles 0..32 of every strip share one frame and differ only by their numbers; the lit
// strip is yellow-green, the unlit one grey. The float panel's sign and exponent strips
// differ from these and from each other, lit or not.
TEST(Artwork, BitStripsHoldThirtyThreeNumberedTiles) {
    for (const BitmapId id :
         {BitmapId::BitCellsOff, BitmapId::BitCellsOn, BitmapId::BitCellsSignOff,
          BitmapId::BitCellsSignOn, BitmapId::BitCellsExponentOff, BitmapId::BitCellsExponentOn}) {
        SCOPED_TRACE(resourceNumber(id));
        const QImage img = bitmap(id);
        ASSERT_FALSE(img.isNull());
        const QImage first = img.copy(0, 0, 14, 14);
        for (int t = 1; t <= 32; ++t) {
            const QImage tile = img.copy(14 * t, 0, 14, 14);
            EXPECT_NE(tile, first) << "tile " << t << " repeats tile 0";
            EXPECT_NE(tile, img.copy(14 * (t - 1), 0, 14, 14)) << "tile " << t;
            for (int i = 0; i < 14; ++i) {
                // Frame rows and columns are the same in every tile.
                ASSERT_EQ(tile.pixel(i, 0), first.pixel(i, 0)) << t;
                ASSERT_EQ(tile.pixel(i, 13), first.pixel(i, 13)) << t;
                ASSERT_EQ(tile.pixel(0, i), first.pixel(0, i)) << t;
                ASSERT_EQ(tile.pixel(13, i), first.pixel(13, i)) << t;
            }
        }
        const QRgb face = img.pixel(1, 1);
        if (id == BitmapId::BitCellsOff) {
            EXPECT_TRUE(qRed(face) == qGreen(face) && qGreen(face) == qBlue(face));
        } else if (id == BitmapId::BitCellsOn) {
            EXPECT_GT(qGreen(face), qRed(face));
            EXPECT_GT(qRed(face), qBlue(face) + 60);
        }
    }
    // A tile's face, where no digit lies, tells the strips apart.
    std::vector<QRgb> faces;
    for (const BitmapId id :
         {BitmapId::BitCellsOff, BitmapId::BitCellsOn, BitmapId::BitCellsSignOff,
          BitmapId::BitCellsSignOn, BitmapId::BitCellsExponentOff, BitmapId::BitCellsExponentOn}) {
        const QRgb face = bitmap(id).pixel(2, 2);
        EXPECT_EQ(std::count(faces.begin(), faces.end(), face), 0) << resourceNumber(id);
        faces.push_back(face);
    }
}

TEST(Artwork, TriCircleBackgroundsAreDiscsOfTheRightKind) {
    // Checkerboard squares of 4 x 4 from the top-left corner: (36, 36) is in square (9, 9),
    // grey; (40, 36) in square (10, 9), white.
    for (const BitmapId id : {BitmapId::CheckerDiscOnBlack, BitmapId::CheckerDiscOnGrey}) {
        const QImage img = bitmap(id);
        EXPECT_EQ(rgb(img, 36, 36), 0xB4B4B4u) << resourceNumber(id);
        EXPECT_EQ(rgb(img, 40, 36), 0xFFFFFFu) << resourceNumber(id);
        EXPECT_EQ(rgb(img, 33, 2), 0xB4B4B4u)
            << resourceNumber(id); // near the top, still inside radius 36
    }
    for (const BitmapId id : {BitmapId::WhiteDiscOnGrey, BitmapId::WhiteDiscOnBlack}) {
        const QImage img = bitmap(id);
        EXPECT_EQ(rgb(img, 36, 36), 0xFFFFFFu) << resourceNumber(id);
        EXPECT_EQ(rgb(img, 2, 36), 0xFFFFFFu) << resourceNumber(id);
    }
}

TEST(Artwork, DiscMaskIsOpaqueInsideAndClearOutside) {
    const QImage img = bitmap(BitmapId::DiscMask);
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.pixel(22, 22), 0xFFFF00FFu);
    EXPECT_EQ(img.pixel(1, 22), 0xFFFF00FFu);
    for (auto [x, y] : std::array<std::pair<int, int>, 4>{{{0, 0}, {43, 0}, {0, 43}, {43, 43}}}) {
        EXPECT_EQ(qAlpha(img.pixel(x, y)), 0) << x << "," << y;
    }
    int partial = 0;
    for (int y = 0; y < 44; ++y) {
        for (int x = 0; x < 44; ++x) {
            const int a = qAlpha(img.pixel(x, y));
            partial += (a > 0 && a < 255) ? 1 : 0;
            // Symmetric about both axes, so no disc leans.
            ASSERT_EQ(a, qAlpha(img.pixel(43 - x, y))) << x << "," << y;
            ASSERT_EQ(a, qAlpha(img.pixel(x, 43 - y))) << x << "," << y;
        }
    }
    EXPECT_GT(partial, 40); // an antialiased rim all round
}

// Image buttons: 36 transparent pixels in each corner, no transparent pixel elsewhere;
// dim images mostly translucent, bright ones mostly opaque.
TEST(Artwork, ButtonImagesHaveRoundedCornersAndTheirAlphaLayout) {
    struct Button {
        BitmapId id;
        bool bright;
    };
    for (const Button& b :
         {Button{BitmapId::SettingsButton, false}, Button{BitmapId::SettingsButtonBright, true},
          Button{BitmapId::CloseButton, false}, Button{BitmapId::CloseButtonBright, true},
          Button{BitmapId::AboutButton, false}, Button{BitmapId::AboutButtonBright, true},
          Button{BitmapId::OkButton, false}, Button{BitmapId::OkButtonBright, true}}) {
        SCOPED_TRACE(resourceNumber(b.id));
        const QImage img = bitmap(b.id);
        ASSERT_FALSE(img.isNull());
        std::array<int, 4> clear{};
        int partial = 0;
        int opaque = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const int a = qAlpha(img.pixel(x, y));
                if (a == 0) {
                    const bool corner = (x < 11 || x > 20) && (y < 11 || y > 20);
                    ASSERT_TRUE(corner) << x << "," << y;
                    ++clear[std::size_t((y < 16 ? 0 : 2) + (x < 16 ? 0 : 1))];
                }
                partial += (a > 0 && a < 255) ? 1 : 0;
                opaque += a == 255 ? 1 : 0;
            }
        }
        EXPECT_EQ(clear, (std::array<int, 4>{36, 36, 36, 36}));
        EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0);
        if (b.bright) {
            EXPECT_GT(opaque, 512);
        } else {
            EXPECT_GT(partial, 512);
        }
    }
}

TEST(Artwork, BoxLabelsAreTranslucentTabsWithWhiteLetters) {
    for (const BitmapId id : {BitmapId::RgbaLabel, BitmapId::RgbLabel}) {
        SCOPED_TRACE(resourceNumber(id));
        const QImage img = bitmap(id);
        ASSERT_FALSE(img.isNull());
        int white = 0;
        int translucent = 0;
        for (int y = 0; y < img.height(); ++y) {
            for (int x = 0; x < img.width(); ++x) {
                const QRgb p = img.pixel(x, y);
                white += p == 0xFFFFFFFFu ? 1 : 0;
                translucent += (qAlpha(p) > 0 && qAlpha(p) < 255) ? 1 : 0;
            }
        }
        EXPECT_GT(white, 15);
        EXPECT_GT(translucent, img.width() * img.height() / 2);
        EXPECT_EQ(qAlpha(img.pixel(img.width() - 1, 0)), 0); // the rounded end
    }
}

TEST(Artwork, GroundsAndBackgroundHaveTheirColours) {
    constexpr std::uint32_t kTeal = (129u << 16) | (190u << 8) | 190u;
    const QImage logo = bitmap(BitmapId::Logo);
    const QImage about = bitmap(BitmapId::AboutPicture);
    for (const QImage* img : {&logo, &about}) {
        const int w = img->width();
        const int h = img->height();
        EXPECT_EQ(rgb(*img, 0, 0), kTeal);
        EXPECT_EQ(rgb(*img, w - 1, 0), kTeal);
        EXPECT_EQ(rgb(*img, 0, h - 1), kTeal);
        EXPECT_EQ(rgb(*img, w - 1, h - 1), kTeal);
    }
    // The window background: grey, about 104 at the top and 77 at the bottom, striped.
    const QImage bg = bitmap(BitmapId::Background);
    auto rowMean = [&](int y) {
        long sum = 0;
        for (int x = 0; x < bg.width(); ++x) {
            const QRgb p = bg.pixel(x, y);
            EXPECT_TRUE(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p)) << x << "," << y;
            sum += qRed(p);
        }
        return double(sum) / bg.width();
    };
    EXPECT_NEAR(rowMean(0), 104.0, 2.0);
    EXPECT_NEAR(rowMean(599), 77.0, 2.0);
    // Stripes run diagonally: neighbours along a row differ, along the diagonal they
    // differ at most by the gradient's rounding.
    EXPECT_GE(std::abs(qRed(bg.pixel(0, 300)) - qRed(bg.pixel(1, 300))), 3);
    EXPECT_LE(std::abs(qRed(bg.pixel(0, 300)) - qRed(bg.pixel(1, 299))), 1);

    // Below them, for the taller window of the float panel: the same stripes and gradient
    // going on without a seam, and the logo strip's ground.
    const QImage below = bitmap(BitmapId::BackgroundBelow);
    for (int x = 0; x < bg.width(); ++x) {
        // Row 0 below is row 600: it continues the diagonal of row 599 one pixel left.
        if (x > 0) {
            ASSERT_LE(std::abs(qRed(below.pixel(x - 1, 0)) - qRed(bg.pixel(x, 599))), 1) << x;
        }
        ASSERT_EQ(qRed(below.pixel(x, 0)), qBlue(below.pixel(x, 0))) << x;
    }
    EXPECT_EQ(below.pixel(0, 0) == below.pixel(1, 0), false);
    const QImage logoBelow = bitmap(BitmapId::LogoBelow);
    EXPECT_EQ(rgb(logoBelow, 0, 0), kTeal);
    EXPECT_EQ(rgb(logoBelow, logoBelow.width() - 1, logoBelow.height() - 1), kTeal);
}

} // namespace
