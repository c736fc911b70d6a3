#include "controls/colorpictures.h"

#include "platform/skin.h"

#include <algorithm>
#include <array>

namespace zarnel {

namespace {

constexpr std::uint8_t valueByte(std::uint32_t value, int index) {
    return std::uint8_t((value >> (8 * index)) & 0xFF);
}

// alpha / 255 for every alpha byte, worked out once: the same double as the division.
constexpr std::array<double, 256> kOpacity = [] {
    std::array<double, 256> table{};
    for (int i = 0; i < 256; ++i) {
        table[std::size_t(i)] = i / 255.0;
    }
    return table;
}();

// R, G and B of `under` become trunc(under (1 - a) + colour a); the fourth byte stays.
Pixel blendPixel(Pixel under, std::uint8_t red, std::uint8_t green, std::uint8_t blue, double a) {
    return makePixel(blendByte(pixelRed(under), red, a), blendByte(pixelGreen(under), green, a),
                     blendByte(pixelBlue(under), blue, a), pixelFourth(under));
}

Rect intersected(const Rect& a, const Rect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

// One pixel of the tri-circle work image: the discs' colour bytes and their coverage.
struct WorkPixel {
    std::array<std::uint8_t, 3> rgb{};
    std::uint8_t alpha = 0;
    bool isZero() const { return rgb[0] == 0 && rgb[1] == 0 && rgb[2] == 0 && alpha == 0; }
};

using WorkImage = std::array<WorkPixel, std::size_t(kTriCircleWorkWidth) * kTriCircleWorkHeight>;

// The discs' places in the work image, top-down. The picture was designed in bottom-up
// rows (red and green at row 0 of 63, blue 19 rows higher), so on a top-down surface
// red and green sit 19 rows below blue, and the work image's bottom row lands on row 63
// of the background: blue at the top, red bottom left, green bottom right.
struct DiscPlace {
    int channel; // 0 red, 1 green, 2 blue: the work byte and the value byte it writes
    int x;
    int y;
};
constexpr std::array<DiscPlace, 3> kDiscs = {{{0, 0, 19}, {1, 22, 19}, {2, 11, 0}}};
constexpr int kWorkOffsetX = 3;
constexpr int kWorkOffsetY = 1;

void stampDisc(WorkImage& work, const Surface& mask, const DiscPlace& disc, std::uint8_t v) {
    const int w = std::min({mask.width(), kDiscMaskSize, kTriCircleWorkWidth - disc.x});
    const int h = std::min({mask.height(), kDiscMaskSize, kTriCircleWorkHeight - disc.y});
    const int own = disc.channel;
    for (int my = 0; my < h; ++my) {
        for (int mx = 0; mx < w; ++mx) {
            const std::uint8_t m = pixelFourth(mask.pixel(mx, my));
            if (m == 0) {
                continue;
            }
            WorkPixel& p = work[std::size_t(disc.y + my) * kTriCircleWorkWidth + disc.x + mx];
            if (own == 0) {
                p.rgb[0] = v;
                p.alpha = m;
            } else if (p.isZero()) {
                p.rgb[std::size_t(own)] = v;
                p.alpha = m;
            } else if (m < 255) {
                // This disc's rim over an earlier disc. The other channels go through
                // b (1 - k) + k b, which loses one where the sum rounds below b.
                const double k = m / 255.0;
                for (int c = 0; c < 3; ++c) {
                    const double b = p.rgb[std::size_t(c)];
                    p.rgb[std::size_t(c)] = c == own ? std::uint8_t(int(double(v) * m / 255.0))
                                                     : std::uint8_t(int(b * (1.0 - k) + k * b));
                }
                p.alpha = 255;
            } else if (p.alpha == 255) {
                p.rgb[std::size_t(own)] = v;
            } else {
                // This disc's inside over an earlier disc's rim: the earlier channels are
                // weighed by that rim's coverage.
                const double w8 = p.alpha;
                for (int c = 0; c < own; ++c) {
                    p.rgb[std::size_t(c)] =
                        std::uint8_t(int(double(p.rgb[std::size_t(c)]) * w8 / 255.0));
                }
                p.rgb[std::size_t(own)] = v;
                p.alpha = 255;
            }
        }
    }
}

void blendLabel(Surface& box, const Surface* label) {
    if (label == nullptr) {
        return;
    }
    const int w = std::min(label->width(), box.width());
    const int h = std::min(label->height(), box.height());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Pixel l = label->pixel(x, y);
            const std::uint8_t la = pixelFourth(l);
            if (la == 0) {
                continue;
            }
            box.setPixel(x, y,
                         blendPixel(box.pixel(x, y), pixelRed(l), pixelGreen(l), pixelBlue(l),
                                    kOpacity[la]));
        }
    }
}

} // namespace

