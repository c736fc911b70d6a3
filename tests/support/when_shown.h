#pragma once

#include <functional>

#include <QObject>
#include <QTimer>
#include <QWidget>

namespace zarnel::test {

// Runs `act` on the widget that `find` returns (a modal dialog, a popup menu), once it is
// shown; for widgets that open inside a call that only returns once they close.
inline void whenShown(std::function<QWidget*()> find, std::function<void(QWidget*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, find, act] {
        if (QWidget* w = find(); w && w->isVisible()) {
            timer->stop();
            timer->deleteLater();
            act(w);
        }
    });
    timer->start();
}

} // namespace zarnel::test
