#include "platform/resources.h"

#include "platform/embedded_bitmaps.h"

#include <QCoreApplication>
#include <QFile>

namespace zarnel {

namespace {

const EmbeddedBitmap* findEmbedded(BitmapId id) {
    // The embedded table knows its bitmaps by resource number.
    for (const EmbeddedBitmap& bitmap : embeddedBitmaps()) {
        if (bitmap.id == resourceNumber(id)) {
            return &bitmap;
        }
    }
    return nullptr;
}

} // namespace

std::optional<Surface> loadBitmapResource(BitmapId id) {
    const EmbeddedBitmap* bitmap = findEmbedded(id);
    if (!bitmap) {
        return std::nullopt;
    }
    // The build stored the pixels as a surface keeps them: nothing to decode or copy, and
    // only the pages that are drawn from are ever read in.
    const auto* pixels = reinterpret_cast<const Pixel*>(embeddedBitmapPixels() + bitmap->offset);
    return Surface::view(pixels, bitmap->width, bitmap->height);
}

int bitmapResourceDepth(BitmapId id) {
    const EmbeddedBitmap* bitmap = findEmbedded(id);
    return bitmap ? bitmap->depth : 0;
}

QString loadStringResource(StringId id) {
    switch (id) {
    case StringId::AboutItem:
        return QCoreApplication::translate("zarnel::resources", "&About Zarnel...");
    case StringId::DepthMessage:
        return QCoreApplication::translate(
            "zarnel::resources",
            "Screen mode color %dbit detected.\n"
            "This program analyzes 32bit colors and uses 24bit bitmaps for rendering and it "
            "cannot run.\n"
            "Change your screen mode color and try to run the program again.");
    case StringId::SocketsMessage:
        return QCoreApplication::translate("zarnel::resources",
                                           "Windows sockets initialization failed.");
    }
    return {};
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
