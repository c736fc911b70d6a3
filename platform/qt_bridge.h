#pragma once

#include "platform/surface.h"

#include <QColor>
#include <QImage>

namespace zarnel {

// The one place where surfaces and Qt images meet. ToQImage gives an RGB32 image for
// display; SurfaceFromQImage keeps straight alpha of 32-bit images and gives opaque
// pixels (fourth byte 0xFF) for images without alpha.
QImage ToQImage(const Surface& surface);
Surface SurfaceFromQImage(const QImage& image);

inline QColor ToQColor(Colorref c) {
    return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}
inline Colorref ColorrefFromQColor(const QColor& c) {
    return MakeColorref(std::uint8_t(c.red()), std::uint8_t(c.green()), std::uint8_t(c.blue()));
}

} // namespace zarnel
