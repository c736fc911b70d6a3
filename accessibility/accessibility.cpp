#include "accessibility/accessibility.h"

#include "accessibility/button.h"
#include "accessibility/fieldtext.h"
#include "accessibility/interfaces.h"
#include "accessibility/watcher.h"
#include "controls/bitsbar.h"
#include "controls/channelslider.h"
#include "fields/numberfield.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCoreApplication>
#include <QLineEdit>
#include <QSpinBox>

namespace zarnel {

namespace {

bool isClass(const QString& className, const QMetaObject& meta) {
    return className == QLatin1StringView(meta.className());
}

// Asked for each class of an object, the most derived first; an object still under
// construction comes with a base class's name and gets Qt's own interface until it is
// asked for again.
QAccessibleInterface* factory(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType()) {
        return nullptr;
    }
    if (isClass(className, ValuePanel::staticMetaObject)) {
        auto* panel = static_cast<ValuePanel*>(object);
        a11y::PanelWatcher::watch(panel);
        return new a11y::PanelAccessible(panel);
    }
    if (isClass(className, BitsBar::staticMetaObject)) {
        auto* bar = static_cast<BitsBar*>(object);
        a11y::PanelWatcher::watch(qobject_cast<ValuePanel*>(bar->parentWidget()));
        return new a11y::BitsBarAccessible(bar);
    }
    if (isClass(className, ChannelSlider::staticMetaObject)) {
        auto* slider = static_cast<ChannelSlider*>(object);
        a11y::PanelWatcher::watch(qobject_cast<ValuePanel*>(slider->parentWidget()));
        return new a11y::SliderAccessible(slider);
    }
    // The fields: line edits whose text queries cannot stall and whose edits go in as
    // keys; the panel names them.
    if (auto* field = qobject_cast<NumberField*>(object)) {
        a11y::PanelWatcher::watch(qobject_cast<ValuePanel*>(field->parentWidget()));
        return new a11y::FieldAccessible(field);
    }
    // Every other line edit too (the colour chooser's code field and the line edits of
    // its spin boxes): Qt's own interface stalls on word queries.
    if (isClass(className, QLineEdit::staticMetaObject)) {
        return new a11y::FieldAccessible(static_cast<QLineEdit*>(object));
    }
    // Spin boxes (the colour chooser's), whose text Qt answers through its own line-edit
    // interface.
    if (qobject_cast<QSpinBox*>(object) || qobject_cast<QDoubleSpinBox*>(object)) {
        return new a11y::SpinBoxAccessible(static_cast<QAbstractSpinBox*>(object));
    }
    // The main window's image buttons, which refuse to act behind a modal dialog.
    if (className == QLatin1StringView("zarnel::ImageButton")) {
        return new a11y::ButtonAccessible(static_cast<QAbstractButton*>(object));
    }
    return nullptr;
}

// names the fields once an assistive technology starts to listen. It lives as the
// application's child and leaves the observer list with it.
class ActivationFollower : public QObject, public QAccessible::ActivationObserver {
public:
    explicit ActivationFollower(QObject* parent)
        : QObject(parent) {
        QAccessible::installActivationObserver(this);
    }
    ~ActivationFollower() override { QAccessible::removeActivationObserver(this); }

    void accessibilityActiveChanged(bool active) override {
        if (active) {
            a11y::PanelWatcher::syncAll();
        }
    }
};

} // namespace

void installAccessibility() {
    static bool installed = false;
    if (!installed && QCoreApplication::instance()) {
        installed = true;
        QAccessible::installFactory(factory);
        a11y::installEventGate();
        new ActivationFollower(QCoreApplication::instance());
    }
}

} // namespace zarnel
