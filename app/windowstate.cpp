#include "app/windowstate.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMetaObject>
#include <QWidget>
#include <QWindow>

namespace zarnel {

namespace {

constexpr Qt::WindowStates kGrownStates = Qt::WindowMaximized | Qt::WindowFullScreen;

bool isWayland() {
    return QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}

class UnmaximizeGuard : public QObject {
public:
    explicit UnmaximizeGuard(QWidget& window)
        : QObject(&window)
        , m_window(window) {
        window.installEventFilter(this);
        watchHandle();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched != &m_window) {
            return false;
        }
        if (e->type() == QEvent::Show || e->type() == QEvent::WinIdChange) {
            watchHandle();
        } else if (e->type() == QEvent::Paint && m_phase == Phase::AwaitCommit) {
            m_phase = Phase::AwaitNormal;
            QMetaObject::invokeMethod(this, &UnmaximizeGuard::requestNormal, Qt::QueuedConnection);
        } else if (e->type() == QEvent::WindowStateChange && !isWayland() &&
                   (m_window.windowState() & kGrownStates)) {
            // The widget's own record of the state follows once the change has run its
            // course.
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
    // The platform window's own requests. Qt sends a maximise to the window system before
    // the window hears of it, and asks to undo it only once the window system has
    // answered. On Wayland that answer is a configure of the maximised state with the
    // output's size, which a client must take: Qt would keep the fixed size and the
    // compositor end the connection. So the fixed size is let go while a maximise is
    // pending on Wayland and set again once the normal state is back.
    void watchHandle() {
        QWindow* handle = m_window.windowHandle();
        if (handle == nullptr || handle == m_handle) {
            return;
        }
        m_handle = handle;
        connect(handle, &QWindow::windowStateChanged, this, &UnmaximizeGuard::onStateChanged);
    }

    void onStateChanged(Qt::WindowState state) {
        if (m_requesting) {
            return; // our own request echoed
        }
        const bool grown = (state & kGrownStates) != 0;
        switch (m_phase) {
        case Phase::Idle:
            if (!grown) {
                return;
            }
            if (!isWayland()) {
                requestNormal(); // other window systems take the undo at once
                return;
            }
            m_minimum = m_handle->minimumSize();
            m_maximum = m_handle->maximumSize();
            m_handle->setMinimumSize(QSize(0, 0));
            m_handle->setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
            m_phase = Phase::AwaitMaximized;
            return;
        case Phase::AwaitMaximized:
            // The compositor's maximised configure, taken: the undo follows the frame
            // that commits it, since a compositor ignores an undo of a state not yet
            // committed.
            if (grown) {
                m_phase = Phase::AwaitCommit;
            }
            return;
        case Phase::AwaitCommit:
            return;
        case Phase::AwaitNormal:
            if (!grown) {
                m_handle->setMinimumSize(m_minimum);
                m_handle->setMaximumSize(m_maximum);
                m_phase = Phase::Idle;
            }
            return;
        }
    }

    void requestNormal() {
        m_requesting = true;
        m_handle->setWindowStates(m_handle->windowStates() & ~kGrownStates);
        m_requesting = false;
    }

    enum class Phase { Idle, AwaitMaximized, AwaitCommit, AwaitNormal };

    QWidget& m_window;
    QWindow* m_handle = nullptr;
    // A maximise on its way through a Wayland compositor, and the fixed size to set again
    // once the normal state is back.
    Phase m_phase = Phase::Idle;
    bool m_requesting = false;
    QSize m_minimum;
    QSize m_maximum;
};

} // namespace

void keepWindowUnmaximized(QWidget& window) {
    new UnmaximizeGuard(window); // owned by the window
}

} // namespace zarnel
