#include "platform/resources.h"

#include "platform/embedded_bitmaps.h"

#include <QCoreApplication>
#include <QFile>

namespace zarnel {

namespace {

const EmbeddedBitmap* findBitmap(int id) {
    for (const EmbeddedBitmap& bitmap : embeddedBitmaps()) {
        if (bitmap.id == id) {
            return &bitmap;
        }
    }
    return nullptr;
}

} // namespace

std::optional<Surface> loadBitmapResource(int id) {
    const EmbeddedBitmap* bitmap = findBitmap(id);
    if (!bitmap) {
        return std::nullopt;
    }
    // The build stored the pixels as a surface keeps them: nothing to decode or copy, and
    // only the pages that are drawn from are ever read in.
    const auto* pixels = reinterpret_cast<const Pixel*>(embeddedBitmapPixels() + bitmap->offset);
    return Surface::view(pixels, bitmap->width, bitmap->height);
}

int bitmapResourceDepth(int id) {
    const EmbeddedBitmap* bitmap = findBitmap(id);
    return bitmap ? bitmap->depth : 0;
}

QString loadStringResource(int id) {
    switch (id) {
    case 101:
        return QCoreApplication::translate("zarnel::resources", "&About Zarnel...");
    case 102:
        return QCoreApplication::translate(
            "zarnel::resources",
            "Screen mode color %dbit detected.\n"
            "This program analyzes 32bit colors and uses 24bit bitmaps for rendering and it "
            "cannot run.\n"
            "Change your screen mode color and try to run the program again.");
    case 103:
        return QCoreApplication::translate("zarnel::resources",
                                           "Windows sockets initialization failed.");
    default:
        return {};
    }
}

QIcon appIcon() {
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
