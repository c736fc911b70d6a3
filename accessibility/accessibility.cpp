#include "accessibility/accessibility.h"

#include "accessibility/interfaces.h"
#include "accessibility/watcher.h"
#include "controls/bitsctrl.h"
#include "controls/clrslider.h"
#include "fields/edits.h"

#include <QAccessible>
#include <QCoreApplication>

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
    if (isClass(className, CZRShowCtrl::staticMetaObject)) {
        auto* panel = static_cast<CZRShowCtrl*>(object);
        a11y::PanelWatcher::watch(panel);
        return new a11y::PanelAccessible(panel);
    }
    if (isClass(className, CZRShowCtrl::CBitsCtrl::staticMetaObject)) {
        auto* bar = static_cast<CZRShowCtrl::CBitsCtrl*>(object);
        a11y::PanelWatcher::watch(qobject_cast<CZRShowCtrl*>(bar->parentWidget()));
        return new a11y::BitsBarAccessible(bar);
    }
    if (isClass(className, CZRShowCtrl::CClrSliderCtrl::staticMetaObject)) {
        auto* slider = static_cast<CZRShowCtrl::CClrSliderCtrl*>(object);
        a11y::PanelWatcher::watch(qobject_cast<CZRShowCtrl*>(slider->parentWidget()));
        return new a11y::SliderAccessible(slider);
    }
    // The fields are Qt's own line edits; their names come from the panel's watcher.
    if (auto* field = qobject_cast<CZRShowCtrl::CEdits*>(object)) {
        a11y::PanelWatcher::watch(qobject_cast<CZRShowCtrl*>(field->parentWidget()));
    }
    return nullptr;
}

// Names the fields once an assistive technology starts to listen. It lives as the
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

void InstallAccessibility() {
    static bool installed = false;
    if (!installed && QCoreApplication::instance()) {
        installed = true;
        QAccessible::installFactory(factory);
        new ActivationFollower(QCoreApplication::instance());
    }
}

} // namespace zarnel
