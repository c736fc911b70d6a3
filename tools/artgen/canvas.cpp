/*
 * Shapes, text and pixel glyphs become coverage masks here, and a canvas then blends colours
 * through those masks. Masks come from an 8 x 8 sampled inside test, from the alpha of a QPainter
 * scratch image, or straight from the glyph tables. Blending stays in doubles with straight alpha,
 * and rounding to bytes waits until a canvas is converted to a QImage. The font makers ask for
 * families by name, so loadFonts must run before text is drawn if those files are to be used, and
 * it needs a running QGuiApplication.
 */
#include "canvas.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace zarnel::art {

// Each channel, alpha included, is interpolated on its own, and t is not clamped: 0.2 to 0.6 at t
// = 0.25 gives 0.3, while a t outside 0..1 runs past the end colours.
Rgba mix(const Rgba& from, const Rgba& to, double t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

Rgba withAlpha(Rgba c, double alpha) {
    c.a = alpha;
    return c;
}

// Colours are weighted by alpha and then divided by the joint alpha to make them straight again.
// White at alpha 0.5 on opaque black gives a = 1 and grey 0.5; on a fully transparent pixel wd is
// 0, so it stays white at alpha 0.5.
Rgba over(const Rgba& src, const Rgba& dst) {
    const double a = src.a + dst.a * (1.0 - src.a);
    // Two fully transparent colours would otherwise divide zero by zero below.
    if (a <= 0.0) {
        return {0, 0, 0, 0};
    }
    const double wd = dst.a * (1.0 - src.a);
    return {(src.r * src.a + dst.r * wd) / a, (src.g * src.a + dst.g * wd) / a,
            (src.b * src.a + dst.b * wd) / a, a};
}

Rgba scale(const Rgba& c, double f) {
    // Above 1 the factor moves the channel towards white: 0.4 at f = 1.5 becomes 0.4 + 0.6 * 0.5 =
    // 0.7, and f = 2 reaches white. At f = 0.5 the same channel becomes 0.2.
    auto ch = [f](double v) { return f <= 1.0 ? v * f : v + (1.0 - v) * (f - 1.0); };
    return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

int toByte(double v) {
    // Adding 0.5 before the floor rounds to nearest, so 0.5 becomes 128. The clamp catches
    // channels that went outside 0..1, for instance through scale with f above 2.
    return std::clamp(int(std::floor(v * 255.0 + 0.5)), 0, 255);
}

// ---------------------------------------------------------------------------------------
// Masks

Mask::Mask(int width, int height, double value)
    : m_width(width)
    , m_height(height)
    , m_v(std::size_t(width) * std::size_t(height), value) {}

// Reading outside the mask gives 0, which lets masks of different sizes be combined and shifted
// without range checks. Mask::set has no such check.
double Mask::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return 0.0;
    }
    return m_v[std::size_t(y) * m_width + x];
}

// The result keeps this mask's size; where the other mask is smaller, its missing pixels read as 0
// and erase the coverage here.
Mask& Mask::multiply(const Mask& other) {
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            set(x, y, at(x, y) * other.at(x, y));
        }
    }
    return *this;
}

// Coverage stops at 0 instead of going negative, and pixels beyond the other mask's edge stay as
// they are.
Mask& Mask::subtract(const Mask& other) {
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            set(x, y, std::max(0.0, at(x, y) - other.at(x, y)));
        }
    }
    return *this;
}

// The larger coverage wins rather than the sum, so overlapping 0.6 and 0.7 give 0.7 and the result
// cannot exceed its inputs.
Mask& Mask::unite(const Mask& other) {
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            set(x, y, std::max(at(x, y), other.at(x, y)));
        }
    }
    return *this;
}

Mask Mask::shifted(int dx, int dy) const {
    Mask out(m_width, m_height);
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            // Each target pixel looks back to its source: with dx = 2, column 5 takes its value
            // from column 3.
            out.set(x, y, at(x - dx, y - dy));
        }
    }
    return out;
}

