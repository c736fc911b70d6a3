#include "accessibility/modal.h"

#include <QApplication>
#include <QWidget>

namespace zarnel::a11y {

namespace {

// Whether `window` is `modal` or a window it owns (a dialog opened from the modal one).
bool ownedBy(const QWidget* window, const QWidget* modal) {
    for (const QWidget* w = window; w; w = w->parentWidget()) {
        if (w == modal) {
            return true;
        }
    }
    return false;
}

} // namespace

bool isBlocked(const QWidget* widget) {
    if (!widget || !widget->isEnabled()) {
        return true;
    }
    const QWidget* modal = QApplication::activeModalWidget();
    if (!modal) {
        return false;
    }
    const QWidget* window = widget->window();
    if (ownedBy(window, modal)) {
        return false;
    }
    if (modal->windowModality() == Qt::WindowModal && modal->parentWidget()) {
        // Only the windows the modal one stands on are blocked (without a parent window it
        // blocks all, as an application-modal one).
        for (const QWidget* w = modal->parentWidget(); w; w = w->parentWidget()) {
            if (w->window() == window) {
                return true;
            }
        }
        return false;
    }
    return true;
}

} // namespace zarnel::a11y
