// A mock-up of the main window composed from the pictures the way the panels place
// them, to judge the artwork in context. Written only on request (--preview FILE).
#include "artwork.h"
#include "canvas.h"

// The panel kinds; the generator is built without the program's include path.
#include "../../core/value.h"

#include <QPainter>

#include <map>

namespace zarnel::art {

namespace {

// Builds one picture of the window by painting the generated artwork into a QImage. Composer
// indexes the pictures by BitmapId; drawPreview lays down the backdrop, has numberPanel and
// colourPanel paint each panel at a given corner, and blends the buttons in last. Later steps
// paint over earlier ones, so the order of calls matters. A picture whose number
// findBitmapByNumber does not find is left out, a repeated id keeps the last image, and asking for
// an absent id throws std::out_of_range.
class Composer {
public:
    explicit Composer(const std::vector<Picture>& pictures) {
        for (const Picture& p : pictures) {
            if (const BitmapInfo* bitmap = findBitmapByNumber(p.id)) {
                m_pictures[bitmap->id] = p.image;
            }
        }
    }
    const QImage& operator[](BitmapId id) const { return m_pictures.at(id); }

private:
    std::map<BitmapId, QImage> m_pictures;
};

// A negative w or h takes the full source size. Pixels beyond the right or bottom edge of dst are
// dropped, but dx and dy must not be negative and the source rectangle must lie within src. With
// keyed set, pixels of colour 0x666666 are skipped, so what dst already holds shows through.
void copy(QImage& dst, int dx, int dy, const QImage& src, int sx = 0, int sy = 0, int w = -1,
          int h = -1, bool keyed = false) {
    w = w < 0 ? src.width() : w;
    h = h < 0 ? src.height() : h;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const QRgb p = src.pixel(sx + x, sy + y);
            if (keyed && (p & 0xFFFFFF) == 0x666666) {
                continue;
            }
            if (dx + x < dst.width() && dy + y < dst.height()) {
                dst.setPixel(dx + x, dy + y, p | 0xFF000000u);
            }
        }
    }
}

// Mixes by the source alpha and truncates: alpha 51 gives t = 0.2, so 200 over 100 becomes 120.
// Unlike copy it has no bounds test, so the whole of src must fit inside dst.
void blend(QImage& dst, int dx, int dy, const QImage& src) {
    for (int y = 0; y < src.height(); ++y) {
        for (int x = 0; x < src.width(); ++x) {
            const QRgb s = src.pixel(x, y);
            const QRgb d = dst.pixel(dx + x, dy + y);
            const double t = qAlpha(s) / 255.0;
            auto ch = [t](int a, int b) { return int((1 - t) * a + t * b); };
            dst.setPixel(
                dx + x, dy + y,
                qRgb(ch(qRed(d), qRed(s)), ch(qGreen(d), qGreen(s)), ch(qBlue(d), qBlue(s))));
        }
    }
}

// The painter is a temporary that ends with the statement, leaving the image free for setPixel or
// another painter. QColor::fromRgb ignores the alpha byte, so the fill is opaque.
void fill(QImage& img, int x, int y, int w, int h, QRgb c) {
    QPainter(&img).fillRect(x, y, w, h, QColor::fromRgb(c));
}

void text(QImage& img, int x, int y, int w, int h, const QString& s, QRgb c, const QFont& f,
          int flags = Qt::AlignLeft | Qt::AlignVCenter) {
    QPainter p(&img);
    p.setFont(f);
    p.setPen(QColor::fromRgb(c));
    p.drawText(QRect(x, y, w, h), flags, s);
}

// group is the column width in bits (8, 16 or 32); active counts from 1, and 0 highlights nothing.
void bits(QImage& img, const Composer& art, int px, int py, int group, int active, quint32 v) {
    QImage bar(481, 16, QImage::Format_RGB32);
    bar.fill(0xFF333333);
    if (active > 0) {
        const int step = group == 32 ? 481 : (group == 16 ? 240 : 120);
        // One pixel more than the step, so that the last column reaches the bar's end: 16-bit
        // column 2 covers 240 to 480.
        const int w = group == 32 ? 481 : step + 1;
        fill(bar, step * (active - 1), 0, w, 16, 0xFF000000);
    }
    for (int j = 0; j < 32; ++j) {
        // Columns start with the lowest bits at the left, but inside a column the high bit comes
        // first. With group 8, j = 0 shows bit 7 and j = 8 shows bit 15. The strip is indexed by
        // t, from 1 to group, so its cell 0 is not used.
        const int g = j / group;
        const int p = group - 1 - j % group;
        const int b = group * g + p;
        const int t = p + 1;
        const QImage& strip = art[(v >> b) & 1 ? BitmapId::BitCellsOn : BitmapId::BitCellsOff];
        copy(bar, 1 + 15 * j, 1, strip, 14 * t, 0, 14, 14);
    }
    copy(img, px + 1, py + 108, bar);
}

