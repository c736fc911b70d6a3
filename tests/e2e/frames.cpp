// Frame captures for the end-to-end tests, kept out of the program itself:
//   e2e_frames plugin-dir                      prints where Qt looks for its plugins
//   e2e_frames grab WINDOW_ID PREFIX           saves an X window's looks (xcb platform)
//   e2e_frames match SHOT.png FRAME.png SCALE BACKGROUND
// `match` finds the window in a screenshot of a whole output: the bounding box of the
// pixels that differ from the solid BACKGROUND colour (0xRRGGBB). It reports the box, and
// succeeds only when the box has FRAME's size times SCALE and every pixel in it equals
// FRAME's pixel at (x / SCALE, y / SCALE), that is FRAME scaled up without smoothing.
// Exit status: 0 equal, 1 different, 3 nothing but the background.
//   e2e_frames box SHOT.png BACKGROUND          prints that box as X Y WIDTH HEIGHT
//   e2e_frames crop SHOT.png X Y WIDTH HEIGHT OUT.png
//   e2e_frames differ A.png B.png [X,Y,WIDTH,HEIGHT]...
// `differ` compares two frames of one size pixel by pixel, leaving out the rectangles
// given (where text is drawn with fonts that may differ). It prints how many pixels
// differ and their bounding box; exit status 0 when none do, 1 otherwise.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <QGuiApplication>
#include <QImage>
#include <QLibraryInfo>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <QThread>

