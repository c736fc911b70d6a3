#pragma once

#include <QAccessibleWidget>

class QAbstractButton;

namespace zarnel::a11y {

// The main window's image buttons (Settings, Close, About): push buttons as Qt presents
// them (name, states, Press), except that Press and the other actions are refused while a
// modal window blocks the button's window, as a click and a key are. A Settings or About
// dialog can then never be opened from behind another one.
class ButtonAccessible final : public QAccessibleWidget {
public:
    explicit ButtonAccessible(QAbstractButton* button);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& action) override;
    QStringList keyBindingsForAction(const QString& action) const override;

private:
    QAbstractButton* button() const;
};

} // namespace zarnel::a11y