// kind must be one of the three bit kinds; active is 0 for none or a column from 1 to cols. The
// 16-bit and 8-bit panels are first drawn inactive, then the active column is painted over.
void numberPanel(QImage& img, const Composer& art, int px, int py, PanelKind kind, int active) {
    const QFont code = monoFont(11);
    const QFont dec = sansFont(19);
    const bool bits32 = kind == PanelKind::Bits32;
    const bool bits16 = kind == PanelKind::Bits16;
    const bool bits8 = kind == PanelKind::Bits8;
    const int cols = bits32 ? 1 : (bits16 ? 2 : 4);
    const int pitch = bits32 ? 481 : (bits16 ? 240 : 120);
    const BitmapId dimHeader =
        bits32 ? BitmapId::Header32Dim : (bits16 ? BitmapId::Header16Dim : BitmapId::Header8Dim);
    const BitmapId brightHeader = bits32   ? BitmapId::Header32Bright
                                  : bits16 ? BitmapId::Header16Bright
                                           : BitmapId::Header8Bright;
    // With a single column, the active 32-bit panel takes the whole bright header here; the other
    // kinds overlay just one column's piece of it in the loop.
    copy(img, px, py, art[active && bits32 ? brightHeader : dimHeader], 0, 0, -1, -1, true);
    fill(img, px + 1, py + 26, 481, 26, 0xFFCCCCCC);
    for (int y : {52, 71, 90}) {
        fill(img, px + 1, py + y, 481, 18, bits32 && active ? 0xFF000000 : 0xFF333333);
    }
    fill(img, px + 1, py + 70, 481, 1, 0xFFFFFFFF);
    fill(img, px + 1, py + 89, 481, 1, 0xFFFFFFFF);
    for (int c = 1; c <= cols; ++c) {
        const bool on = c == active;
        const int left = 1 + pitch * (c - 1);
        const int width = bits32 ? 481 : (bits16 ? 241 : 121);
        if (on && !bits32) {
            // The offset serves as both source and target x, so the piece lands where it sits in
            // the full header.
            const int hx = bits16 ? 241 * (c - 1) : (std::array{1, 121, 242, 361}[c - 1]);
            copy(img, px + hx, py, art[brightHeader], hx, 0, bits16 ? 241 : 120, 26, true);
        }
        const int tx = bits8 ? 48 + 120 * (c - 1) : 57 + 240 * (c - 1);
        const bool hover = on && c == 2;
        const BitmapId toggle =
            bits8 ? (on ? (hover ? BitmapId::ShortSignedHover : BitmapId::ShortSignedBright)
                        : BitmapId::ShortSignedDim)
                  : (on ? (hover ? BitmapId::ToggleUnsignedHover : BitmapId::ToggleUnsignedBright)
                        : BitmapId::ToggleUnsignedDim);
        copy(img, px + tx, py + 2, art[toggle]);
        if (on) {
            fill(img, px + left, py + 26, width, 26, 0xFFFFFFFF);
            // The 8-bit rows do not quite follow left and width: column 2 has left 121 and width
            // 121, but its rows cover 122 to 241.
            const int rl = bits8 ? std::array{1, 122, 241, 361}[c - 1] : left;
            const int rw = bits8 ? (c == 2 ? 120 : 121) : width;
            for (int y : {52, 71, 90}) {
                fill(img, px + rl, py + y, rw, 18, 0xFF000000);
            }
            // One past the column's last pixel: 8-bit column 2 ends at 241, so right is 242 and
            // its 13-pixel button starts at 229.
            const int right = bits32 ? 482 : (bits16 ? 240 * c + 2 : 120 * c + 2);
            copy(img, px + left, py + 26, art[BitmapId::BitButtons], 0, 0, 13, 26);
            copy(img, px + right - 13, py + 26, art[BitmapId::BitButtons], 13, 0, 13, 26);
        }
        const BitmapId labels[3] = {
            on ? BitmapId::LabelHexOnBlack : BitmapId::LabelHexOnGrey,
            on ? BitmapId::LabelOctOnBlack : BitmapId::LabelOctOnGrey,
            on ? BitmapId::LabelBinOnBlack : BitmapId::LabelBinOnGrey,
        };
        for (int r = 0; r < 3; ++r) {
            copy(img, px + left, py + 52 + 19 * r, art[labels[r]]);
        }
        const int digits = bits32 ? 8 : (bits16 ? 4 : 2);
        // Keeps the low digits: EE42 for 16 bits, 42 for 8, matching the first column of the value
        // passed to bits().
        const QString hex = QStringLiteral("C0FFEE42").right(digits);
        const int fx = px + 37 + pitch * (c - 1);
        text(img, fx, py + 54, 200, 14, hex, 0xFFCC0099, code);
        text(img, fx, py + 73, 200, 14, QStringLiteral("1234"), 0xFFFF6600, code);
        text(img, fx, py + 92, 200, 14, QStringLiteral("1010"), 0xFFFFFFFF, code);
        text(img, px + 16 + pitch * (c - 1), py + 28, pitch - 30, 22, QStringLiteral("255"),
             on ? 0xFF000000 : 0xFF505050, dec, Qt::AlignCenter);
    }
    bits(img, art, px, py, bits32 ? 32 : (bits16 ? 16 : 8), active, 0xC0FFEE42u);
}