Mask coverageMask(int width, int height, const std::function<bool(double, double)>& inside) {
    constexpr int kSub = 8;
    Mask m(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int hits = 0;
            for (int sy = 0; sy < kSub; ++sy) {
                for (int sx = 0; sx < kSub; ++sx) {
                    // Samples sit at the centres of the sub-cells, from 0.0625 to 0.9375 within
                    // the pixel. A shape covering half of them has 32 hits of 64, which is
                    // coverage 0.5.
                    if (inside(x + (sx + 0.5) / kSub, y + (sy + 0.5) / kSub)) {
                        ++hits;
                    }
                }
            }
            m.set(x, y, double(hits) / (kSub * kSub));
        }
    }
    return m;
}

Mask roundedRectMask(int width, int height, QRectF r, double topRadius, double bottomRadius) {
    return coverageMask(width, height, [=](double px, double py) {
        if (px < r.left() || px > r.right() || py < r.top() || py > r.bottom()) {
            return false;
        }
        const bool top = py < r.top() + topRadius;
        const bool bottom = py > r.bottom() - bottomRadius;
        const double rad = top ? topRadius : (bottom ? bottomRadius : 0.0);
        // A point between the two corner bands, or beside corners of radius 0, needs no corner
        // test.
        if (rad <= 0.0) {
            return true;
        }
        // The nearest corner centre is found by clamping: with left = 0, right = 20 and radius 4,
        // px = 1 measures from cx = 4, while px = 10 measures from itself and so has no horizontal
        // distance. The radius must not exceed half the width, because std::clamp needs its lower
        // bound no higher than its upper one.
        const double cx = std::clamp(px, r.left() + rad, r.right() - rad);
        const double cy = top ? r.top() + rad : r.bottom() - rad;
        if ((top && py >= cy) || (bottom && py <= cy)) {
            return true;
        }
        return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= rad * rad;
    });
}

// The centre is in continuous coordinates, so the middle of a 16-pixel mask is 8.0, not 7.5.
Mask discMask(int width, int height, double cx, double cy, double radius) {
    return coverageMask(width, height, [=](double px, double py) {
        return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= radius * radius;
    });
}

namespace {

// Renders with QPainter into a transparent scratch image and keeps the alpha as
// coverage. The scratch image is premultiplied because that is QPainter's fast path; it
// is never stored.
Mask renderMask(int width, int height, const std::function<void(QPainter&)>& draw) {
    QImage scratch(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels, which would otherwise show up as coverage.
    scratch.fill(Qt::transparent);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // scan lines are read.
        QPainter p(&scratch);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        draw(p);
    }
    Mask m(width, height);
    for (int y = 0; y < height; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            m.set(x, y, qAlpha(line[x]) / 255.0);
        }
    }
    return m;
}

} // namespace

Mask pathMask(int width, int height, const QPainterPath& path) {
    return renderMask(width, height, [&](QPainter& p) {
        // Without a pen only the interior is filled; an outline would make the shape larger than
        // its path.
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPath(path);
    });
}

Mask strokeMask(int width, int height, const QPainterPath& path, double penWidth,
                Qt::PenCapStyle cap, Qt::PenJoinStyle join) {
    return renderMask(width, height, [&](QPainter& p) {
        // The pen is centred on the path, so a width of 3 reaches 1.5 pixels to either side.
        p.setPen(QPen(Qt::white, penWidth, Qt::SolidLine, cap, join));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    });
}

Mask textMask(int width, int height, const QString& text, const QFont& font, const QRectF& box,
              int flags) {
    return renderMask(width, height, [&](QPainter& p) {
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(box, flags, text);
    });
}

Mask textMaskDown(int width, int height, const QString& text, const QFont& font, double cx,
                  double cy) {
    return renderMask(width, height, [&](QPainter& p) {
        // The origin moves first and the turn follows, so the text rotates about (cx, cy). The
        // rectangle drawn below is symmetric about that origin, which puts the centred text on the
        // point.
        p.translate(cx, cy);
        p.rotate(90.0);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRectF(-400, -100, 800, 200), Qt::AlignCenter, text);
    });
}

// ---------------------------------------------------------------------------------------
// Pixel glyphs

