// Waits for a picture to show in an X window, for the end-to-end tests:
//   e2e_look WINDOW_ID X Y PICTURE.png
// succeeds once the window shows every pixel of PICTURE at one place whose rectangle holds
// the window point (X, Y), and fails when that has not happened within 10 s. The tests use
// it to wait for the look a panel gives what lies under the pointer (a sign toggle's hover
// picture), which tells that the panel has found the pointer there.
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kWaitMs = 10000;
constexpr int kPollMs = 20;

// Whether `picture` lies in `area` with its top left corner at (left, top).
bool showsAt(const QImage& area, const QImage& picture, int left, int top) {
    for (int y = 0; y < picture.height(); ++y) {
        const auto* got = reinterpret_cast<const QRgb*>(area.constScanLine(top + y)) + left;
        const auto* want = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if ((got[x] | 0xFF000000u) != (want[x] | 0xFF000000u)) {
                return false;
            }
        }
    }
    return true;
}

bool shows(const QImage& area, const QImage& picture) {
    for (int top = 0; top + picture.height() <= area.height(); ++top) {
        for (int left = 0; left + picture.width() <= area.width(); ++left) {
            if (showsAt(area, picture, left, top)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: e2e_look WINDOW_ID X Y PICTURE.png\n");
        return 2;
    }
    QGuiApplication application(argc, argv);
    const WId id = WId(std::strtoull(argv[1], nullptr, 0));
    const int x = std::atoi(argv[2]);
    const int y = std::atoi(argv[3]);
    const QImage picture =
        QImage(QString::fromLocal8Bit(argv[4])).convertToFormat(QImage::Format_RGB32);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (picture.isNull() || !screen) {
        std::fprintf(stderr, "e2e_look: cannot read %s or find the screen\n", argv[4]);
        return 2;
    }

    // Every place of the picture that holds (x, y) lies in this area (within the window).
    const int left = std::max(x - picture.width() + 1, 0);
    const int top = std::max(y - picture.height() + 1, 0);
    const int width = x + picture.width() - left;
    const int height = y + picture.height() - top;
    const QDeadlineTimer deadline(kWaitMs);
    for (;;) {
        const QImage area = screen->grabWindow(id, left, top, width, height)
                                .toImage()
                                .convertToFormat(QImage::Format_RGB32);
        if (!area.isNull() && shows(area, picture)) {
            return 0;
        }
        if (deadline.hasExpired()) {
            std::fprintf(stderr, "e2e_look: %s does not show at %d,%d\n", argv[4], x, y);
            return 1;
        }
        QThread::msleep(kPollMs);
    }
}
