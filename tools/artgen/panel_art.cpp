// panel skin: the five headers in their bright and dim looks, the sign toggles, the row
// labels, the bit cell strips and the bit buttons. Every picture is 24-bit.
#include "artwork.h"
#include "canvas.h"

#include <QFontMetrics>

#include <algorithm>
#include <array>
#include <cmath>

namespace zarnel::art {

namespace {

constexpr int kHeaderWidth = 483;
constexpr int kHeaderHeight = 26;
// The panel's transparent colour: header pixels of exactly this colour are not drawn.
constexpr std::uint32_t kKey = 0x666666;

// Row and decimal backgrounds the pictures sit on (0xRRGGBB).
constexpr Rgba kActiveRow = hex(0x000000);
constexpr Rgba kInactiveRow = hex(0x333333);
constexpr Rgba kActiveDecimal = hex(0xFFFFFF);
constexpr Rgba kInactiveDecimal = hex(0xCCCCCC);

// The float panel's parts, in their fields, row labels and bit cells (0xRRGGBB); the
// fraction's is the lit bit cell's of every panel.
constexpr Rgba kSignColour = hex(0xFFB020);
constexpr Rgba kExponentColour = hex(0x5CC8FF);
constexpr Rgba kFractionColour = hex(0xB6E830);

enum class Hue { Green, Cyan, Amber };

struct HeaderLook {
    Rgba top;    // body colour under the top highlight
    Rgba bottom; // body colour at the bottom row
    Rgba edge;   // outline and column separators
    Rgba shine;  // top highlight and the light side of the separators
    Rgba text;
};

HeaderLook lookOf(Hue hue, bool bright) {
    if (hue == Hue::Green) {
        return bright ? HeaderLook{hex(0xA6EA86), hex(0x4DAA3C), hex(0x2B6A22), hex(0xD8F7C8),
                                   hex(0x10380C)}
                      : HeaderLook{hex(0x65775F), hex(0x465744), hex(0x2F3C2D), hex(0x7E8F78),
                                   hex(0xB4C6AE)};
    }
    if (hue == Hue::Cyan) {
        return bright ? HeaderLook{hex(0x9AEDF5), hex(0x35AFC2), hex(0x1D6672), hex(0xD6FAFD),
                                   hex(0x0A3940)}
                      : HeaderLook{hex(0x5F787C), hex(0x425A5E), hex(0x2C3D40), hex(0x7A9296),
                                   hex(0xAFC6C9)};
    }
    return bright ? HeaderLook{hex(0xF6D88E), hex(0xCF9630), hex(0x7A5214), hex(0xFCEFD2),
                               hex(0x3C2606)}
                  : HeaderLook{hex(0x7A715C), hex(0x58503F), hex(0x3B352A), hex(0x938A73),
                               hex(0xCCC2A8)};
}

// Body colour of a header at row y (0..25), without outline or highlight.
Rgba headerBody(const HeaderLook& look, int y) {
    return mix(look.top, look.bottom, std::clamp((y - 1) / 23.0, 0.0, 1.0));
}

QFont titleFont() {
    return sansFont(11, true);
}

// The header outline: rounded top corners, slightly rounded bottom corners. Pixels the
// shape barely touches become the key colour, so the panel's surroundings show there.
Mask headerShape() {
    return roundedRectMask(kHeaderWidth, kHeaderHeight, QRectF(0, 0, kHeaderWidth, kHeaderHeight),
                           6.0, 2.5);
}

void paintSeparator(Canvas& c, const HeaderLook& look, int x) {
    for (int y = 2; y < kHeaderHeight - 1; ++y) {
        c.at(x, y) = mix(headerBody(look, y), look.edge, 0.8);
        c.at(x + 1, y) = mix(headerBody(look, y), look.shine, 0.45);
    }
}

void paintTitle(Canvas& c, const HeaderLook& look, const QString& text, QRectF box,
                int flags = Qt::AlignCenter) {
    // A faint light line under the letters lifts them off the gradient.
    const Mask m = textMask(c.width(), c.height(), text, titleFont(), box, flags);
    c.paint(m.shifted(0, 1), withAlpha(look.shine, 0.35));
    c.paint(m, look.text);
}

Canvas headerCanvas(const HeaderLook& look) {
    Canvas c(kHeaderWidth, kHeaderHeight);
    for (int y = 0; y < kHeaderHeight; ++y) {
        c.fillRect(0, y, kHeaderWidth, 1, headerBody(look, y));
    }
    c.fillRect(0, 1, kHeaderWidth, 1, mix(headerBody(look, 1), look.shine, 0.7));
    c.fillRect(0, kHeaderHeight - 1, kHeaderWidth, 1, look.edge);
    return c;
}

// Applies the outline and the key-coloured corners, then makes sure no pixel inside the
// shape equals the key colour by accident.
QImage finishHeader(Canvas& c, const HeaderLook& look) {
    const Mask outer = headerShape();
    const Mask inner = roundedRectMask(kHeaderWidth, kHeaderHeight,
                                       QRectF(1, 1, kHeaderWidth - 2, kHeaderHeight - 1), 5.0, 1.5);
    for (int y = 0; y < kHeaderHeight; ++y) {
        for (int x = 0; x < kHeaderWidth; ++x) {
            const double ring = std::clamp(outer.at(x, y) - inner.at(x, y), 0.0, 1.0);
            c.at(x, y) = mix(c.at(x, y), look.edge, ring);
        }
    }
    QImage img = c.toRgb();
    const QRgb key = 0xFF000000u | kKey;
    const QRgb rim = qRgb(0x5E, 0x5E, 0x5E);
    for (int y = 0; y < kHeaderHeight; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < kHeaderWidth; ++x) {
            const double cov = outer.at(x, y);
            if (cov < 0.3) {
                line[x] = key;
                continue;
            }
            if (cov < 1.0) {
                const Rgba body = hex(line[x] & 0xFFFFFF);
                const Rgba mixed = mix(hex(rim & 0xFFFFFF), body, cov);
                line[x] = qRgb(toByte(mixed.r), toByte(mixed.g), toByte(mixed.b));
            }
            if (line[x] == key) {
                line[x] = qRgb(0x67, 0x67, 0x67);
            }
        }
    }
    return img;
}

QImage header32(bool bright) {
    const HeaderLook look = lookOf(Hue::Green, bright);
    Canvas c = headerCanvas(look);
    paintTitle(c, look, QStringLiteral("32 BIT"), QRectF(1, 0, 56, kHeaderHeight));
    return finishHeader(c, look);
}

// The float panel's header: its title where the 32-bit panel has its own; no sign toggle.
QImage headerFloat(bool bright) {
    const HeaderLook look = lookOf(Hue::Amber, bright);
    Canvas c = headerCanvas(look);
    paintTitle(c, look, QStringLiteral("32 BIT FLOAT"), QRectF(1, 0, 112, kHeaderHeight));
    return finishHeader(c, look);
}

// column c (0-based) of a number header: width title left of the toggle, the part's
// name right of it. The toggle itself covers (toggleX, 2)..(toggleX + toggleW, 26).
void paintNumberColumn(Canvas& c, const HeaderLook& look, int left, int toggleX, int toggleW,
                       const QString& width, const QString& part) {
    paintTitle(c, look, width, QRectF(left, 0, toggleX - left, kHeaderHeight));
    paintTitle(c, look, part, QRectF(toggleX + toggleW + 6, 0, 60, kHeaderHeight),
               Qt::AlignLeft | Qt::AlignVCenter);
}

QImage header16(bool bright) {
    const HeaderLook look = lookOf(Hue::Green, bright);
    Canvas c = headerCanvas(look);
    paintSeparator(c, look, 241);
    paintNumberColumn(c, look, 1, 57, 75, QStringLiteral("16 BIT"), QStringLiteral("LO:32"));
    paintNumberColumn(c, look, 243, 297, 75, QStringLiteral("16 BIT"), QStringLiteral("HI:32"));
    return finishHeader(c, look);
}

QImage header8(bool bright) {
    const HeaderLook look = lookOf(Hue::Green, bright);
    Canvas c = headerCanvas(look);
    for (int x : {121, 241, 361}) {
        paintSeparator(c, look, x);
    }
    const std::array<const char*, 4> parts = {"LO:16", "HI:16", "LO:16", "HI:16"};
    for (int col = 0; col < 4; ++col) {
        const int left = col == 0 ? 1 : 120 * col + 3;
        paintNumberColumn(c, look, left, 48 + 120 * col, 20, QStringLiteral("8 BIT"),
                          QString::fromLatin1(parts[std::size_t(col)]));
    }
    return finishHeader(c, look);
}

QImage headerColour(bool bright) {
    const HeaderLook look = lookOf(Hue::Cyan, bright);
    Canvas c = headerCanvas(look);
    for (int x : {121, 241, 361}) {
        paintSeparator(c, look, x);
    }
    struct Channel {
        const char* name;
        Rgba chip;
    };
    const std::array<Channel, 4> channels = {{{"RED", hex(0xE02020)},
                                              {"GREEN", hex(0x20C020)},
                                              {"BLUE", hex(0x2040E8)},
                                              {"ALPHA", hex(0xFFFFFF)}}};
    const QFontMetrics fm(titleFont());
    for (int col = 0; col < 4; ++col) {
        const QString name = QString::fromLatin1(channels[std::size_t(col)].name);
        const int left = 1 + 120 * col;
        const int textW = fm.horizontalAdvance(name);
        const int total = 9 + 5 + textW;
        const int x0 = left + (120 - total) / 2;
        // Channel chip: a framed 9 x 9 square of the channel's colour (a little
        // checkerboard for alpha).
        const int cy = 8;
        for (int y = 0; y < 9; ++y) {
            for (int x = 0; x < 9; ++x) {
                Rgba v = channels[std::size_t(col)].chip;
                if (col == 3) {
                    v = ((x - 1) / 3 + (y - 1) / 3) % 2 == 0 ? hex(0xB4B4B4) : hex(0xFFFFFF);
                }
                if (!bright) {
                    v = mix(v, headerBody(look, cy + y), 0.45);
                }
                const bool border = x == 0 || y == 0 || x == 8 || y == 8;
                c.at(x0 + x, cy + y) = border ? look.edge : v;
            }
        }
        paintTitle(c, look, name, QRectF(x0 + 14, 0, textW + 4, kHeaderHeight),
                   Qt::AlignLeft | Qt::AlignVCenter);
    }
    return finishHeader(c, look);
}

// ---------------------------------------------------------------------------------------
// sign toggles: tabs that hang from the header onto the decimal row below, so their
// face ends in the decimal row's own colour.

enum class ToggleLook { Bright, Dim, Hover };

QImage toggle(const QString& text, int width, ToggleLook kind, int fontSize) {
    constexpr int kHeight = 24;
    constexpr int kTop = 2; // the toggle's top row lies at header row 2
    const bool bright = kind != ToggleLook::Dim;
    const HeaderLook header = lookOf(Hue::Green, bright);
    const Rgba faceBottom = bright ? kActiveDecimal : kInactiveDecimal;
    const Rgba faceTop = bright ? hex(0xE2E2E2) : hex(0xAFAFAF);
    const Rgba letters = kind == ToggleLook::Bright  ? hex(0xD41414)
                         : kind == ToggleLook::Hover ? hex(0x1446E6)
                                                     : hex(0x6A6A6A);

    Canvas c(width, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        c.fillRect(0, y, width, 1, headerBody(header, y + kTop));
    }
    const Mask outer = roundedRectMask(width, kHeight, QRectF(0, 0, width, kHeight + 4), 5.0, 0);
    const Mask inner =
        roundedRectMask(width, kHeight, QRectF(1, 1, width - 2, kHeight + 4), 4.0, 0);
    c.paint(outer, header.edge);
    c.paint(inner, [&](int, int y) { return mix(faceTop, faceBottom, std::min(1.0, y / 14.0)); });
    const Mask m =
        textMask(width, kHeight, text, sansFont(fontSize, true), QRectF(0, 1, width, kHeight - 1));
    c.paint(m, letters);
    return c.toRgb();
}

// ---------------------------------------------------------------------------------------
// Row labels: the row's name in the colour of its field's text, on the exact row
// background.

QImage rowLabel(const QString& text, Rgba letters, Rgba background) {
    Canvas c(36, 18, background);
    const Mask m = textMask(36, 18, text, sansFont(10, true), QRectF(4, 0, 32, 18),
                            Qt::AlignLeft | Qt::AlignVCenter);
    c.paint(m, letters);
    return c.toRgb();
}

QImage codeLabels(Rgba letters, Rgba background) {
    Canvas c(37, 33, background);
    const QFont font = sansFont(10, true);
    c.paint(textMask(37, 33, QStringLiteral("WEB:"), font, QRectF(3, 2, 34, 15),
                     Qt::AlignLeft | Qt::AlignVCenter),
            letters);
    c.paint(textMask(37, 33, QStringLiteral("WIN:"), font, QRectF(3, 17, 34, 15),
                     Qt::AlignLeft | Qt::AlignVCenter),
            letters);
    return c.toRgb();
}

// ---------------------------------------------------------------------------------------
// Bit cell strips: 33 tiles of 14 x 14 numbered 0 to 32, bevelled, with pixel digits.

struct TileLook {
    Rgba face;
    Rgba light;
    Rgba dark;
    Rgba digits;
};

QImage bitStrip(const TileLook& look) {
    constexpr int kTile = 14;
    Canvas c(kTile * 33, kTile);
    for (int t = 0; t <= 32; ++t) {
        const int x0 = kTile * t;
        c.fillRect(x0, 0, kTile, kTile, look.face);
        c.fillRect(x0, 0, kTile, 1, look.light);
        c.fillRect(x0, 0, 1, kTile, look.light);
        c.fillRect(x0, kTile - 1, kTile, 1, look.dark);
        c.fillRect(x0 + kTile - 1, 0, 1, kTile, look.dark);
        const std::string digits = std::to_string(t);
        const int w = pixelTextWidth(digits, PixelFace::Digits4x7);
        const int dx = x0 + (kTile - w + 1) / 2;
        c.paint(pixelTextMask(c.width(), kTile, digits, PixelFace::Digits4x7, dx, 4), look.digits);
    }
    return c.toRgb();
}

// Bit buttons, drawn on the active decimal row (white): "0" above "1" on the left,
// "~" on the right.
QImage bitButtonsArt() {
    Canvas c(26, 26, kActiveDecimal);
    const Rgba face = hex(0xE6E6E6);
    const Rgba faceLow = hex(0xCFCFCF);
    const Rgba border = hex(0x8E8E8E);
    const Rgba glyph = hex(0x303030);
    auto button = [&](int x, int y, int w, int h, std::string_view text) {
        const Mask outer = roundedRectMask(26, 26, QRectF(x, y, w, h), 2.5, 2.5);
        const Mask inner = roundedRectMask(26, 26, QRectF(x + 1, y + 1, w - 2, h - 2), 1.5, 1.5);
        c.paint(outer, border);
        c.paint(inner, [&](int, int py) {
            return mix(face, faceLow, std::clamp(double(py - y) / double(h), 0.0, 1.0));
        });
        // Digits as on the bit cells; the tilde from the caps face.
        const PixelFace face = text == "~" ? PixelFace::Caps5x7 : PixelFace::Digits4x7;
        const int tw = pixelTextWidth(text, face);
        const int gx = x + (w - tw + 1) / 2;
        const int gy = y + (h - 7) / 2;
        c.paint(pixelTextMask(26, 26, text, face, gx, gy), glyph);
    };
    button(0, 0, 13, 13, "0");
    button(0, 13, 13, 13, "1");
    button(13, 0, 13, 26, "~");
    return c.toRgb();
}

} // namespace