namespace {

using Glyph = std::array<std::string_view, 7>;

const std::map<char, Glyph>& digits4x7() {
    static const std::map<char, Glyph> glyphs = {
        {'0', {".##.", "#..#", "#..#", "#..#", "#..#", "#..#", ".##."}},
        {'1', {"..#.", ".##.", "..#.", "..#.", "..#.", "..#.", ".###"}},
        {'2', {".##.", "#..#", "...#", "..#.", ".#..", "#...", "####"}},
        {'3', {".##.", "#..#", "...#", "..#.", "...#", "#..#", ".##."}},
        {'4', {"..#.", ".##.", "#.#.", "#.#.", "####", "..#.", "..#."}},
        {'5', {"####", "#...", "###.", "...#", "...#", "#..#", ".##."}},
        {'6', {".##.", "#...", "###.", "#..#", "#..#", "#..#", ".##."}},
        {'7', {"####", "...#", "..#.", "..#.", ".#..", ".#..", ".#.."}},
        {'8', {".##.", "#..#", "#..#", ".##.", "#..#", "#..#", ".##."}},
        {'9', {".##.", "#..#", "#..#", "#..#", ".###", "...#", ".##."}},
    };
    return glyphs;
}

// Glyphs here differ in width: 'I' has 3 columns, '~' has 7 and the others 5. Layout takes the
// width from a glyph's first row, so all rows of one glyph must be equally long.
const std::map<char, Glyph>& caps5x7() {
    static const std::map<char, Glyph> glyphs = {
        {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
        {'I', {"###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"}},
        {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
        {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
        {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
        {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
        {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
        {'~', {".......", ".......", ".##....", "#..#..#", "....##.", ".......", "......."}},
    };
    return glyphs;
}

// Returns null for a character the face lacks, which both callers treat as a gap of 3 pixels. The
// pointer stays valid because the tables are static.
const Glyph* findGlyph(char c, PixelFace face) {
    const auto& table = face == PixelFace::Digits4x7 ? digits4x7() : caps5x7();
    const auto it = table.find(c);
    return it == table.end() ? nullptr : &it->second;
}

} // namespace

int pixelFaceHeight(PixelFace) {
    return 7;
}

// Each glyph counts its own width plus one empty column, and the last column is taken off: "MIN"
// in Caps5x7 is 6 + 4 + 6 - 1 = 15. Empty text would give -1, hence the lower limit of 0.
int pixelTextWidth(std::string_view text, PixelFace face) {
    int w = 0;
    for (char c : text) {
        if (const Glyph* g = findGlyph(c, face)) {
            w += int((*g)[0].size()) + 1;
        } else {
            // This gap must equal the step in pixelTextMask, or measured and drawn text would no
            // longer line up.
            w += 3;
        }
    }
    return std::max(0, w - 1);
}

Mask pixelTextMask(int width, int height, std::string_view text, PixelFace face, int x, int y) {
    Mask m(width, height);
    for (char c : text) {
        const Glyph* g = findGlyph(c, face);
        if (!g) {
            x += 3;
            continue;
        }
        for (int row = 0; row < 7; ++row) {
            for (int col = 0; col < int((*g)[row].size()); ++col) {
                const int px = x + col;
                const int py = y + row;
                // Pixels outside the mask are dropped here because Mask::set would write out of
                // bounds; x still advances, so partly visible text keeps its spacing.
                if ((*g)[row][col] == '#' && px >= 0 && py >= 0 && px < width && py < height) {
                    m.set(px, py, 1.0);
                }
            }
        }
        x += int((*g)[0].size()) + 1;
    }
    return m;
}

// ---------------------------------------------------------------------------------------
// Canvas

Canvas::Canvas(int width, int height, Rgba fill)
    : m_width(width)
    , m_height(height)
    , m_px(std::size_t(width) * std::size_t(height), fill) {}

void Canvas::fill(const Rgba& c) {
    std::fill(m_px.begin(), m_px.end(), c);
}

void Canvas::fillRect(int x, int y, int w, int h, const Rgba& c) {
    // Clipping both ends keeps the unchecked at() in range: x = -2 with w = 5 fills columns 0 to
    // 2.
    for (int yy = std::max(0, y); yy < std::min(m_height, y + h); ++yy) {
        for (int xx = std::max(0, x); xx < std::min(m_width, x + w); ++xx) {
            at(xx, yy) = c;
        }
    }
}

void Canvas::paint(const Mask& m, const Rgba& c, int dx, int dy) {
    for (int y = 0; y < m.height(); ++y) {
        for (int x = 0; x < m.width(); ++x) {
            const double cov = m.at(x, y);
            const int tx = x + dx;
            const int ty = y + dy;
            if (cov <= 0.0 || tx < 0 || ty < 0 || tx >= m_width || ty >= m_height) {
                continue;
            }
            // Coverage scales the colour's own alpha, so alpha 0.5 at coverage 0.5 blends at 0.25.
            at(tx, ty) = over(withAlpha(c, c.a * cov), at(tx, ty));
        }
    }
}

// Mask and canvas share their top-left corner here, and the colour function is called only for
// pixels with some coverage.
void Canvas::paint(const Mask& m, const std::function<Rgba(int, int)>& colour) {
    for (int y = 0; y < std::min(m.height(), m_height); ++y) {
        for (int x = 0; x < std::min(m.width(), m_width); ++x) {
            const double cov = m.at(x, y);
            if (cov <= 0.0) {
                continue;
            }
            const Rgba c = colour(x, y);
            at(x, y) = over(withAlpha(c, c.a * cov), at(x, y));
        }
    }
}

// The source should be another canvas: drawing one onto itself with an offset could read pixels
// already blended in this pass.
void Canvas::draw(const Canvas& src, int dx, int dy) {
    for (int y = 0; y < src.height(); ++y) {
        for (int x = 0; x < src.width(); ++x) {
            const int tx = x + dx;
            const int ty = y + dy;
            if (tx >= 0 && ty >= 0 && tx < m_width && ty < m_height) {
                at(tx, ty) = over(src.at(x, y), at(tx, ty));
            }
        }
    }
}

// Pixels beyond a smaller mask become fully transparent, since the mask reads as 0 there.
void Canvas::clip(const Mask& m) {
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            at(x, y).a *= m.at(x, y);
        }
    }
}

// Alpha is dropped, not blended against a background, so a half-transparent red pixel comes out as
// full red.
QImage Canvas::toRgb() const {
    QImage img(m_width, m_height, QImage::Format_RGB32);
    for (int y = 0; y < m_height; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < m_width; ++x) {
            const Rgba& c = at(x, y);
            line[x] = qRgb(toByte(c.r), toByte(c.g), toByte(c.b));
        }
    }
    return img;
}

QImage Canvas::toArgb() const {
    QImage img(m_width, m_height, QImage::Format_ARGB32);
    for (int y = 0; y < m_height; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < m_width; ++x) {
            const Rgba& c = at(x, y);
            // The test uses the rounded byte, so an alpha of 0.001 also becomes 0 and loses its
            // colour.
            const int a = toByte(c.a);
            // A fully transparent pixel carries no colour at all.
            line[x] = a == 0 ? 0u : qRgba(toByte(c.r), toByte(c.g), toByte(c.b), a);
        }
    }
    return img;
}

// ---------------------------------------------------------------------------------------
// Fonts

namespace {

constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";

QFont makeFont(const QString& family, int pixelSize, bool bold) {
    QFont f(family);
    // A size in pixels keeps the lettering independent of the screen's resolution in dots per
    // inch.
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferFullHinting);
    // NoFontMerging stops Qt from borrowing missing characters from other fonts. The cast is
    // needed because combining the flags yields an integer.
    f.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoFontMerging));
    f.setKerning(true);
    return f;
}

} // namespace

bool loadFonts() {
    bool ok = true;
    for (const char* file :
         {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf",
          "DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf"}) {
        // addApplicationFont returns -1 on failure; the loop carries on, so the remaining fonts
        // are still registered.
        if (QFontDatabase::addApplicationFont(QString::fromLatin1(kFontDir) +
                                              QString::fromLatin1(file)) < 0) {
            ok = false;
        }
    }
    return ok;
}

QFont sansFont(int pixelSize, bool bold) {
    return makeFont(QStringLiteral("DejaVu Sans"), pixelSize, bold);
}
QFont monoFont(int pixelSize, bool bold) {
    return makeFont(QStringLiteral("DejaVu Sans Mono"), pixelSize, bold);
}
QFont serifFont(int pixelSize, bool bold) {
    return makeFont(QStringLiteral("DejaVu Serif"), pixelSize, bold);
}

} // namespace zarnel::art