// The three-disc picture as the colour panel composes it from the background and the
// disc mask.
QImage triCircle(const QImage& background, const QImage& mask, int r, int g, int b, int alpha,
                 bool applyAlpha) {
    QImage out = background.convertToFormat(QImage::Format_RGB32);
    struct Work {
        int c[3] = {0, 0, 0};
        int a = 0;
    };
    // The box around three 44 x 44 discs at these offsets: 22 + 44 = 66 wide, 19 + 44 = 63 high.
    std::vector<Work> work(66 * 63);
    const int offsets[3][2] = {{0, 0}, {22, 0}, {11, 19}};
    const int values[3] = {r, g, b};
    for (int d = 0; d < 3; ++d) {
        for (int y = 0; y < 44; ++y) {
            for (int x = 0; x < 44; ++x) {
                const int m = qAlpha(mask.pixel(x, y));
                if (m == 0) {
                    continue;
                }
                Work& w = work[std::size_t((y + offsets[d][1]) * 66 + x + offsets[d][0])];
                const bool empty = w.a == 0 && !w.c[0] && !w.c[1] && !w.c[2];
                // Each disc adds its own channel. The first disc on a pixel stores the full value
                // and keeps the mask as coverage; a later disc's soft edge is scaled by the mask
                // instead, and the pixel becomes opaque.
                if (d == 0 || empty) {
                    w.c[d] = values[d];
                    w.a = m;
                } else if (m < 255) {
                    w.c[d] = int(values[d] * m / 255.0);
                    w.a = 255;
                } else if (w.a == 255) {
                    w.c[d] = values[d];
                } else {
                    // A solid disc over an earlier soft edge: the earlier channels are scaled by
                    // their coverage before it is raised to 255, or the edge would jump to full
                    // strength. 255 at coverage 51 becomes 51.
                    for (int e = 0; e < d; ++e) {
                        w.c[e] = int(w.c[e] * w.a / 255.0);
                    }
                    w.c[d] = values[d];
                    w.a = 255;
                }
            }
        }
    }
    // Alpha on a scale of about 100: 128 gives 50, so an edge of coverage 200 ends at int(2.0 *
    // 50) = 100.
    const float f = float(alpha / 2.56);
    for (int y = 0; y < 63; ++y) {
        for (int x = 0; x < 66; ++x) {
            Work w = work[std::size_t(y * 66 + x)];
            if (applyAlpha) {
                w.a = w.a == 255 ? alpha : (w.a > 0 ? int(w.a / 100.0 * f) : 0);
            }
            if (w.a == 0) {
                continue;
            }
            // The discs start at (3, 8), so the background must be at least 69 x 71.
            const QRgb p = out.pixel(x + 3, y + 8);
            const double t = w.a / 255.0;
            auto ch = [t](int bg, int c) { return int(bg * (1 - t) + c * t); };
            out.setPixel(x + 3, y + 8,
                         qRgb(ch(qRed(p), w.c[0]), ch(qGreen(p), w.c[1]), ch(qBlue(p), w.c[2])));
        }
    }
    return out;
}

