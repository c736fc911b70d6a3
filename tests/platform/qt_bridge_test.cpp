/*
 * Checks the conversions between Surface and QImage in both directions, and between Colorref and
 * QColor, by comparing single pixels. Expected pixels are written as 0xAARRGGBB, the layout of
 * QRgb, so values from both sides compare directly. The tests share no state and need no order.
 */
#include "platform/qt_bridge.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

namespace zarnel {
namespace {

TEST(QtBridge, ToQImageShowsColoursOpaque) {
    Surface s(3, 2);
    s.setPixel(0, 0, 0x00112233);
    // The 0x7F in the top byte must be replaced, not blended: the pixel shows as 0xFF0000FF. Pixel
    // (1, 0) is left unset and has to come out as opaque black.
    s.setPixel(2, 1, 0x7F0000FF);
    const QImage image = toQImage(s);
    ASSERT_EQ(image.format(), QImage::Format_RGB32);
    EXPECT_EQ(image.size(), QSize(3, 2));
    EXPECT_EQ(image.pixel(0, 0), 0xFF112233u);
    EXPECT_EQ(image.pixel(2, 1), 0xFF0000FFu);
    EXPECT_EQ(image.pixel(1, 0), 0xFF000000u);
    EXPECT_TRUE(toQImage(Surface()).isNull());
}

TEST(QtBridge, StraightAlphaSurvivesExactly) {
    // Colours under zero and partial alpha are what a premultiplied step would destroy.
    const QRgb pixels[] = {0x00123456, 0x80ABCDEF, 0x01FF0000, 0xFF00FF00};
    QImage argb(4, 1, QImage::Format_ARGB32);
    for (int x = 0; x < 4; ++x)
        argb.setPixel(x, 0, pixels[x]);

    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(argb.save(&buffer, "PNG"));

    // The same four pixels in three forms: ARGB32, RGBA8888 with its other byte order, and
    // whichever format the PNG decoder picks. A conversion that relied on one source layout would
    // fail here.
    const QImage sources[] = {argb, argb.convertToFormat(QImage::Format_RGBA8888),
                              QImage::fromData(png, "PNG")};
    for (const QImage& source : sources) {
        const Surface s = surfaceFromQImage(source);
        ASSERT_EQ(s.width(), 4);
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(s.pixel(x, 0), Pixel(pixels[x]))
                << "format " << source.format() << " x " << x;
    }
}

TEST(QtBridge, ImagesWithoutAlphaBecomeOpaque) {
    QImage rgb(2, 1, QImage::Format_RGB888);
    rgb.setPixel(0, 0, qRgb(1, 2, 3));
    rgb.setPixel(1, 0, qRgb(0x66, 0x66, 0x66));
    const Surface s = surfaceFromQImage(rgb);
    EXPECT_EQ(s.pixel(0, 0), makePixel(1, 2, 3, 0xFF));
    // A grey reads the same in either byte order, so this line checks the opacity; the one above
    // checks the channel order.
    EXPECT_EQ(s.pixel(1, 0), pixelFromColorref(0x666666));
    EXPECT_TRUE(surfaceFromQImage(QImage()).isNull());
}

TEST(QtBridge, ColorrefHasRedInTheLowByte) {
    EXPECT_EQ(toQColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(toQColor(0xFF0000), QColor(0, 0, 255));
    // Red 0x12 goes to the low byte, green 0x34 to the middle and blue 0x56 to the top, which
    // gives 0x563412.
    EXPECT_EQ(colorrefFromQColor(QColor(0x12, 0x34, 0x56)), 0x563412u);
}

} // namespace
} // namespace zarnel
