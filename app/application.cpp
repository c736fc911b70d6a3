/*
 * Runs start-up as a chain of gates: a failed socket start or a screen with too few colours shows
 * a message, sets m_startRefused and returns before a window exists.
 */
#include "app/application.h"

#include "app/mainwindow.h"
#include "app/windowstate.h"
#include "platform/resources.h"
#include "platform/services.h"
#include "platform/settings_store.h"

namespace zarnel {

Application::Application() = default;
Application::~Application() = default;

bool Application::initInstance() {
    if (!startSockets()) {
        showAppMessage(nullptr, loadStringResource(StringId::SocketsMessage));
        m_startRefused = true;
        return false;
    }
    // Must come before the window, which is given *m_profile; as a member it outlives that local
    // window.
    m_profile = std::make_unique<IniFileProfile>();
    m_settings.load(*m_profile);
    if (!checkScreenColorDepth()) {
        m_startRefused = true;
        return false;
    }
    MainWindow dialog(m_settings, *m_profile);
    // The window has a fixed size; a title bar that offers maximising anyway (the one Qt
    // draws itself on Wayland) must not move or grow it.
    keepWindowUnmaximized(dialog);
    if (m_startValue != 0) {
        dialog.showValue(m_startValue);
    }
    dialog.exec();
    return false;
}

bool Application::checkScreenColorDepth() {
    return checkScreenColorDepth(screenColorDepth());
}

bool Application::checkScreenColorDepth(int bitsPerPixel) {
    if (bitsPerPixel >= kMinimumColorDepth) {
        return true;
    }
    showAppMessage(nullptr, screenDepthMessage(bitsPerPixel));
    return false;
}

QString Application::screenDepthMessage(int bitsPerPixel) {
    QString text = loadStringResource(StringId::DepthMessage);
    // Replaces only the first "%d", by position, so other percent signs stay as they are; a text
    // without one is returned unchanged. With 16, "%d" becomes "16".
    const qsizetype at = text.indexOf(QStringLiteral("%d"));
    if (at >= 0) {
        text.replace(at, 2, QString::number(bitsPerPixel));
    }
    return text;
}

} // namespace zarnel