namespace {

QImage load(const char* path) {
    QImage image(QString::fromLocal8Bit(path));
    if (image.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", path);
        std::exit(2);
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

// Waits until the window's content stays the same between two grabs (X11 shows a window
// while it is being drawn), then keeps every different look it takes for 1.6 s, longer
// than a caret blink period, as PREFIX-1.png, PREFIX-2.png...
int grab(int argc, char** argv) {
    if (argc != 4) {
        return 2;
    }
    QGuiApplication application(argc, argv);
    QScreen* screen = QGuiApplication::primaryScreen();
    const WId id = WId(std::strtoull(argv[2], nullptr, 0));
    const auto take = [&] {
        QThread::msleep(100);
        return screen ? screen->grabWindow(id).toImage() : QImage();
    };
    QImage last = take();
    QImage now = take();
    for (int tries = 0; now != last && tries < 300; ++tries) {
        last = now;
        now = take();
    }
    if (now.isNull() || now != last) {
        std::fprintf(stderr, "window %s shows no steady frame\n", argv[2]);
        return 1;
    }
    std::vector<QImage> looks{now};
    for (int k = 0; k < 16; ++k) {
        now = take();
        if (std::find(looks.begin(), looks.end(), now) == looks.end()) {
            looks.push_back(now);
        }
    }
    for (std::size_t k = 0; k < looks.size(); ++k) {
        const QString path = QString::fromLocal8Bit(argv[3]) + QStringLiteral("-%1.png").arg(k + 1);
        if (!looks[k].save(path)) {
            return 1;
        }
    }
    std::printf("%zu\n", looks.size());
    return 0;
}

// The bounding box of the pixels that differ from the background; empty when none do.
QRect windowBox(const QImage& shot, QRgb background) {
    int left = shot.width(), top = shot.height(), right = -1, bottom = -1;
    for (int y = 0; y < shot.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
        for (int x = 0; x < shot.width(); ++x) {
            if (row[x] != background) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

int box(int argc, char** argv) {
    if (argc != 4) {
        return 2;
    }
    const QRect r =
        windowBox(load(argv[2]), 0xFF000000u | QRgb(std::strtoul(argv[3], nullptr, 16)));
    if (r.isEmpty()) {
        return 3;
    }
    std::printf("%d %d %d %d\n", r.x(), r.y(), r.width(), r.height());
    return 0;
}

int crop(int argc, char** argv) {
    if (argc != 8) {
        return 2;
    }
    const QRect r(std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]));
    return load(argv[2]).copy(r).save(QString::fromLocal8Bit(argv[7])) ? 0 : 1;
}

int match(int argc, char** argv) {
    if (argc != 6) {
        return 2;
    }
    const QImage shot = load(argv[2]);
    const QImage frame = load(argv[3]);
    const int scale = std::atoi(argv[4]);
    const QRgb background = 0xFF000000u | QRgb(std::strtoul(argv[5], nullptr, 16));
    if (scale < 1) {
        return 2;
    }

    const QRect box = windowBox(shot, background);
    if (box.isEmpty()) {
        std::printf("no window in the screenshot\n");
        return 3;
    }
    const int left = box.left();
    const int top = box.top();
    const int w = box.width();
    const int h = box.height();
    std::printf("window %dx%d at %d,%d\n", w, h, left, top);
    if (w != frame.width() * scale || h != frame.height() * scale) {
        std::printf("expected %dx%d\n", frame.width() * scale, frame.height() * scale);
        return 1;
    }

    long differing = 0;
    int firstX = -1, firstY = -1;
    for (int y = 0; y < h; ++y) {
        const auto* got = reinterpret_cast<const QRgb*>(shot.constScanLine(top + y)) + left;
        const auto* want = reinterpret_cast<const QRgb*>(frame.constScanLine(y / scale));
        for (int x = 0; x < w; ++x) {
            if ((got[x] | 0xFF000000u) != (want[x / scale] | 0xFF000000u)) {
                if (differing++ == 0) {
                    firstX = x;
                    firstY = y;
                }
            }
        }
    }
    if (differing != 0) {
        const QRgb got = shot.pixel(left + firstX, top + firstY);
        const QRgb want = frame.pixel(firstX / scale, firstY / scale);
        std::printf("%ld pixels differ; first at %d,%d: %06X, expected %06X\n", differing, firstX,
                    firstY, got & 0xFFFFFFu, want & 0xFFFFFFu);
        return 1;
    }
    std::printf("all %d pixels equal\n", w * h);
    return 0;
}

} // namespace

int differ(int argc, char** argv) {
    if (argc < 4) {
        return 2;
    }
    const QImage a = load(argv[2]);
    const QImage b = load(argv[3]);
    if (a.size() != b.size()) {
        std::printf("sizes %dx%d and %dx%d\n", a.width(), a.height(), b.width(), b.height());
        return 1;
    }
    std::vector<QRect> left_out;
    for (int i = 4; i < argc; ++i) {
        int x = 0, y = 0, w = 0, h = 0;
        if (std::sscanf(argv[i], "%d,%d,%d,%d", &x, &y, &w, &h) != 4) {
            return 2;
        }
        left_out.emplace_back(x, y, w, h);
    }
    long count = 0;
    QRect where;
    for (int y = 0; y < a.height(); ++y) {
        const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (rowA[x] == rowB[x] ||
                std::any_of(left_out.begin(), left_out.end(),
                            [&](const QRect& r) { return r.contains(x, y); })) {
                continue;
            }
            ++count;
            where |= QRect(x, y, 1, 1);
        }
    }
    std::printf("%ld pixels differ", count);
    if (count > 0) {
        std::printf(" within %d,%d %dx%d", where.x(), where.y(), where.width(), where.height());
    }
    std::printf("\n");
    return count == 0 ? 0 : 1;
}

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "plugin-dir") == 0) {
        std::printf("%s\n", qPrintable(QLibraryInfo::path(QLibraryInfo::PluginsPath)));
        return 0;
    }
    if (argc >= 2 && std::strcmp(argv[1], "grab") == 0) {
        return grab(argc, argv);
    }
    if (argc >= 2 && std::strcmp(argv[1], "match") == 0) {
        return match(argc, argv);
    }
    if (argc >= 2 && std::strcmp(argv[1], "box") == 0) {
        return box(argc, argv);
    }
    if (argc >= 2 && std::strcmp(argv[1], "crop") == 0) {
        return crop(argc, argv);
    }
    if (argc >= 2 && std::strcmp(argv[1], "differ") == 0) {
        return differ(argc, argv);
    }
    std::fprintf(stderr, "usage: e2e_frames plugin-dir | grab ID OUT | match SHOT FRAME SCALE BG"
                         " | box SHOT BG | crop SHOT X Y W H OUT | differ A B [X,Y,W,H]...\n");
    return 2;
}
