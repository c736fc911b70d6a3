/*
 * Converts between surfaces and Qt images, by copying pixels row by row or by wrapping the
 * surface's own memory; a null input gives an empty result either way.
 */
#include "platform/qt_bridge.h"

#include <cstring>

namespace zarnel {

QImage toQImage(const Surface& surface) {
    if (surface.isNull()) {
        return {};
    }
    QImage image(surface.width(), surface.height(), QImage::Format_RGB32);
    constexpr Pixel kOpaque = 0xFF000000;
    for (int y = 0; y < surface.height(); ++y) {
        const Pixel* src = surface.row(y);
        auto* dst = reinterpret_cast<Pixel*>(image.scanLine(y));
        for (int x = 0; x < surface.width(); ++x) {
            // Forces the fourth byte, so 0x00123456 becomes 0xFF123456, as RGB32 requires whatever
            // the surface held there.
            dst[x] = src[x] | kOpaque;
        }
    }
    return image;
}

QImage surfaceImage(const Surface& surface, SurfaceAlpha alpha) {
    if (surface.isNull()) {
        return {};
    }
    // Rows must follow one another from row 0 without padding: at four bytes a pixel, a width of
    // 100 gives a stride of 400.
    return QImage(reinterpret_cast<const uchar*>(surface.row(0)), surface.width(), surface.height(),
                  qsizetype(surface.width()) * qsizetype(sizeof(Pixel)),
                  alpha == SurfaceAlpha::Opaque ? QImage::Format_RGB32
                                                : QImage::Format_ARGB32_Premultiplied);
}

Surface surfaceFromQImage(const QImage& image) {
    if (image.isNull()) {
        return {};
    }
    // ARGB32 keeps straight alpha, including the colour of fully transparent pixels;
    // RGB32 always carries 0xFF in the fourth byte.
    const QImage::Format format =
        image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    const QImage converted = image.format() == format ? image : image.convertToFormat(format);
    Surface surface(converted.width(), converted.height());
    for (int y = 0; y < surface.height(); ++y) {
        // Copied by row because a QImage made over outside memory can have a stride longer than
        // its pixels.
        std::memcpy(surface.row(y), converted.constScanLine(y),
                    std::size_t(surface.width()) * sizeof(Pixel));
    }
    return surface;
}

} // namespace zarnel
