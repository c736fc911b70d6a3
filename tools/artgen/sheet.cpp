// The contact sheet: every picture at twice its size (nearest neighbour) with its
// number, on a neutral grey; pictures with alpha over a checkerboard.
#include "artwork.h"
#include "canvas.h"

#include <QPainter>

#include <algorithm>

namespace zarnel::art {

namespace {

// Lays the pictures out in rows, left to right, on a sheet of fixed width whose height follows
// from the content. drawContactSheet works in two passes: it first enlarges each picture through
// doubled and records its place, then creates the sheet and paints labels and images.
constexpr int kScale = 2;
constexpr int kMargin = 16;
constexpr int kLabel = 16;
constexpr int kSheetWidth = 2200;

QImage doubled(const Picture& p) {
    const QImage& src = p.image;
    QImage out(src.width() * kScale, src.height() * kScale, QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        // Reads the pixels as QRgb, so the picture must be in a 32-bit format.
        const QRgb* in = reinterpret_cast<const QRgb*>(src.constScanLine(y / kScale));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb s = in[x / kScale];
            if (!src.hasAlphaChannel()) {
                line[x] = s | 0xFF000000u;
                continue;
            }
            const int cell = ((x / 8) + (y / 8)) % 2;
            const Rgba under = cell == 0 ? hex(0xCCCCCC) : hex(0xFFFFFF);
            // Takes colour and alpha as separate values, so the picture must hold straight, not
            // premultiplied, alpha.
            const Rgba top = withAlpha(hex(s & 0xFFFFFF), qAlpha(s) / 255.0);
            const Rgba mixed = over(top, under);
            line[x] = qRgb(toByte(mixed.r), toByte(mixed.g), toByte(mixed.b));
        }
    }
    return out;
}

} // namespace

QImage drawContactSheet(const std::vector<Picture>& pictures) {
    struct Placed {
        QImage image;
        QString name;
        int x;
        int y;
    };
    std::vector<Placed> placed;
    int x = kMargin;
    int y = kMargin;
    int rowHeight = 0;
    for (const Picture& p : pictures) {
        QImage big = doubled(p);
        const int w = std::max(big.width(), 40);
        // The second test keeps an overwide picture at the start of a row from leaving an empty
        // row above it.
        if (x + w > kSheetWidth - kMargin && x > kMargin) {
            x = kMargin;
            y += rowHeight + kMargin;
            rowHeight = 0;
        }
        // Several icon sizes share number 206, so the width tells them apart.
        const QString name = p.id == 206 ? QStringLiteral("206 (%1 px)").arg(p.image.width())
                                         : QString::number(p.id);
        placed.push_back({big, name, x, y});
        x += w + kMargin;
        rowHeight = std::max(rowHeight, big.height() + kLabel);
    }
    // Known only after placement; an empty list gives 16 + 0 + 16 = 32.
    const int height = y + rowHeight + kMargin;
    QImage sheet(kSheetWidth, height, QImage::Format_RGB32);
    sheet.fill(QColor(0x80, 0x80, 0x80));
    QPainter painter(&sheet);
    painter.setFont(sansFont(12, true));
    painter.setPen(QColor(0xFF, 0xFF, 0xFF));
    for (const Placed& p : placed) {
        painter.drawText(QRectF(p.x, p.y, 200, kLabel - 2), Qt::AlignLeft | Qt::AlignVCenter,
                         p.name);
        painter.drawImage(p.x, p.y + kLabel, p.image);
    }
    // The return hands the image over before local destructors run, so painting ends here first.
    painter.end();
    return sheet;
}

} // namespace zarnel::art
