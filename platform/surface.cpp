#include "platform/surface.h"

#include <algorithm>
#include <cstring>

namespace zarnel {

namespace {

// Wide enough for products of two coordinate spans anywhere in the int range.
__extension__ typedef __int128 Wide;

// A block copy after clipping: source and destination origins and the common size.
struct Blit {
    int dx = 0;
    int dy = 0;
    int sx = 0;
    int sy = 0;
    int width = 0;
    int height = 0;
};

// Clips one axis of a copy against both surfaces. Arithmetic is 64-bit so that origins
// and sizes anywhere in the int range cannot overflow.
bool clipAxis(long long& d, long long& s, long long& n, long long dLimit, long long sLimit) {
    if (d < 0) {
        s -= d;
        n += d;
        d = 0;
    }
    if (s < 0) {
        d -= s;
        n += s;
        s = 0;
    }
    n = std::min({n, dLimit - d, sLimit - s});
    return n > 0;
}

bool clipBlit(const Surface& dst, int dx, int dy, int width, int height, const Surface& src, int sx,
              int sy, Blit& out) {
    long long x = dx, y = dy, u = sx, v = sy, w = width, h = height;
    if (!clipAxis(x, u, w, dst.width(), src.width()) ||
        !clipAxis(y, v, h, dst.height(), src.height())) {
        return false;
    }
    out = {int(x), int(y), int(u), int(v), int(w), int(h)};
    return true;
}

} // namespace

Surface::Surface(int width, int height)
    : m_width(std::max(width, 0))
    , m_height(std::max(height, 0))
    , m_pixels(std::size_t(m_width) * std::size_t(m_height), Pixel(0)) {
    if (m_width == 0 || m_height == 0) {
        m_width = m_height = 0;
    }
}

Surface Surface::view(const Pixel* pixels, int width, int height) {
    Surface surface;
    if (pixels && width > 0 && height > 0) {
        surface.m_width = width;
        surface.m_height = height;
        surface.m_view = pixels;
    }
    return surface;
}

void Surface::detach() {
    m_pixels.assign(m_view, m_view + std::size_t(m_width) * std::size_t(m_height));
    m_view = nullptr;
}

bool operator==(const Surface& a, const Surface& b) {
    if (a.m_width != b.m_width || a.m_height != b.m_height) {
        return false;
    }
    const std::size_t count = std::size_t(a.m_width) * std::size_t(a.m_height);
    return count == 0 || std::equal(a.pixels(), a.pixels() + count, b.pixels());
}

void Surface::fill(int x, int y, int width, int height, Colorref colour) {
    long long left = std::max<long long>(x, 0);
    long long top = std::max<long long>(y, 0);
    long long right = std::min<long long>(static_cast<long long>(x) + width, m_width);
    long long bottom = std::min<long long>(static_cast<long long>(y) + height, m_height);
    if (left >= right || top >= bottom) {
        return;
    }
    const Pixel p = pixelFromColorref(colour);
    for (long long yy = top; yy < bottom; ++yy) {
        Pixel* r = row(int(yy));
        std::fill(r + left, r + right, p);
    }
}

void Surface::copyFrom(int dx, int dy, int width, int height, const Surface& src, int sx, int sy) {
    Blit b;
    if (!clipBlit(*this, dx, dy, width, height, src, sx, sy, b)) {
        return;
    }
    // Rows go bottom-up when copying downwards inside one surface, so an overlapping
    // source is read before it is overwritten; memmove covers overlap within a row.
    const bool upwards = &src == this && b.dy > b.sy;
    for (int i = 0; i < b.height; ++i) {
        const int k = upwards ? b.height - 1 - i : i;
        std::memmove(row(b.dy + k) + b.dx, src.row(b.sy + k) + b.sx,
                     std::size_t(b.width) * sizeof(Pixel));
    }
}

void Surface::copyKeyed(int dx, int dy, int width, int height, const Surface& src, int sx, int sy,
                        Colorref key) {
    Blit b;
    if (!clipBlit(*this, dx, dy, width, height, src, sx, sy, b)) {
        return;
    }
    constexpr Pixel kColourMask = 0x00FFFFFF;
    const Pixel keyPixel = pixelFromColorref(key) & kColourMask;
    const bool upwards = &src == this && b.dy > b.sy;
    for (int i = 0; i < b.height; ++i) {
        const int k = upwards ? b.height - 1 - i : i;
        const Pixel* s = src.row(b.sy + k) + b.sx;
        Pixel* d = row(b.dy + k) + b.dx;
        if (&src == this && d > s) {
            for (int j = b.width - 1; j >= 0; --j) {
                if ((s[j] & kColourMask) != keyPixel) {
                    d[j] = s[j];
                }
            }
        } else {
            for (int j = 0; j < b.width; ++j) {
                if ((s[j] & kColourMask) != keyPixel) {
                    d[j] = s[j];
                }
            }
        }
    }
}

void Surface::line(int x0, int y0, int x1, int y1, Colorref colour) {
    // Bresenham over the major axis: pixel k (0 <= k < steps) lies k steps from the start
    // along the major axis and round(k * minor / major) along the minor one, halves
    // rounded toward the start. The end point itself (k == steps) is not drawn.
    const long long ddx = static_cast<long long>(x1) - x0;
    const long long ddy = static_cast<long long>(y1) - y0;
    const long long adx = ddx < 0 ? -ddx : ddx;
    const long long ady = ddy < 0 ? -ddy : ddy;
    const bool xMajor = adx >= ady;
    const long long steps = xMajor ? adx : ady;
    if (steps == 0 || isNull()) {
        return;
    }
    const long long minorSpan = xMajor ? ady : adx;
    const long long majorStart = xMajor ? x0 : y0;
    const long long minorStart = xMajor ? y0 : x0;
    const int majorDir = (xMajor ? ddx : ddy) < 0 ? -1 : 1;
    const int minorDir = (xMajor ? ddy : ddx) < 0 ? -1 : 1;
    const long long majorSize = xMajor ? m_width : m_height;
    const long long minorSize = xMajor ? m_height : m_width;

    // Only the steps whose major coordinate lies on the surface are visited.
    long long kFirst = 0, kEnd = steps;
    if (majorDir > 0) {
        kFirst = std::max(kFirst, -majorStart);
        kEnd = std::min(kEnd, majorSize - majorStart);
    } else {
        kFirst = std::max(kFirst, majorStart - (majorSize - 1));
        kEnd = std::min(kEnd, majorStart + 1);
    }
    const Pixel p = pixelFromColorref(colour);
    for (long long k = kFirst; k < kEnd; ++k) {
        const auto offset =
            static_cast<long long>((Wide(2) * k * minorSpan + steps - 1) / (Wide(2) * steps));
        const long long minor = minorStart + minorDir * offset;
        if (minor < 0 || minor >= minorSize) {
            continue;
        }
        const long long major = majorStart + majorDir * k;
        if (xMajor) {
            setPixel(int(major), int(minor), p);
        } else {
            setPixel(int(minor), int(major), p);
        }
    }
}

void Surface::frameRect(const Rect& r, Colorref pen) {
    if (r.isEmpty()) {
        return;
    }
    const int w = r.width();
    const int h = r.height();
    fill(r.left, r.top, w, 1, pen);
    fill(r.left, r.bottom - 1, w, 1, pen);
    fill(r.left, r.top, 1, h, pen);
    fill(r.right - 1, r.top, 1, h, pen);
}

} // namespace zarnel
