#include "app/windowstate.h"

#include <QEvent>
#include <QMetaObject>
#include <QWidget>

namespace zarnel {

namespace {

constexpr Qt::WindowStates kGrownStates = Qt::WindowMaximized | Qt::WindowFullScreen;

class UnmaximizeGuard : public QObject {
public:
    explicit UnmaximizeGuard(QWidget& window)
        : QObject(&window)
        , m_window(window) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == &m_window && e->type() == QEvent::WindowStateChange &&
            (m_window.windowState() & kGrownStates)) {
            // Undone after the change has run its course, so that the window system's own
            // handling of the request (a configure on Wayland) does not cross ours.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (m_window.windowState() & kGrownStates) {
                        m_window.setWindowState(m_window.windowState() & ~kGrownStates);
                    }
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget& m_window;
};

} // namespace

void KeepWindowUnmaximized(QWidget& window) {
    new UnmaximizeGuard(window); // owned by the window
}

} // namespace zarnel