std::vector<Picture> drawPanelArt() {
    std::vector<Picture> out;
    out.push_back(bitmap24(BitmapId::Header32Bright, header32(true)));
    out.push_back(bitmap24(BitmapId::Header32Dim, header32(false)));
    out.push_back(bitmap24(BitmapId::Header16Bright, header16(true)));
    out.push_back(bitmap24(BitmapId::Header16Dim, header16(false)));
    out.push_back(bitmap24(BitmapId::Header8Bright, header8(true)));
    out.push_back(bitmap24(BitmapId::Header8Dim, header8(false)));
    out.push_back(bitmap24(BitmapId::HeaderColorBright, headerColour(true)));
    out.push_back(bitmap24(BitmapId::HeaderColorDim, headerColour(false)));
    out.push_back(bitmap24(BitmapId::HeaderFloatBright, headerFloat(true)));
    out.push_back(bitmap24(BitmapId::HeaderFloatDim, headerFloat(false)));

    const QString s = QStringLiteral("S");
    const QString u = QStringLiteral("U");
    const QString sgn = QStringLiteral("Signed");
    const QString uns = QStringLiteral("Unsigned");
    out.push_back(bitmap24(BitmapId::ShortSignedBright, toggle(s, 20, ToggleLook::Bright, 12)));
    out.push_back(bitmap24(BitmapId::ShortSignedDim, toggle(s, 20, ToggleLook::Dim, 12)));
    out.push_back(bitmap24(BitmapId::ShortSignedHover, toggle(s, 20, ToggleLook::Hover, 12)));
    out.push_back(bitmap24(BitmapId::ShortUnsignedBright, toggle(u, 20, ToggleLook::Bright, 12)));
    out.push_back(bitmap24(BitmapId::ShortUnsignedDim, toggle(u, 20, ToggleLook::Dim, 12)));
    out.push_back(bitmap24(BitmapId::ShortUnsignedHover, toggle(u, 20, ToggleLook::Hover, 12)));
    out.push_back(bitmap24(BitmapId::ToggleSignedBright, toggle(sgn, 75, ToggleLook::Bright, 11)));
    out.push_back(bitmap24(BitmapId::ToggleSignedDim, toggle(sgn, 75, ToggleLook::Dim, 11)));
    out.push_back(bitmap24(BitmapId::ToggleSignedHover, toggle(sgn, 75, ToggleLook::Hover, 11)));
    out.push_back(
        bitmap24(BitmapId::ToggleUnsignedBright, toggle(uns, 75, ToggleLook::Bright, 11)));
    out.push_back(bitmap24(BitmapId::ToggleUnsignedDim, toggle(uns, 75, ToggleLook::Dim, 11)));
    out.push_back(bitmap24(BitmapId::ToggleUnsignedHover, toggle(uns, 75, ToggleLook::Hover, 11)));

    // Letters in the colours of the fields of each row: hex 0xCC0099, octal 0xFF6600,
    // binary white; on the float panel the sign, the exponent and the fraction in the
    // colours of their bit cells. A little softer on the inactive background.
    struct Row {
        const char* text;
        Rgba colour;
        BitmapId onBlack;
        BitmapId onGrey;
    };
    for (const Row& row :
         {Row{"HEX:", hex(0xCC0099), BitmapId::LabelHexOnBlack, BitmapId::LabelHexOnGrey},
          Row{"OCT:", hex(0xFF6600), BitmapId::LabelOctOnBlack, BitmapId::LabelOctOnGrey},
          Row{"BIN:", hex(0xFFFFFF), BitmapId::LabelBinOnBlack, BitmapId::LabelBinOnGrey},
          Row{"SGN:", kSignColour, BitmapId::LabelSgnOnBlack, BitmapId::LabelSgnOnGrey},
          Row{"EXP:", kExponentColour, BitmapId::LabelExpOnBlack, BitmapId::LabelExpOnGrey},
          Row{"FRC:", kFractionColour, BitmapId::LabelFrcOnBlack, BitmapId::LabelFrcOnGrey}}) {
        const QString text = QString::fromLatin1(row.text);
        out.push_back(bitmap24(row.onBlack, rowLabel(text, row.colour, kActiveRow)));
        out.push_back(bitmap24(row.onGrey, rowLabel(text, scale(row.colour, 0.9), kInactiveRow)));
    }
    out.push_back(bitmap24(BitmapId::WebWinLabelOnBlack, codeLabels(hex(0xFFFFFF), kActiveRow)));
    out.push_back(bitmap24(BitmapId::WebWinLabelOnGrey, codeLabels(hex(0xCCCCCC), kInactiveRow)));

    out.push_back(bitmap24(BitmapId::BitCellsOff,
                           bitStrip({hex(0x9C9C9C), hex(0xC8C8C8), hex(0x5C5C5C), hex(0x262626)})));
    out.push_back(bitmap24(BitmapId::BitCellsOn, bitStrip({kFractionColour, hex(0xE2FA8E),
                                                           hex(0x6B9212), hex(0x1C3300)})));
    // The float panel's sign and exponent: lit in their own colours, unlit in a grey
    // tinted towards them, so that even a row of zeros shows where each part lies.
    out.push_back(bitmap24(BitmapId::BitCellsSignOn,
                           bitStrip({kSignColour, hex(0xFFD98A), hex(0x9A6200), hex(0x3A2400)})));
    out.push_back(bitmap24(BitmapId::BitCellsSignOff,
                           bitStrip({hex(0xA69A8A), hex(0xCEC4B6), hex(0x625848), hex(0x2A251E)})));
    out.push_back(bitmap24(BitmapId::BitCellsExponentOn, bitStrip({kExponentColour, hex(0xB4E6FF),
                                                                   hex(0x1F6E9E), hex(0x04263A)})));
    out.push_back(bitmap24(BitmapId::BitCellsExponentOff,
                           bitStrip({hex(0x929CA8), hex(0xBFC8D2), hex(0x56606C), hex(0x21272E)})));
    out.push_back(bitmap24(BitmapId::BitButtons, bitButtonsArt()));
    return out;
}

} // namespace zarnel::art
