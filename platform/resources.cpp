#include "platform/resources.h"

#include "platform/qt_bridge.h"

#include <QFile>
#include <QImage>

namespace zarnel {

namespace {

QString bitmapPath(int id) {
    return QStringLiteral(":/bitmaps/%1.png").arg(id);
}

} // namespace

std::optional<Surface> LoadBitmapResource(int id) {
    const QImage image(bitmapPath(id));
    if (image.isNull()) {
        return std::nullopt;
    }
    return SurfaceFromQImage(image);
}

int BitmapResourceDepth(int id) {
    // Decided like LoadBitmapResource decides it, so the two never disagree.
    const QImage image(bitmapPath(id));
    if (image.isNull()) {
        return 0;
    }
    return image.hasAlphaChannel() ? 32 : 24;
}

QString LoadStringResource(int id) {
    switch (id) {
    case 101:
        return QStringLiteral("&About Zarnel...");
    case 102:
        return QStringLiteral(
            "Screen mode color %dbit detected.\n"
            "This program analyzes 32bit colors and uses 24bit bitmaps for rendering and it "
            "cannot run.\n"
            "Change your screen mode color and try to run the program again.");
    case 103:
        return QStringLiteral("Windows sockets initialization failed.");
    default:
        return {};
    }
}

QIcon AppIcon() {
    QIcon icon;
    for (const int size : {16, 32, 48}) {
        const QString path = QStringLiteral(":/icons/206-%1.png").arg(size);
        if (QFile::exists(path)) {
            icon.addFile(path, QSize(size, size));
        }
    }
    return icon;
}

} // namespace zarnel
