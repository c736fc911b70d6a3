#pragma once

#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace zarnel::art {

// A colour with straight (not premultiplied) alpha, every channel 0 to 1.
struct Rgba {
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 1;
};

// 0xRRGGBB as a designer writes it (red in the high byte, unlike a COLORREF).
constexpr Rgba hex(std::uint32_t rgb, double alpha = 1.0) {
    return {double((rgb >> 16) & 0xFF) / 255.0, double((rgb >> 8) & 0xFF) / 255.0,
            double(rgb & 0xFF) / 255.0, alpha};
}
Rgba mix(const Rgba& from, const Rgba& to, double t);
Rgba withAlpha(Rgba c, double alpha);
// Straight-alpha "over" of src on dst.
Rgba over(const Rgba& src, const Rgba& dst);
// Darker (f < 1) or lighter (f > 1) version of a colour, alpha kept.
Rgba scale(const Rgba& c, double f);

// Coverage in 0..1 per pixel: text, vector shapes and analytic outlines are turned
// into masks first, then laid onto a canvas in one colour.
class Mask {
public:
    Mask() = default;
    Mask(int width, int height, double value = 0.0);

    int width() const { return m_width; }
    int height() const { return m_height; }
    double at(int x, int y) const;
    void set(int x, int y, double v) { m_v[std::size_t(y) * m_width + x] = v; }
    Mask& multiply(const Mask& other);
    Mask& subtract(const Mask& other);
    Mask& unite(const Mask& other);
    // The mask moved by (dx, dy); pixels moved in from outside are 0.
    Mask shifted(int dx, int dy) const;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<double> m_v;
};

// Per-pixel coverage, supersampled 8 x 8, of a region given by an inside test in
// continuous pixel coordinates (pixel (x, y) spans x..x+1, y..y+1).
Mask coverageMask(int width, int height, const std::function<bool(double, double)>& inside);
// Rounded rectangle (x, y, w, h) with separate top and bottom corner radii.
Mask roundedRectMask(int width, int height, QRectF r, double topRadius, double bottomRadius);
Mask discMask(int width, int height, double cx, double cy, double radius);
// A painter path filled with antialiasing.
Mask pathMask(int width, int height, const QPainterPath& path);
// A stroked polyline or path.
Mask strokeMask(int width, int height, const QPainterPath& path, double penWidth,
                Qt::PenCapStyle cap = Qt::RoundCap, Qt::PenJoinStyle join = Qt::RoundJoin);
// text rendered by the font engine (hinted, greyscale antialiasing) inside box.
Mask textMask(int width, int height, const QString& text, const QFont& font, const QRectF& box,
              int flags = Qt::AlignCenter);
// text turned by 90 degrees clockwise (reading downwards), centred on (cx, cy).
Mask textMaskDown(int width, int height, const QString& text, const QFont& font, double cx,
                  double cy);

// Hand-drawn pixel glyphs for the tiny lettering (bit numbers, MAX/MIN, bit buttons).
// Each glyph is rows of '#' and '.', all of one height per face.
enum class PixelFace { Digits4x7, Caps5x7 };
int pixelTextWidth(std::string_view text, PixelFace face);
int pixelFaceHeight(PixelFace face);
// Pixel text with its top-left corner at (x, y); one empty column between glyphs.
Mask pixelTextMask(int width, int height, std::string_view text, PixelFace face, int x, int y);

// A picture being drawn: straight-alpha colours in double precision, turned into an
// 8-bit image only once at the end, so every blend is exact and repeatable.
class Canvas {
public:
    Canvas(int width, int height, Rgba fill = {0, 0, 0, 0});

    int width() const { return m_width; }
    int height() const { return m_height; }
    const Rgba& at(int x, int y) const { return m_px[std::size_t(y) * m_width + x]; }
    Rgba& at(int x, int y) { return m_px[std::size_t(y) * m_width + x]; }

    void fill(const Rgba& c);
    // Replaces the pixels of the rectangle (no blending).
    void fillRect(int x, int y, int w, int h, const Rgba& c);
    // Lays colour c over every pixel at the mask's coverage (times c's own alpha).
    void paint(const Mask& m, const Rgba& c, int dx = 0, int dy = 0);
    // As paint, but the colour comes from a function of the pixel.
    void paint(const Mask& m, const std::function<Rgba(int, int)>& colour);
    // Lays a whole canvas over this one at (dx, dy).
    void draw(const Canvas& src, int dx, int dy);
    // Multiplies every pixel's alpha by the mask.
    void clip(const Mask& m);

    // 24-bit result (alpha ignored, saved as PNG colour type 2) or 32-bit with straight
    // alpha (colour type 6).
    QImage toRgb() const;
    QImage toArgb() const;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<Rgba> m_px;
};

// One channel of 0..1 as a byte, rounded to nearest.
int toByte(double v);

// The fonts Debian ships: DejaVu Sans, Sans Mono and Serif, loaded from their files so
// the result does not depend on the fontconfig set-up.
QFont sansFont(int pixelSize, bool bold = false);
QFont monoFont(int pixelSize, bool bold = false);
QFont serifFont(int pixelSize, bool bold = false);
// Registers the font files; false when one of them cannot be read.
bool loadFonts();

} // namespace zarnel::art
