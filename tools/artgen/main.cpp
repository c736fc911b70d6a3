// zarnel_artgen: draws every bitmap and icon of the program and a contact sheet of them.
//
//   zarnel_artgen [repository root] [--preview FILE]
//
// writes res/bitmaps/NNN.png, res/icons/206-NN.png, res/icons/large/206-256.png, the
// Windows icon res/icons/206.ico and res/contact-sheet.png under the given root (the
// current directory by default). The output depends only on this code and the DejaVu
// fonts, so running it again reproduces the same files.
#include "artwork.h"
#include "canvas.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <algorithm>
#include <array>
#include <cstdio>
#include <set>

namespace zarnel::art {

Picture bitmap24(BitmapId id, const QImage& image) {
    const int number = resourceNumber(id);
    return {number, QStringLiteral("bitmaps/%1.png").arg(number),
            image.convertToFormat(QImage::Format_RGB32)};
}

Picture bitmap32(BitmapId id, const QImage& image) {
    const int number = resourceNumber(id);
    return {number, QStringLiteral("bitmaps/%1.png").arg(number),
            image.convertToFormat(QImage::Format_ARGB32)};
}

namespace {

// Every picture but the icons (resource number 206, checked by file name) is a bitmap of
// the program's table.
constexpr int kIconId = 206;

// Refuses to write a set that misses a bitmap or has one of the wrong size or depth.
bool check(const std::vector<Picture>& pictures) {
    bool ok = true;
    std::set<int> seen;
    for (const Picture& p : pictures) {
        seen.insert(p.id);
        if (p.id == kIconId) {
            if (!p.image.hasAlphaChannel()) {
                std::fprintf(stderr, "icon %s has no alpha channel\n", qPrintable(p.file));
                ok = false;
            }
            continue;
        }
        const BitmapInfo* it = findBitmapByNumber(p.id);
        if (it == nullptr) {
            std::fprintf(stderr, "unexpected picture %d\n", p.id);
            ok = false;
            continue;
        }
        if (p.image.width() != it->width || p.image.height() != it->height) {
            std::fprintf(stderr, "picture %d is %dx%d, not %dx%d\n", p.id, p.image.width(),
                         p.image.height(), it->width, it->height);
            ok = false;
        }
        if (p.image.hasAlphaChannel() != it->alpha) {
            std::fprintf(stderr, "picture %d has the wrong depth\n", p.id);
            ok = false;
        }
    }
    for (const BitmapInfo& b : kBitmaps) {
        if (!seen.count(resourceNumber(b.id))) {
            std::fprintf(stderr, "picture %d is missing\n", resourceNumber(b.id));
            ok = false;
        }
    }
    if (!seen.count(kIconId)) {
        std::fprintf(stderr, "the icons are missing\n");
        ok = false;
    }
    return ok;
}

} // namespace

} // namespace zarnel::art

int main(int argc, char** argv) {
    // Drawing text needs a GUI application but never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    using namespace zarnel::art;

    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    QString preview;
    if (const qsizetype at = args.indexOf(QStringLiteral("--preview")); at >= 0) {
        if (at + 1 >= args.size()) {
            std::fprintf(stderr, "--preview needs a file name\n");
            return 2;
        }
        preview = args[at + 1];
        args.remove(at, 2);
    }
    if (args.size() > 1 || (args.size() == 1 && args[0].startsWith(QLatin1Char('-')))) {
        std::fprintf(stderr, "usage: zarnel_artgen [repository root] [--preview FILE]\n");
        return 2;
    }
    const QDir root(args.size() == 1 ? args[0] : QStringLiteral("."));
    if (!root.exists(QStringLiteral("res"))) {
        std::fprintf(stderr, "no res/ directory under %s\n", qPrintable(root.absolutePath()));
        return 2;
    }
    if (!loadFonts()) {
        std::fprintf(stderr, "the DejaVu fonts are missing (Debian: fonts-dejavu-core)\n");
        return 1;
    }

    std::vector<Picture> pictures = drawPanelArt();
    for (auto&& part : {drawControlArt(), drawWindowArt()}) {
        pictures.insert(pictures.end(), part.begin(), part.end());
    }
    std::sort(pictures.begin(), pictures.end(), [](const Picture& a, const Picture& b) {
        return a.id != b.id ? a.id < b.id : a.image.width() < b.image.width();
    });
    if (!check(pictures)) {
        return 1;
    }

    const QDir res(root.filePath(QStringLiteral("res")));
    res.mkpath(QStringLiteral("bitmaps"));
    res.mkpath(QStringLiteral("icons/large"));
    std::vector<Picture> desktop = drawDesktopArt();
    for (const std::vector<Picture>* set : {&pictures, &desktop}) {
        for (const Picture& p : *set) {
            if (!p.image.save(res.filePath(p.file), "PNG")) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(res.filePath(p.file)));
                return 1;
            }
        }
    }
    const QString ico = res.filePath(QStringLiteral("icons/206.ico"));
    QFile out(ico);
    if (!out.open(QIODevice::WriteOnly) || out.write(icoFile(drawWindowsIconSizes())) < 0 ||
        !out.flush()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(ico));
        return 1;
    }
    const QString sheet = res.filePath(QStringLiteral("contact-sheet.png"));
    if (!drawContactSheet(pictures).save(sheet, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(sheet));
        return 1;
    }
    if (!preview.isEmpty() && !drawPreview(pictures).save(preview, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(preview));
        return 1;
    }
    std::printf("%zu pictures, the Windows icon and the contact sheet written under %s\n",
                pictures.size() + desktop.size(), qPrintable(res.absolutePath()));
    return 0;
}
