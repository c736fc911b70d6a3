// Colour controls: slider frames and thumb markers, the tri-circle backgrounds, the disc
// mask and the labels of the RGB and RGBA boxes.
#include "artwork.h"
#include "canvas.h"

#include <algorithm>
#include <cmath>

namespace zarnel::art {

namespace {

constexpr Rgba kActiveRow = hex(0x000000);
constexpr Rgba kInactiveRow = hex(0x333333);
constexpr Rgba kMagenta = hex(0xFF00FF);

// Slider frame, 311 x 15: a rounded bar whose corners fade into the row background,
// "MAX" left of the track and "MIN" right of it. The track area x 28..283, y 1..13 is
// plain magenta; the slider always covers it with its ramp.
QImage sliderFrame(Rgba letters, Rgba background) {
    constexpr int kW = 311;
    constexpr int kH = 15;
    Canvas c(kW, kH, background);
    const Mask body = roundedRectMask(kW, kH, QRectF(0, 0, kW, kH), 5.5, 5.5);
    const Mask inner = roundedRectMask(kW, kH, QRectF(1, 1, kW - 2, kH - 2), 4.5, 4.5);
    c.paint(body, hex(0x1C1C1C));
    c.paint(inner, [](int, int y) {
        return mix(hex(0x7A7A7A), hex(0x3E3E3E), std::clamp((y - 1) / 12.0, 0.0, 1.0));
    });
    // Sunken track border one pixel around the magenta area.
    c.fillRect(27, 0, 258, kH, hex(0x141414));
    c.fillRect(28, kH - 1, 256, 1, hex(0x8A8A8A));
    c.fillRect(28, 1, 256, 13, kMagenta);

    const int maxW = pixelTextWidth("MAX", PixelFace::Caps5x7);
    const int minW = pixelTextWidth("MIN", PixelFace::Caps5x7);
    const Mask maxText = pixelTextMask(kW, kH, "MAX", PixelFace::Caps5x7, (27 - maxW + 1) / 2, 4);
    const Mask minText = pixelTextMask(kW, kH, "MIN", PixelFace::Caps5x7, 285 + (26 - minW) / 2, 4);
    // A dark drop shadow keeps the letters legible on the lighter top of the bar.
    c.paint(maxText.shifted(1, 1), hex(0x000000, 0.6));
    c.paint(minText.shifted(1, 1), hex(0x000000, 0.6));
    c.paint(maxText, letters);
    c.paint(minText, letters);
    return c.toRgb();
}

// Two white up-pointing 5 x 3 thumb markers: on black (x 0..4) and on 0x333333 (x 5..9).
QImage markers() {
    Canvas c(10, 3);
    c.fillRect(0, 0, 5, 3, kActiveRow);
    c.fillRect(5, 0, 5, 3, kInactiveRow);
    const Rgba white = hex(0xFFFFFF);
    for (int x0 : {0, 5}) {
        c.at(x0 + 2, 0) = white;
        c.fillRect(x0 + 1, 1, 3, 1, white);
        c.fillRect(x0, 2, 5, 1, white);
    }
    return c.toRgb();
}

// 72 x 72 tri-circle background: a disc of radius 36 on the row background, either
// white or of 4 x 4 grey (0xB4B4B4) and white squares, the top-left square grey as in
// the checkerboard fill.
QImage triBackground(bool checkered, Rgba background) {
    Canvas c(72, 72, background);
    const Mask disc = discMask(72, 72, 36.0, 36.0, 36.0);
    c.paint(disc, [checkered](int x, int y) {
        if (!checkered) {
            return hex(0xFFFFFF);
        }
        return (x / 4 + y / 4) % 2 == 0 ? hex(0xB4B4B4) : hex(0xFFFFFF);
    });
    return c.toRgb();
}

// 44 x 44 disc mask: magenta, alpha 255 inside, 0 outside, partial on the rim.
QImage discMask44() {
    Canvas c(44, 44);
    c.paint(discMask(44, 44, 22.0, 22.0, 22.0), kMagenta);
    return c.toArgb();
}

// Box label: the word in white on a translucent dark tab whose right end is rounded.
QImage boxLabel(const QString& text, int width) {
    constexpr int kH = 18;
    Canvas c(width, kH);
    const Mask tab = coverageMask(width, kH, [width](double x, double y) {
        constexpr double r = 6.0;
        if (x <= width - r) {
            return y <= kH;
        }
        const double cy = std::clamp(y, r, kH - r);
        const double dx = x - (width - r);
        return dx * dx + (y - cy) * (y - cy) <= r * r;
    });
    c.paint(tab, hex(0x101418, 0.62));
    c.paint(textMask(width, kH, text, sansFont(10, true), QRectF(1, 0, width - 4, kH)),
            hex(0xFFFFFF));
    return c.toArgb();
}

} // namespace

std::vector<Picture> drawControlArt() {
    std::vector<Picture> out;
    const Rgba white = hex(0xFFFFFF);
    const Rgba cyan = hex(0x3CF0FF);
    out.push_back(bitmap24(BitmapId::SliderFrameOnBlack, sliderFrame(white, kActiveRow)));
    out.push_back(bitmap24(BitmapId::SliderFrameOnGrey, sliderFrame(white, kInactiveRow)));
    out.push_back(bitmap24(BitmapId::SliderFrameFocusedOnBlack, sliderFrame(cyan, kActiveRow)));
    out.push_back(bitmap24(BitmapId::SliderFrameFocusedOnGrey, sliderFrame(cyan, kInactiveRow)));
    out.push_back(bitmap24(BitmapId::SliderMarkers, markers()));
    out.push_back(bitmap24(BitmapId::CheckerDiscOnBlack, triBackground(true, kActiveRow)));
    out.push_back(bitmap24(BitmapId::CheckerDiscOnGrey, triBackground(true, kInactiveRow)));
    out.push_back(bitmap24(BitmapId::WhiteDiscOnBlack, triBackground(false, kActiveRow)));
    out.push_back(bitmap24(BitmapId::WhiteDiscOnGrey, triBackground(false, kInactiveRow)));
    out.push_back(bitmap32(BitmapId::DiscMask, discMask44()));
    out.push_back(bitmap32(BitmapId::RgbLabel, boxLabel(QStringLiteral("RGB"), 31)));
    out.push_back(bitmap32(BitmapId::RgbaLabel, boxLabel(QStringLiteral("RGBA"), 38)));
    return out;
}

} // namespace zarnel::art
