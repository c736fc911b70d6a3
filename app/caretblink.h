#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace zarnel {

// Stops the text caret's blinking after a while without a key or mouse event, leaving the
// caret shown, and starts it again with the next one: an untouched window then needs no
// wake-ups at all. It works through the application's cursor flash time, which every line
// edit follows at once, and watches the input of the whole application.
class CaretBlinkTimeout : public QObject {
public:
    static constexpr int kDefaultTimeoutMs = 10000;

    explicit CaretBlinkTimeout(int timeoutMs = kDefaultTimeoutMs);
    // Gives the flash time back.
    ~CaretBlinkTimeout() override;
    CaretBlinkTimeout(const CaretBlinkTimeout&) = delete;
    CaretBlinkTimeout& operator=(const CaretBlinkTimeout&) = delete;

    bool isBlinking() const { return !m_stopped; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void onIdle();

    const int m_timeoutMs;
    int m_flashTime;
    bool m_stopped = false;
    // Since the last input; the timer is re-armed from it when it fires, not on every
    // event, so that a moving pointer costs no timer restarts.
    QElapsedTimer m_sinceInput;
    QTimer m_idle;
};

} // namespace zarnel