void drawCheckerboard(Surface& dc, const Rect& r) {
    int row = 0;
    for (int y = r.top; y <= r.bottom; y += kCheckerSquare, ++row) {
        const int h = y + kCheckerSquare < r.bottom ? kCheckerSquare : r.bottom - y;
        int column = 0;
        for (int x = r.left; x <= r.right; x += kCheckerSquare, ++column) {
            const int w = x + kCheckerSquare < r.right ? kCheckerSquare : r.right - x;
            if (w > 0 && h > 0) {
                dc.fill(x, y, w, h, (column + row) % 2 == 0 ? kCheckerGrey : kCheckerWhite);
            }
        }
    }
}

void drawAlphaFill(Surface& dc, const Rect& r, std::uint32_t value) {
    const Rect area = intersected(r, dc.rect());
    if (area.isEmpty()) {
        return;
    }
    const double a = kOpacity[valueByte(value, 3)];
    const std::uint8_t red = valueByte(value, 0);
    const std::uint8_t green = valueByte(value, 1);
    const std::uint8_t blue = valueByte(value, 2);
    for (int y = area.top; y < area.bottom; ++y) {
        Pixel* line = dc.row(y);
        for (int x = area.left; x < area.right; ++x) {
            line[x] = blendPixel(line[x], red, green, blue, a);
        }
    }
}

void paintChannelSwatches(Surface& dc, const std::array<Rect, 4>& swatches, std::uint32_t value) {
    for (int i = 0; i < 3; ++i) {
        // Only channel i's byte is non-zero: the channel's pure colour at its intensity.
        dc.fill(swatches[std::size_t(i)], Colorref(valueByte(value, i)) << (8 * i));
    }
    const Rect& alpha = swatches[3];
    if (alpha.isEmpty()) {
        return;
    }
    Surface swatch(alpha.width(), alpha.height());
    const Rect whole = swatch.rect();
    drawCheckerboard(swatch, whole);
    drawAlphaFill(swatch, whole, value);
    dc.copyFrom(alpha.left, alpha.top, alpha.width(), alpha.height(), swatch, 0, 0);
}

const Surface* triCircleBackground(const PanelSkin& skin, bool applyAlpha, bool active) {
    if (applyAlpha) {
        return skin.slot(active ? SkinSlot::CheckerDiscActive : SkinSlot::CheckerDiscInactive);
    }
    return skin.slot(active ? SkinSlot::WhiteDiscActive : SkinSlot::WhiteDiscInactive);
}

const Surface* triCircleMask(const PanelSkin& skin) {
    return skin.slot(SkinSlot::DiscMask);
}

