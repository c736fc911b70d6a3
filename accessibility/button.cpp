#include "accessibility/button.h"

#include "accessibility/modal.h"

#include <QAbstractButton>

namespace zarnel::a11y {

ButtonAccessible::ButtonAccessible(QAbstractButton* button)
    : QAccessibleWidget(button, QAccessible::PushButton) {
    addControllingSignal(QStringLiteral("clicked()"));
}

QAbstractButton* ButtonAccessible::button() const {
    return qobject_cast<QAbstractButton*>(object());
}

QString ButtonAccessible::text(QAccessible::Text t) const {
    const QAbstractButton* b = button();
    if (t == QAccessible::Name && b && b->accessibleName().isEmpty() && !b->text().isEmpty()) {
        // The caption without its mnemonic marks ("&&" is a plain "&").
        QString name = b->text();
        for (qsizetype i = 0; i < name.size(); ++i) {
            if (name[i] == u'&') {
                name.remove(i, 1);
            }
        }
        return name;
    }
    return QAccessibleWidget::text(t);
}

QAccessible::State ButtonAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    if (const QAbstractButton* b = button(); b && b->isDown()) {
        state.pressed = true;
    }
    return state;
}

QStringList ButtonAccessible::actionNames() const {
    QStringList names;
    if (widget()->isEnabled()) {
        names << pressAction();
    }
    return names + QAccessibleWidget::actionNames();
}

void ButtonAccessible::doAction(const QString& action) {
    QAbstractButton* b = button();
    if (!b || isBlocked(b)) {
        return;
    }
    if (action == pressAction()) {
        // As Qt's buttons: shown pressed for a moment, then clicked from the event loop,
        // so that the assistive technology has its answer before a dialog opens.
        b->animateClick();
    } else {
        QAccessibleWidget::doAction(action);
    }
}

QStringList ButtonAccessible::keyBindingsForAction(const QString& action) const {
    const QAbstractButton* b = button();
    if (action == pressAction() && b) {
        return {b->shortcut().toString()};
    }
    return {};
}

} // namespace zarnel::a11y
