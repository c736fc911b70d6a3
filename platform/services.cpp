#include "platform/services.h"

#include "platform/qt_bridge.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#ifdef _WIN32
// For WSAStartup. WIN32_LEAN_AND_MEAN (set for every target) keeps the rest of the
// Windows headers out.
#include <winsock2.h>
#endif

namespace zarnel {

namespace {

DialogHooks g_dialogHooks;
std::optional<bool> g_socketsResult;

// Without a window manager nothing hands the activation back when a modal dialog closes,
// so the owner's window takes it back itself and its focus widget gets focus-in again.
void reactivate(const QPointer<QWidget>& owner) {
    if (owner) {
        owner->window()->activateWindow();
    }
}

} // namespace

void showAppMessage(QWidget* owner, const QString& text) {
    if (g_dialogHooks.message) {
        g_dialogHooks.message(owner, text);
        return;
    }
    const QPointer<QWidget> guard(owner);
    QMessageBox box(QMessageBox::Warning, QCoreApplication::translate("zarnel::services", kAppName),
                    text, QMessageBox::Ok, owner);
    keepAboveOwner(&box, owner);
    box.exec();
    reactivate(guard);
}

std::optional<Colorref> chooseColor(QWidget* owner, Colorref initial) {
    if (g_dialogHooks.chooseColor) {
        return g_dialogHooks.chooseColor(owner, initial);
    }
    const QPointer<QWidget> guard(owner);
    // A chooser that is not asked to preselect starts at black, which is colour 0 anyway.
    QColorDialog chooser(toQColor(initial & 0xFFFFFF), owner);
    chooser.setOptions(QColorDialog::DontUseNativeDialog);
    keepAboveOwner(&chooser, owner);
    const bool chosen = chooser.exec() == QDialog::Accepted;
    const QColor colour = chooser.selectedColor();
    reactivate(guard);
    if (!chosen || !colour.isValid()) {
        return std::nullopt;
    }
    return colorrefFromQColor(colour);
}

WindowSystem windowSystemFor(QStringView platformName) {
    // "wayland", "wayland-egl", "wayland-brcm"... all speak to a compositor.
    if (platformName.startsWith(u"wayland")) {
        return {.placesTopLevels = false, .alwaysTrueColor = true, .keepsWindowsOnTop = false};
    }
    return {};
}

void setStaysOnTop(QWidget* window, bool onTop) {
    Qt::WindowFlags flags = window->windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
    if (flags == window->windowFlags()) {
        return;
    }
    QWindow* handle = window->windowHandle();
    if (!handle) {
        window->setWindowFlags(flags);
        return;
    }
    // QWidget::setWindowFlags would hide the shown window and make it anew; its native
    // window takes the hint as it is (a state change of the window on X11, its z-order
    // band on Windows).
    window->overrideWindowFlags(flags);
    handle->setFlag(Qt::WindowStaysOnTopHint, onTop);
}

bool staysOnTop(const QWidget* widget) {
    return widget && widget->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void keepAboveOwner(QWidget* dialog, const QWidget* owner) {
    if (staysOnTop(owner)) {
        setStaysOnTop(dialog, true);
    }
}

WindowSystem currentWindowSystem() {
    return windowSystemFor(QGuiApplication::platformName());
}

int screenColorDepth() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screenColorDepthFor(currentWindowSystem(), screen ? screen->depth() : 0);
}

int screenColorDepthFor(const WindowSystem& system, int reportedDepth) {
    constexpr int kTrueColor = 24;
    constexpr int kComposedDepth = 32;
    if (system.alwaysTrueColor && reportedDepth < kTrueColor) {
        return kComposedDepth;
    }
    return reportedDepth;
}

void centerOnPrimaryScreen(QWidget* window, const WindowSystem& system) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!window || !screen || !system.placesTopLevels) {
        return;
    }
    const QRect area = screen->availableGeometry();
    window->move(area.x() + (area.width() - window->width()) / 2,
                 area.y() + (area.height() - window->height()) / 2);
}

SurfaceMove startSurfaceMove(QWidget* widget, const WindowSystem& system) {
    // Only a top-level has a window handle; a child's is null.
    QWindow* handle = widget ? widget->window()->windowHandle() : nullptr;
    if (handle && handle->startSystemMove()) {
        return SurfaceMove::System;
    }
    // X11 without a window manager, and offscreen, refuse the move; the program may then
    // move its window itself.
    return system.placesTopLevels ? SurfaceMove::Manual : SurfaceMove::None;
}

int logicalDpiY() {
    constexpr int kStandardDpi = 96;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        return kStandardDpi;
    }
    const int dpi = qRound(screen->logicalDotsPerInchY());
    return dpi > 0 ? dpi : kStandardDpi;
}

bool startSockets() {
    if (g_socketsResult) {
        return *g_socketsResult;
    }
#ifdef _WIN32
    // Version 1.1 exactly: a stack that grants anything else is refused. Sockets stay
    // started for the life of the process.
    WSADATA data{};
    if (WSAStartup(MAKEWORD(1, 1), &data) != 0) {
        return false;
    }
    if (data.wVersion != MAKEWORD(1, 1)) {
        WSACleanup();
        return false;
    }
    return true;
#else
    return true;
#endif
}

void setSocketsStartupResultForTesting(std::optional<bool> result) {
    g_socketsResult = result;
}

void setDialogHooksForTesting(const DialogHooks& hooks) {
    g_dialogHooks = hooks;
}

} // namespace zarnel
