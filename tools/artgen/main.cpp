// zarnel_artgen: draws every bitmap and icon of the program and a contact sheet of them.
//
//   zarnel_artgen [repository root] [--preview FILE]
//
// writes res/bitmaps/NNN.png, res/icons/206-NN.png, res/icons/large/206-256.png and
// res/contact-sheet.png under the given root (the current directory by default). The output depends
// only on this code and the DejaVu fonts, so running it again reproduces the same files.
#include "artwork.h"
#include "canvas.h"

#include <QDir>
#include <QGuiApplication>

#include <algorithm>
#include <array>
#include <cstdio>
#include <set>

namespace zarnel::art {

Picture Bitmap24(int id, const QImage& image) {
    return {id, QStringLiteral("bitmaps/%1.png").arg(id),
            image.convertToFormat(QImage::Format_RGB32)};
}

Picture Bitmap32(int id, const QImage& image) {
    return {id, QStringLiteral("bitmaps/%1.png").arg(id),
            image.convertToFormat(QImage::Format_ARGB32)};
}

namespace {

struct Expected {
    int id;
    int width;
    int height;
    bool alpha;
};

// Every bitmap the program loads, with its size and whether it has an alpha channel.
constexpr std::array<Expected, 55> kExpected = {{
    {130, 550, 600, false}, {137, 75, 24, false},   {138, 483, 26, false}, {139, 483, 26, false},
    {140, 483, 26, false},  {141, 483, 26, false},  {142, 483, 26, false}, {143, 483, 26, false},
    {144, 36, 18, false},   {145, 36, 18, false},   {146, 462, 14, false}, {147, 462, 14, false},
    {148, 36, 18, false},   {149, 36, 18, false},   {150, 36, 18, false},  {151, 36, 18, false},
    {152, 20, 24, false},   {153, 20, 24, false},   {154, 75, 24, false},  {155, 75, 24, false},
    {156, 20, 24, false},   {157, 20, 24, false},   {158, 75, 24, false},  {160, 20, 24, false},
    {161, 75, 24, false},   {162, 20, 24, false},   {163, 75, 24, false},  {164, 483, 26, false},
    {165, 483, 26, false},  {166, 311, 15, false},  {167, 311, 15, false}, {170, 72, 72, false},
    {171, 72, 72, false},   {172, 44, 44, true},    {173, 32, 32, true},   {175, 58, 600, false},
    {176, 72, 72, false},   {177, 72, 72, false},   {178, 10, 3, false},   {179, 311, 15, false},
    {180, 311, 15, false},  {181, 38, 18, true},    {182, 31, 18, true},   {183, 37, 33, false},
    {184, 37, 33, false},   {185, 26, 26, false},   {195, 32, 32, true},   {196, 32, 32, true},
    {197, 32, 32, true},    {198, 32, 32, true},    {199, 32, 32, true},   {203, 32, 32, true},
    {204, 32, 32, true},    {205, 421, 263, false}, {206, 0, 0, true}, // icons: checked by file
                                                                       // name below
}};

// Refuses to write a set that misses a bitmap or has one of the wrong size or depth.
bool Check(const std::vector<Picture>& pictures) {
    bool ok = true;
    std::set<int> seen;
    for (const Picture& p : pictures) {
        const auto it = std::find_if(kExpected.begin(), kExpected.end(),
                                     [&](const Expected& e) { return e.id == p.id; });
        if (it == kExpected.end()) {
            std::fprintf(stderr, "unexpected picture %d\n", p.id);
            ok = false;
            continue;
        }
        seen.insert(p.id);
        if (p.id != 206 && (p.image.width() != it->width || p.image.height() != it->height)) {
            std::fprintf(stderr, "picture %d is %dx%d, not %dx%d\n", p.id, p.image.width(),
                         p.image.height(), it->width, it->height);
            ok = false;
        }
        if (p.image.hasAlphaChannel() != it->alpha) {
            std::fprintf(stderr, "picture %d has the wrong depth\n", p.id);
            ok = false;
        }
    }
    for (const Expected& e : kExpected) {
        if (!seen.count(e.id)) {
            std::fprintf(stderr, "picture %d is missing\n", e.id);
            ok = false;
        }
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
    if (!LoadFonts()) {
        std::fprintf(stderr, "the DejaVu fonts are missing (Debian: fonts-dejavu-core)\n");
        return 1;
    }

    std::vector<Picture> pictures = DrawPanelArt();
    for (auto&& part : {DrawControlArt(), DrawWindowArt()}) {
        pictures.insert(pictures.end(), part.begin(), part.end());
    }
    std::sort(pictures.begin(), pictures.end(), [](const Picture& a, const Picture& b) {
        return a.id != b.id ? a.id < b.id : a.image.width() < b.image.width();
    });
    if (!Check(pictures)) {
        return 1;
    }

    const QDir res(root.filePath(QStringLiteral("res")));
    res.mkpath(QStringLiteral("bitmaps"));
    res.mkpath(QStringLiteral("icons/large"));
    std::vector<Picture> desktop = DrawDesktopArt();
    for (const std::vector<Picture>* set : {&pictures, &desktop}) {
        for (const Picture& p : *set) {
            if (!p.image.save(res.filePath(p.file), "PNG")) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(res.filePath(p.file)));
                return 1;
            }
        }
    }
    const QString sheet = res.filePath(QStringLiteral("contact-sheet.png"));
    if (!DrawContactSheet(pictures).save(sheet, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(sheet));
        return 1;
    }
    if (!preview.isEmpty() && !DrawPreview(pictures).save(preview, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(preview));
        return 1;
    }
    std::printf("%zu pictures and the contact sheet written under %s\n",
                pictures.size() + desktop.size(), qPrintable(res.absolutePath()));
    return 0;
}
