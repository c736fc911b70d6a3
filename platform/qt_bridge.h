#pragma once

#include "platform/surface.h"

#include <QColor>
#include <QImage>

namespace zarnel {

// The one place where surfaces and Qt images meet. toQImage gives an RGB32 image for
// display; surfaceFromQImage keeps straight alpha of 32-bit images and gives opaque
// pixels (fourth byte 0xFF) for images without alpha.
QImage toQImage(const Surface& surface);
Surface surfaceFromQImage(const QImage& image);

// How an image over a surface reads the fourth byte of its pixels.
enum class SurfaceAlpha {
    // Ignored: every pixel is shown opaque. The fourth bytes must all be 0xFF.
    Opaque,
    // Alpha of premultiplied pixels: valid for a surface whose pixels are each all zero
    // (transparent) or opaque.
    Premultiplied,
};
// The surface's pixels as an image, without a copy, for showing them: valid while the
// surface lives and keeps its size, and never to be written through.
QImage surfaceImage(const Surface& surface, SurfaceAlpha alpha);

inline QColor toQColor(Colorref c) {
    return QColor(redOf(c), greenOf(c), blueOf(c));
}
inline Colorref colorrefFromQColor(const QColor& c) {
    return makeColorref(std::uint8_t(c.red()), std::uint8_t(c.green()), std::uint8_t(c.blue()));
}

} // namespace zarnel