void colourPanel(QImage& img, const Composer& art, int px, int py) {
    copy(img, px, py, art[BitmapId::HeaderColorDim], 0, 0, -1, -1, true);
    for (int c = 0; c < 4; ++c) {
        // The last field is a pixel wider and its swatch a pixel further right, so the row ends at
        // 481 like the area below.
        fill(img, px + 1 + 120 * c, py + 26, c == 3 ? 101 : 100, 26, 0xFFCCCCCC);
        fill(img, px + 101 + 120 * c + (c == 3 ? 1 : 0), py + 26, 20, 26,
             std::array<QRgb, 4>{0xFFC00000, 0xFF00FF00, 0xFF0000EE, 0xFF888888}[c]);
    }
    fill(img, px + 1, py + 52, 481, 78, 0xFF333333);
    copy(img, px + 3, py + 55,
         triCircle(art[BitmapId::WhiteDiscOnGrey], art[BitmapId::DiscMask], 255, 255, 255, 255,
                   false));
    copy(img, px + 74, py + 96, art[BitmapId::WebWinLabelOnGrey]);
    // The labels must fit in 82 x 18, since blend does not check bounds.
    QImage box(82, 18, QImage::Format_RGB32);
    box.fill(0xFFC0FF00);
    blend(box, 0, 0, art[BitmapId::RgbLabel]);
    copy(img, px + 80, py + 56, box);
    blend(box, 0, 0, art[BitmapId::RgbaLabel]);
    copy(img, px + 80, py + 75, box);
    for (int s = 0; s < 4; ++s) {
        const int sy = py + 54 + 19 * s;
        copy(img, px + 168, sy, art[BitmapId::SliderFrameOnGrey]);
        QImage ramp(256, 13, QImage::Format_RGB32);
        for (int x = 0; x < 256; ++x) {
            // Ramps fall from 255 at the left to 0 at the right; the fourth is grey.
            const int m = 255 - x;
            const QRgb c = s == 0 ? qRgb(m, 0, 0) : s == 1 ? qRgb(0, m, 0) : qRgb(0, 0, m);
            fill(ramp, x, 0, 1, 13, s == 3 ? qRgb(m, m, m) : c);
        }
        copy(img, px + 168 + 28, sy + 1, ramp);
        fill(img, px + 168, sy + 15, 311, 3, 0xFF333333);
        // Centres the 5-pixel marker on ramp column 100, where the ramp value is 155. It must
        // follow the fill, which clears the marker's strip.
        copy(img, px + 168 + 28 + 100 - 2, sy + 15, art[BitmapId::SliderMarkers], 5, 0, 5, 3);
    }
}

} // namespace

QImage drawPreview(const std::vector<Picture>& pictures) {
    const Composer art(pictures);
    // The image starts uninitialised. The logo (58 wide) and the background (550 wide), both 600
    // high, cover it completely, and copy cuts off the excess.
    QImage img(560, 579, QImage::Format_RGB32);
    copy(img, 0, 0, art[BitmapId::Logo]);
    copy(img, 58, 0, art[BitmapId::Background]);
    numberPanel(img, art, 68, 10, PanelKind::Bits32, 1);
    // Beside the panels: the disc picture with alpha over the checkered background.
    copy(img, 0, 420,
         triCircle(art[BitmapId::CheckerDiscOnGrey], art[BitmapId::DiscMask], 255, 200, 0, 128,
                   true));
    numberPanel(img, art, 68, 144, PanelKind::Bits16, 0);
    numberPanel(img, art, 68, 278, PanelKind::Bits8, 2);
    colourPanel(img, art, 68, 412);
    const std::array<std::pair<int, BitmapId>, 3> buttons = {{{446, BitmapId::AboutButton},
                                                              {482, BitmapId::SettingsButtonBright},
                                                              {519, BitmapId::CloseButton}}};
    // The buttons have transparent corners, hence blend. They fit its unchecked bounds: 519 + 32 =
    // 551 of 560 across, 544 + 32 = 576 of 579 down.
    for (auto [x, id] : buttons) {
        blend(img, x, 544, art[id]);
    }
    return img;
}

} // namespace zarnel::art
