/*
 * Sets the application-wide cursor flash time to 0 after a spell without input and restores it at
 * the next input event. A filter on the application object notes when input arrives, and a
 * single-shot timer checks that time when it fires. Once m_stopped is true the timer rests until
 * the filter starts it again.
 */
#include "app/caretblink.h"

#include <QEvent>
#include <QGuiApplication>
#include <QStyleHints>

namespace zarnel {

namespace {

bool isInput(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        return true;
    default:
        return false;
    }
}

} // namespace

CaretBlinkTimeout::CaretBlinkTimeout(int timeoutMs)
    : m_timeoutMs(timeoutMs)
    , m_flashTime(QGuiApplication::styleHints()->cursorFlashTime()) {
    m_idle.setSingleShot(true);
    connect(&m_idle, &QTimer::timeout, this, &CaretBlinkTimeout::onIdle);
    m_sinceInput.start();
    m_idle.start(m_timeoutMs);
    QCoreApplication::instance()->installEventFilter(this);
}

CaretBlinkTimeout::~CaretBlinkTimeout() {
    // While blinking, m_flashTime may be out of date, so it is written back only after a stop.
    if (m_stopped) {
        QGuiApplication::styleHints()->setCursorFlashTime(m_flashTime);
    }
}

bool CaretBlinkTimeout::eventFilter(QObject* watched, QEvent* e) {
    if (isInput(e->type())) {
        m_sinceInput.restart();
        if (m_stopped) {
            // Before the event is delivered, so that a field it focuses blinks at once.
            m_stopped = false;
            QGuiApplication::styleHints()->setCursorFlashTime(m_flashTime);
            m_idle.start(m_timeoutMs);
        }
    }
    return QObject::eventFilter(watched, e);
}

void CaretBlinkTimeout::onIdle() {
    const qint64 idleMs = m_sinceInput.elapsed();
    if (idleMs < m_timeoutMs) {
        // Waits only for the remainder: with 10000 ms and input 3000 ms ago, the next check comes
        // in 7000 ms.
        m_idle.start(int(m_timeoutMs - idleMs));
        return;
    }
    m_stopped = true;
    // A flash time of 0 stops every caret's timer and shows the caret.
    m_flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    // Must follow the read above, or 0 would be saved as the time to restore.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
}

} // namespace zarnel
