#pragma once

#include "core/geometry.h"

#include <cstdint>
#include <vector>

namespace zarnel {

// A colour as the program writes it: 0x00BBGGRR, red in the lowest byte.
using Colorref = std::uint32_t;

constexpr Colorref makeColorref(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return Colorref(r) | (Colorref(g) << 8) | (Colorref(b) << 16);
}
constexpr std::uint8_t redOf(Colorref c) {
    return std::uint8_t(c & 0xFF);
}
constexpr std::uint8_t greenOf(Colorref c) {
    return std::uint8_t((c >> 8) & 0xFF);
}
constexpr std::uint8_t blueOf(Colorref c) {
    return std::uint8_t((c >> 16) & 0xFF);
}

// A stored pixel: 0xAARRGGBB in host order, i.e. the bytes blue, green, red, fourth byte
// in memory (the layout of a 32-bit device-independent bitmap and of QImage's ARGB32).
// The fourth byte is the alpha of 32-bit artwork; opaque pixels carry 0xFF there.
using Pixel = std::uint32_t;

constexpr Pixel pixelFromColorref(Colorref c, std::uint8_t fourth = 0xFF) {
    return (Pixel(fourth) << 24) | (Pixel(redOf(c)) << 16) | (Pixel(greenOf(c)) << 8) |
           Pixel(blueOf(c));
}
constexpr Colorref colorrefFromPixel(Pixel p) {
    return makeColorref(std::uint8_t((p >> 16) & 0xFF), std::uint8_t((p >> 8) & 0xFF),
                        std::uint8_t(p & 0xFF));
}
constexpr std::uint8_t pixelBlue(Pixel p) {
    return std::uint8_t(p & 0xFF);
}
constexpr std::uint8_t pixelGreen(Pixel p) {
    return std::uint8_t((p >> 8) & 0xFF);
}
constexpr std::uint8_t pixelRed(Pixel p) {
    return std::uint8_t((p >> 16) & 0xFF);
}
constexpr std::uint8_t pixelFourth(Pixel p) {
    return std::uint8_t(p >> 24);
}
constexpr Pixel makePixel(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t fourth) {
    return (Pixel(fourth) << 24) | (Pixel(r) << 16) | (Pixel(g) << 8) | Pixel(b);
}

// A 32-bit pixel surface of any size: the stand-in for memory device contexts,
// compatible bitmaps and DIB sections. Rows run top-down. Every operation clips to both
// surfaces, so no call ever writes or reads outside the pixel buffer.
class Surface {
public:
    Surface() = default;
    // A new surface has all bytes zero, like a fresh DIB section.
    Surface(int width, int height);
    // A surface over width x height read-only pixels that live as long as the program
    // (embedded bitmaps): reading costs no copy; the first write access copies them into a
    // buffer of the surface's own.
    static Surface view(const Pixel* pixels, int width, int height);
    // Whether the pixels are still the borrowed read-only ones.
    bool isView() const { return m_view != nullptr; }

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool isNull() const { return m_width <= 0 || m_height <= 0; }
    Rect rect() const { return {0, 0, m_width, m_height}; }

    // Pixel access for the blends; coordinates must lie inside the surface.
    Pixel pixel(int x, int y) const { return pixels()[std::size_t(y) * m_width + x]; }
    void setPixel(int x, int y, Pixel p) { row(y)[x] = p; }
    Pixel* row(int y) {
        if (m_view) {
            detach();
        }
        return m_pixels.data() + std::size_t(y) * m_width;
    }
    const Pixel* row(int y) const { return pixels() + std::size_t(y) * m_width; }

    // FillSolidRect: x, y, width, height; the fourth byte becomes 0xFF.
    void fill(int x, int y, int width, int height, Colorref colour);
    void fill(const Rect& r, Colorref colour) {
        fill(r.left, r.top, r.width(), r.height(), colour);
    }

    // BitBlt SRCCOPY: the width x height block at (sx, sy) of src to (dx, dy); all four
    // bytes of each pixel are copied.
    void copyFrom(int dx, int dy, int width, int height, const Surface& src, int sx, int sy);
    // TransparentBlt without stretching: as copyFrom, but source pixels whose colour
    // (fourth byte ignored) equals the key are not copied.
    void copyKeyed(int dx, int dy, int width, int height, const Surface& src, int sx, int sy,
                   Colorref key);

    // A 1-pixel line with the end point excluded (horizontal, vertical or diagonal).
    void line(int x0, int y0, int x1, int y1, Colorref colour);
    // Rectangle with a 1-pixel pen and a null brush: the outline of (left, top) to
    // (right - 1, bottom - 1); the inside is left alone.
    void frameRect(const Rect& r, Colorref pen);

    // Same size and same pixels, whether borrowed or owned.
    friend bool operator==(const Surface& a, const Surface& b);

private:
    const Pixel* pixels() const { return m_view ? m_view : m_pixels.data(); }
    void detach();

    int m_width = 0;
    int m_height = 0;
    std::vector<Pixel> m_pixels;
    const Pixel* m_view = nullptr;
};

} // namespace zarnel
