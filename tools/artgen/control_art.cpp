// Colour controls: slider frames and thumb markers, the tri-circle backgrounds, the disc
// mask and the labels of the RGB and RGBA boxes.
#include "artwork.h"
#include "canvas.h"

#include <algorithm>
#include <cmath>

namespace zarnel::art {

namespace {

constexpr Rgba kActiveRow = Hex(0x000000);
constexpr Rgba kInactiveRow = Hex(0x333333);
constexpr Rgba kMagenta = Hex(0xFF00FF);

// Slider frame, 311 x 15: a rounded bar whose corners fade into the row background,
// "MAX" left of the track and "MIN" right of it. The track area x 28..283, y 1..13 is
// plain magenta; the slider always covers it with its ramp.
QImage SliderFrame(Rgba letters, Rgba background) {
    constexpr int kW = 311;
    constexpr int kH = 15;
    Canvas c(kW, kH, background);
    const Mask body = RoundedRectMask(kW, kH, QRectF(0, 0, kW, kH), 5.5, 5.5);
    const Mask inner = RoundedRectMask(kW, kH, QRectF(1, 1, kW - 2, kH - 2), 4.5, 4.5);
    c.paint(body, Hex(0x1C1C1C));
    c.paint(inner, [](int, int y) {
        return Mix(Hex(0x7A7A7A), Hex(0x3E3E3E), std::clamp((y - 1) / 12.0, 0.0, 1.0));
    });
    // Sunken track border one pixel around the magenta area.
    c.fillRect(27, 0, 258, kH, Hex(0x141414));
    c.fillRect(28, kH - 1, 256, 1, Hex(0x8A8A8A));
    c.fillRect(28, 1, 256, 13, kMagenta);

    const int maxW = PixelTextWidth("MAX", PixelFace::Caps5x7);
    const int minW = PixelTextWidth("MIN", PixelFace::Caps5x7);
    const Mask maxText = PixelTextMask(kW, kH, "MAX", PixelFace::Caps5x7, (27 - maxW + 1) / 2, 4);
    const Mask minText = PixelTextMask(kW, kH, "MIN", PixelFace::Caps5x7, 285 + (26 - minW) / 2, 4);
    // A dark drop shadow keeps the letters legible on the lighter top of the bar.
    c.paint(maxText.shifted(1, 1), Hex(0x000000, 0.6));
    c.paint(minText.shifted(1, 1), Hex(0x000000, 0.6));
    c.paint(maxText, letters);
    c.paint(minText, letters);
    return c.toRgb();
}

// Two white up-pointing 5 x 3 thumb markers: on black (x 0..4) and on 0x333333 (x 5..9).
QImage Markers() {
    Canvas c(10, 3);
    c.fillRect(0, 0, 5, 3, kActiveRow);
    c.fillRect(5, 0, 5, 3, kInactiveRow);
    const Rgba white = Hex(0xFFFFFF);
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
QImage TriBackground(bool checkered, Rgba background) {
    Canvas c(72, 72, background);
    const Mask disc = DiscMask(72, 72, 36.0, 36.0, 36.0);
    c.paint(disc, [checkered](int x, int y) {
        if (!checkered) {
            return Hex(0xFFFFFF);
        }
        return (x / 4 + y / 4) % 2 == 0 ? Hex(0xB4B4B4) : Hex(0xFFFFFF);
    });
    return c.toRgb();
}

// 44 x 44 disc mask: magenta, alpha 255 inside, 0 outside, partial on the rim.
QImage DiscMask44() {
    Canvas c(44, 44);
    c.paint(DiscMask(44, 44, 22.0, 22.0, 22.0), kMagenta);
    return c.toArgb();
}

// Box label: the word in white on a translucent dark tab whose right end is rounded.
QImage BoxLabel(const QString& text, int width) {
    constexpr int kH = 18;
    Canvas c(width, kH);
    const Mask tab = CoverageMask(width, kH, [width](double x, double y) {
        constexpr double r = 6.0;
        if (x <= width - r) {
            return y <= kH;
        }
        const double cy = std::clamp(y, r, kH - r);
        const double dx = x - (width - r);
        return dx * dx + (y - cy) * (y - cy) <= r * r;
    });
    c.paint(tab, Hex(0x101418, 0.62));
    c.paint(TextMask(width, kH, text, SansFont(10, true), QRectF(1, 0, width - 4, kH)),
            Hex(0xFFFFFF));
    return c.toArgb();
}

} // namespace

std::vector<Picture> DrawControlArt() {
    std::vector<Picture> out;
    const Rgba white = Hex(0xFFFFFF);
    const Rgba cyan = Hex(0x3CF0FF);
    out.push_back(Bitmap24(167, SliderFrame(white, kActiveRow)));
    out.push_back(Bitmap24(166, SliderFrame(white, kInactiveRow)));
    out.push_back(Bitmap24(180, SliderFrame(cyan, kActiveRow)));
    out.push_back(Bitmap24(179, SliderFrame(cyan, kInactiveRow)));
    out.push_back(Bitmap24(178, Markers()));
    out.push_back(Bitmap24(170, TriBackground(true, kActiveRow)));
    out.push_back(Bitmap24(171, TriBackground(true, kInactiveRow)));
    out.push_back(Bitmap24(177, TriBackground(false, kActiveRow)));
    out.push_back(Bitmap24(176, TriBackground(false, kInactiveRow)));
    out.push_back(Bitmap32(172, DiscMask44()));
    out.push_back(Bitmap32(182, BoxLabel(QStringLiteral("RGB"), 31)));
    out.push_back(Bitmap32(181, BoxLabel(QStringLiteral("RGBA"), 38)));
    return out;
}

} // namespace zarnel::art
