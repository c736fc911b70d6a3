// The Windows icon file: one entry per size, the small ones as 32-bit DIBs with an AND
// mask (what every part of Windows reads), the 256-pixel one as PNG (what Windows expects
// at that size, and a twentieth of the bytes).
#include "artwork.h"

#include <QBuffer>

#include <cstdint>

namespace zarnel::art {

namespace {

void put16(QByteArray& out, std::uint16_t v) {
    out.append(char(v & 0xFF));
    out.append(char(v >> 8));
}

void put32(QByteArray& out, std::uint32_t v) {
    put16(out, std::uint16_t(v & 0xFFFF));
    put16(out, std::uint16_t(v >> 16));
}

// BITMAPINFOHEADER, then the colour pixels as BGRA rows from the bottom up, then the
// one-bit AND mask (set where the pixel is fully transparent), its rows padded to 32 bits.
// The header's height counts both halves.
QByteArray dib(const QImage& image) {
    const QImage img = image.convertToFormat(QImage::Format_ARGB32);
    const int w = img.width();
    const int h = img.height();
    const int maskStride = (w + 31) / 32 * 4;
    QByteArray out;
    put32(out, 40);
    put32(out, std::uint32_t(w));
    put32(out, std::uint32_t(2 * h));
    put16(out, 1);  // planes
    put16(out, 32); // bits per pixel
    put32(out, 0);  // BI_RGB
    put32(out, std::uint32_t(w * h * 4 + maskStride * h));
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            const QRgb p = img.pixel(x, y);
            out.append(char(qBlue(p)));
            out.append(char(qGreen(p)));
            out.append(char(qRed(p)));
            out.append(char(qAlpha(p)));
        }
    }
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(maskStride, '\0');
        for (int x = 0; x < w; ++x) {
            if (qAlpha(img.pixel(x, y)) == 0) {
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
            }
        }
        out.append(row);
    }
    return out;
}

} // namespace

QByteArray icoFile(const std::vector<QImage>& sizes) {
    std::vector<QByteArray> images;
    for (const QImage& img : sizes) {
        if (img.width() >= 256) {
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            img.save(&buffer, "PNG");
            images.push_back(png);
        } else {
            images.push_back(dib(img));
        }
    }
    QByteArray out;
    put16(out, 0); // reserved
    put16(out, 1); // an icon, not a cursor
    put16(out, std::uint16_t(sizes.size()));
    std::uint32_t offset = 6 + 16 * std::uint32_t(sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        // 0 stands for 256 in the one-byte width and height.
        out.append(char(sizes[i].width() & 0xFF));
        out.append(char(sizes[i].height() & 0xFF));
        out.append('\0'); // no palette
        out.append('\0');
        put16(out, 1);  // planes
        put16(out, 32); // bits per pixel
        put32(out, std::uint32_t(images[i].size()));
        put32(out, offset);
        offset += std::uint32_t(images[i].size());
    }
    for (const QByteArray& image : images) {
        out.append(image);
    }
    return out;
}

} // namespace zarnel::art
