// Main window and dialog pictures: the striped background, the logo strip, the image
// buttons, the About picture and the application icon.
#include "artwork.h"
#include "canvas.h"

#include <QPainterPathStroker>
#include <QTransform>

#include <cmath>
#include <functional>

namespace zarnel::art {

namespace {

// Ground of the logo strip and the About picture: red 129, green 190, blue 190.
constexpr Rgba kTeal = hex(0x81BEBE);
constexpr Rgba kCompanyGrey = hex(0x5C6868);
constexpr Rgba kProductBlue = hex(0x1D4C98);

// Window background, 550 x 600: grey 104 at the top to grey 77 at the bottom, crossed
// by fine diagonal stripes. Rows `top` to `top + height - 1` of it; rows past 600 go on
// with the same gradient and stripes.
QImage backgroundRows(int top, int height) {
    constexpr int kW = 550;
    constexpr int kH = 600;
    Canvas c(kW, height);
    for (int row = 0; row < height; ++row) {
        const int y = top + row;
        const double grey = 104.0 - 27.0 * y / (kH - 1);
        for (int x = 0; x < kW; ++x) {
            const int phase = (x + y) % 4;
            const double shade = phase == 0 ? -5.0 : (phase == 1 ? 2.0 : 0.0);
            const double v = (grey + shade) / 255.0;
            c.at(x, row) = {v, v, v, 1.0};
        }
    }
    return c.toRgb();
}

QImage background() {
    return backgroundRows(0, 600);
}

// What the window shows below the background and the logo strip while the float panel
// makes it taller: the next 134 rows of both.
constexpr int kFloatRows = 134;

QImage backgroundBelow() {
    return backgroundRows(600, kFloatRows);
}

QImage logoStripBelow() {
    return Canvas(58, kFloatRows, kTeal).toRgb();
}

// The product emblem, s x s: a dark rounded square holding the four bytes of a colour
// value as four cells: red, green, blue and a checkerboard for alpha.
Canvas emblem(int s) {
    const int b = std::max(1, s / 16);
    const int gap = b + (s - 3 * b) % 2;
    const int cell = (s - 2 * b - gap) / 2;
    Canvas c(s, s);
    const double radius = std::max(2.0, s / 6.0);
    const Mask outline = roundedRectMask(s, s, QRectF(0, 0, s, s), radius, radius);
    c.paint(outline, hex(0x1B252B));
    const Rgba colours[3] = {hex(0xE2392E), hex(0x36B44A), hex(0x2C6DD8)};
    const int sq = std::max(2, s / 10);
    for (int i = 0; i < 4; ++i) {
        const int x0 = b + (i % 2) * (cell + gap);
        const int y0 = b + (i / 2) * (cell + gap);
        const double inner = std::max(0.0, radius - b);
        // Only the cell in each outer corner follows the emblem's rounding.
        const Mask cellMask = coverageMask(s, s, [=](double x, double y) {
            if (x < x0 || y < y0 || x > x0 + cell || y > y0 + cell) {
                return false;
            }
            const double cx = std::clamp(x, b + inner, s - b - inner);
            const double cy = std::clamp(y, b + inner, s - b - inner);
            return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= inner * inner;
        });
        c.paint(cellMask, [&](int x, int y) {
            if (i < 3) {
                const double t = double(y - y0) / std::max(1, cell);
                return mix(scale(colours[i], 1.25), scale(colours[i], 0.85), t);
            }
            return ((x - x0) / sq + (y - y0) / sq) % 2 == 0 ? hex(0xB4B4B4) : hex(0xFFFFFF);
        });
        // From 32 pixels on the colour cells carry bit digits, scaled up whole pixels.
        if (i < 3 && s >= 32) {
            const int zoom = std::max(1, cell / 9);
            const char digit[2] = {i == 1 ? '0' : '1', 0};
            const Mask glyph = pixelTextMask(4, 7, digit, PixelFace::Digits4x7, 0, 0);
            Mask big(s, s);
            const int gx = x0 + (cell - 4 * zoom + 1) / 2;
            const int gy = y0 + (cell - 7 * zoom + 1) / 2;
            for (int y = 0; y < 7 * zoom; ++y) {
                for (int x = 0; x < 4 * zoom; ++x) {
                    big.set(gx + x, gy + y, glyph.at(x / zoom, y / zoom));
                }
            }
            c.paint(big.shifted(zoom > 1 ? 1 : 0, 1), hex(0x000000, 0.35));
            c.paint(big, hex(0xFFFFFF, 0.92));
        }
    }
    return c;
}

QImage logoStrip() {
    constexpr int kW = 58;
    constexpr int kH = 600;
    Canvas c(kW, kH, kTeal);
    QFont company = sansFont(34, true);
    company.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    const Mask name = textMaskDown(kW, kH, QStringLiteral("TOLVIK"), company, 29.5, 118);
    c.paint(name.shifted(-1, 1), hex(0xB6E2E2, 0.8));
    c.paint(name, kCompanyGrey);
    c.draw(emblem(40), 9, 280);
    const QFont product = sansFont(10, true);
    c.paint(textMask(kW, kH, QStringLiteral("HALVERN"), product, QRectF(0, 540, kW, 14)),
            kProductBlue);
    c.paint(textMask(kW, kH, QStringLiteral("ZARNEL"), product, QRectF(0, 555, kW, 14)),
            kProductBlue);
    return c.toRgb();
}

// ---------------------------------------------------------------------------------------
// Image buttons, 32 x 32 with straight alpha. The outer outline is a rounded square of
// radius 14.5 antialiased over one pixel, which leaves exactly 36 fully transparent
// pixels in each corner (144 in all).

constexpr int kButton = 32;
constexpr double kEnvelopeRadius = 14.5;

double envelopeCoverage(int x, int y) {
    const double px = x + 0.5;
    const double py = y + 0.5;
    const double cx = std::clamp(px, kEnvelopeRadius, kButton - kEnvelopeRadius);
    const double cy = std::clamp(py, kEnvelopeRadius, kButton - kEnvelopeRadius);
    const double d = std::hypot(px - cx, py - cy);
    return std::clamp(kEnvelopeRadius + 0.5 - d, 0.0, 1.0);
}

using SymbolMask = std::function<Mask()>;

QImage buttonArt(Rgba base, const SymbolMask& symbol, bool bright) {
    Canvas c(kButton, kButton);
    Mask envelope(kButton, kButton);
    for (int y = 0; y < kButton; ++y) {
        for (int x = 0; x < kButton; ++x) {
            envelope.set(x, y, envelopeCoverage(x, y));
        }
    }
    // A soft dark rim all round: the button looks set into the surface.
    c.paint(envelope, hex(0x0C0C0C, bright ? 0.55 : 0.35));

    const Rgba tone = bright ? base : scale(mix(base, hex(0x808080), 0.35), 0.8);
    const double bodyAlpha = bright ? 1.0 : 0.66;
    const Mask body = roundedRectMask(kButton, kButton, QRectF(1.5, 1.5, 29, 29), 9.0, 9.0);
    const Mask face = roundedRectMask(kButton, kButton, QRectF(2.5, 2.5, 27, 27), 8.0, 8.0);
    c.paint(body, withAlpha(scale(tone, 0.45), bodyAlpha));
    c.paint(face, [&](int, int y) {
        return withAlpha(mix(scale(tone, 1.3), scale(tone, 0.72), (y - 2.5) / 27.0), bodyAlpha);
    });
    // Gloss on the upper half.
    const Mask gloss = coverageMask(kButton, kButton, [](double x, double y) {
        const double dx = (x - 16.0) / 12.5;
        const double dy = (y - 9.0) / 7.0;
        return dx * dx + dy * dy <= 1.0 && y < 15.0;
    });
    c.paint(gloss, [&](int, int y) {
        return hex(0xFFFFFF, (bright ? 0.38 : 0.22) * std::clamp((15.0 - y) / 13.0, 0.0, 1.0));
    });

    const Mask sym = symbol();
    c.paint(sym.shifted(0, 1), hex(0x000000, bright ? 0.45 : 0.3));
    c.paint(sym, bright ? hex(0xFFFFFF) : hex(0xE4E4E4, 0.85));

    c.clip(envelope);
    // Every pixel the outline touches stays at least faintly visible, so the only
    // transparent pixels are those of the four corners.
    for (int y = 0; y < kButton; ++y) {
        for (int x = 0; x < kButton; ++x) {
            if (envelope.at(x, y) > 0.0) {
                c.at(x, y).a = std::max(c.at(x, y).a, 1.0 / 255.0);
            }
        }
    }
    return c.toArgb();
}

Mask crossSymbol() {
    QPainterPath p;
    p.moveTo(11, 11);
    p.lineTo(21, 21);
    p.moveTo(21, 11);
    p.lineTo(11, 21);
    return strokeMask(kButton, kButton, p, 4.0);
}

Mask tickSymbol() {
    QPainterPath p;
    p.moveTo(9.5, 16.5);
    p.lineTo(14.0, 21.0);
    p.lineTo(22.5, 10.5);
    return strokeMask(kButton, kButton, p, 4.0);
}

Mask infoSymbol() {
    return textMask(kButton, kButton, QStringLiteral("i"), serifFont(22, true),
                    QRectF(0, 0, kButton, kButton - 1));
}

// A spanner over a screwdriver, crossed.
Mask toolsSymbol() {
    QPainterPath driver;
    driver.moveTo(9.5, 9.5);
    driver.lineTo(13.5, 13.5);
    QPainterPath shaft;
    shaft.moveTo(13.5, 13.5);
    shaft.lineTo(22.5, 22.5);
    Mask m = strokeMask(kButton, kButton, driver, 5.0);
    m.unite(strokeMask(kButton, kButton, shaft, 2.2, Qt::FlatCap));

    QPainterPathStroker stroker;
    stroker.setWidth(4.0);
    stroker.setCapStyle(Qt::RoundCap);
    QPainterPath handle;
    handle.moveTo(10.0, 22.0);
    handle.lineTo(18.0, 14.0);
    QPainterPath spanner = stroker.createStroke(handle);
    QPainterPath head;
    head.addEllipse(QPointF(20.5, 11.5), 5.5, 5.5);
    spanner = spanner.united(head);
    // The jaw: a slot opening towards the upper right.
    QPainterPath slot;
    slot.addRect(QRectF(-1.6, -8.0, 3.2, 8.0));
    const QTransform t = QTransform().translate(20.5, 11.5).rotate(45.0);
    spanner = spanner.subtracted(t.map(slot));
    // A dark gap separates the spanner from the screwdriver beneath it.
    const Mask spannerMask = pathMask(kButton, kButton, spanner);
    QPainterPathStroker gapStroker;
    gapStroker.setWidth(2.0);
    const Mask gap = pathMask(kButton, kButton, gapStroker.createStroke(spanner).united(spanner));
    m.subtract(gap);
    m.unite(spannerMask);
    return m;
}

// ---------------------------------------------------------------------------------------
// About picture, 421 x 263, on the teal ground.

QImage aboutPicture() {
    constexpr int kW = 421;
    constexpr int kH = 263;
    Canvas c(kW, kH, kTeal);
    QFont company = sansFont(44, true);
    company.setLetterSpacing(QFont::AbsoluteSpacing, 8);
    const Mask name = textMask(kW, kH, QStringLiteral("TOLVIK"), company, QRectF(0, 4, kW, 56));
    c.paint(name.shifted(1, 1), hex(0xB6E2E2, 0.8));
    c.paint(name, kCompanyGrey);

    c.draw(emblem(48), (kW - 48) / 2, 68);

    QFont product = sansFont(22, true);
    product.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    c.paint(textMask(kW, kH, QStringLiteral("HALVERN ZARNEL"), product, QRectF(0, 122, kW, 30)),
            kProductBlue);
    c.fillRect(40, 161, kW - 80, 1, hex(0x4F8585));
    c.fillRect(40, 162, kW - 80, 1, hex(0xA9D9D9));

    const QFont small = sansFont(11);
    const Rgba ink = hex(0x1A2A2A);
    const char* lines[] = {
        "Halvern Zarnel 1.0",
        "Copyright \xC2\xA9 2025\xE2\x80\x93"
        "2026 Tolvik. All rights reserved.",
        "The Zarnel developers <zarnel@example.org>",
        "https://www.example.org/zarnel",
    };
    int y = 173;
    for (const char* line : lines) {
        c.paint(textMask(kW, kH, QString::fromUtf8(line), small, QRectF(0, y, kW, 17)), ink);
        y += 20;
    }
    return c.toRgb();
}

Picture icon(int size) {
    Canvas c = emblem(size);
    return {206, QStringLiteral("icons/206-%1.png").arg(size), c.toArgb()};
}

} // namespace

std::vector<Picture> drawWindowArt() {
    std::vector<Picture> out;
    out.push_back(bitmap24(BitmapId::Background, background()));
    out.push_back(bitmap24(BitmapId::Logo, logoStrip()));
    out.push_back(bitmap24(BitmapId::BackgroundBelow, backgroundBelow()));
    out.push_back(bitmap24(BitmapId::LogoBelow, logoStripBelow()));

    const Rgba blue = hex(0x2E6FD8);
    const Rgba red = hex(0xD9342B);
    const Rgba green = hex(0x2FA344);
    out.push_back(bitmap32(BitmapId::SettingsButton, buttonArt(blue, toolsSymbol, false)));
    out.push_back(bitmap32(BitmapId::SettingsButtonBright, buttonArt(blue, toolsSymbol, true)));
    out.push_back(bitmap32(BitmapId::CloseButton, buttonArt(red, crossSymbol, false)));
    out.push_back(bitmap32(BitmapId::CloseButtonBright, buttonArt(red, crossSymbol, true)));
    out.push_back(bitmap32(BitmapId::AboutButton, buttonArt(green, infoSymbol, false)));
    out.push_back(bitmap32(BitmapId::AboutButtonBright, buttonArt(green, infoSymbol, true)));
    out.push_back(bitmap32(BitmapId::OkButton, buttonArt(green, tickSymbol, false)));
    out.push_back(bitmap32(BitmapId::OkButtonBright, buttonArt(green, tickSymbol, true)));

    out.push_back(bitmap24(BitmapId::AboutPicture, aboutPicture()));
    for (int size : {16, 32, 48}) {
        out.push_back(icon(size));
    }
    return out;
}

std::vector<Picture> drawDesktopArt() {
    Picture large = icon(256);
    large.file = QStringLiteral("icons/large/206-256.png");
    return {large};
}

std::vector<QImage> drawWindowsIconSizes() {
    std::vector<QImage> out;
    for (int size : {16, 20, 24, 32, 40, 48, 64, 256}) {
        out.push_back(icon(size).image);
    }
    return out;
}

} // namespace zarnel::art