void paintTriCircle(Surface& dc, Point topLeft, std::uint32_t value, const Surface* background,
                    const Surface* mask, bool applyAlpha) {
    if (background == nullptr) {
        return;
    }
    Surface picture(kTriCircleSize, kTriCircleSize);
    picture.copyFrom(0, 0, kTriCircleSize, kTriCircleSize, *background, 0, 0);

    if (mask != nullptr) {
        WorkImage work{};
        for (const DiscPlace& disc : kDiscs) {
            stampDisc(work, *mask, disc, valueByte(value, disc.channel));
        }

        if (applyAlpha) {
            const std::uint8_t a = valueByte(value, 3);
            // The alpha byte as a percentage, 0 to 99.6, kept in single precision.
            const float f = float(a / 2.56);
            for (WorkPixel& p : work) {
                if (p.alpha == 255) {
                    p.alpha = a;
                } else if (p.alpha != 0) {
                    p.alpha = std::uint8_t(int((p.alpha / 100.0) * double(f)));
                }
            }
        }

        for (int y = 0; y < kTriCircleWorkHeight; ++y) {
            for (int x = 0; x < kTriCircleWorkWidth; ++x) {
                const WorkPixel& p = work[std::size_t(y) * kTriCircleWorkWidth + x];
                if (p.alpha == 0) {
                    continue;
                }
                const int bx = x + kWorkOffsetX;
                const int by = y + kWorkOffsetY;
                picture.setPixel(bx, by,
                                 blendPixel(picture.pixel(bx, by), p.rgb[0], p.rgb[1], p.rgb[2],
                                            kOpacity[p.alpha]));
            }
        }
    }

    dc.copyFrom(topLeft.x, topLeft.y, kTriCircleSize, kTriCircleSize, picture, 0, 0);
}

void paintColorBoxes(Surface& dc, std::uint32_t value, const Surface* rgbLabel,
                     const Surface* rgbaLabel) {
    dc.frameRect(kRgbBoxOutline, kColorBoxOutline);
    dc.frameRect(kRgbaBoxOutline, kColorBoxOutline);

    Surface box(kColorBoxInnerWidth, kColorBoxInnerHeight);
    // Two pixels wider than the box; the surface clips the rest.
    const Rect fillArea{0, 0, kColorBoxInnerWidth + 2, kColorBoxInnerHeight};

    box.fill(fillArea, Colorref(value & 0xFFFFFF));
    blendLabel(box, rgbLabel);
    dc.copyFrom(kRgbBoxInner.x, kRgbBoxInner.y, box.width(), box.height(), box, 0, 0);

    drawCheckerboard(box, fillArea);
    drawAlphaFill(box, fillArea, value);
    blendLabel(box, rgbaLabel);
    dc.copyFrom(kRgbaBoxInner.x, kRgbaBoxInner.y, box.width(), box.height(), box, 0, 0);
}

Surface buildSliderRamp(int selector, std::uint32_t value) {
    int channel = 0;
    switch (selector) {
    case 9:
        channel = 0;
        break;
    case 10:
        channel = 1;
        break;
    case 5:
        channel = 2;
        break;
    case 6:
        channel = 3;
        break;
    default:
        return {};
    }
    Surface ramp(kRampWidth, kRampHeight);
    if (channel == 3) {
        drawCheckerboard(ramp, ramp.rect());
    }
    const std::uint8_t red = valueByte(value, 0);
    const std::uint8_t green = valueByte(value, 1);
    const std::uint8_t blue = valueByte(value, 2);
    for (int x = 0; x < kRampWidth; ++x) {
        const int m = 255 - x; // 255 at "MAX", 0 at "MIN"
        const auto level = std::uint8_t(m);
        if (channel != 3) {
            const Pixel colour = channel == 0   ? makePixel(level, 0, 0, 0xFF)
                                 : channel == 1 ? makePixel(0, level, 0, 0xFF)
                                                : makePixel(0, 0, level, 0xFF);
            for (int y = 0; y < kRampHeight; ++y) {
                ramp.row(y)[x] = colour;
            }
            continue;
        }
        // A column of the checkerboard holds runs of one pixel value: each run is blended
        // once.
        Pixel under = 0;
        Pixel blended = 0;
        for (int y = 0; y < kRampHeight; ++y) {
            Pixel& p = ramp.row(y)[x];
            if (y == 0 || p != under) {
                under = p;
                blended = blendPixel(under, red, green, blue, kOpacity[std::size_t(m)]);
            }
            p = blended;
        }
    }
    return ramp;
}

} // namespace zarnel
