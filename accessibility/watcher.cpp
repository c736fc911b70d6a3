#include "accessibility/watcher.h"

#include "accessibility/interfaces.h"
#include "accessibility/names.h"
#include "controls/bitsctrl.h"
#include "controls/clrslider.h"
#include "fields/edits.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <QAccessible>
#include <QApplication>
#include <QEvent>

namespace zarnel::a11y {

namespace {

EventSink g_sink = nullptr;

bool listening() {
    return g_sink != nullptr || QAccessible::isActive();
}

void deliver(QAccessibleEvent* event) {
    if (g_sink) {
        g_sink(event);
    } else {
        QAccessible::updateAccessibility(event);
    }
}

// Every live watcher; a window has four panels, so a list is all it takes.
std::vector<PanelWatcher*>& watchers() {
    static std::vector<PanelWatcher*> list;
    return list;
}

template <typename Interface>
Interface* interfaceOf(QObject* object) {
    return object ? dynamic_cast<Interface*>(QAccessible::queryAccessibleInterface(object))
                  : nullptr;
}

void send(QAccessibleInterface* iface, QAccessible::Event type) {
    if (iface) {
        QAccessibleEvent event(iface, type);
        deliver(&event);
    }
}

void sendChecked(QAccessibleInterface* iface) {
    if (iface) {
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(iface, changed);
        deliver(&event);
    }
}

void setName(QWidget* widget, const QString& name) {
    // Each call sends a name-changed event, so only a real change is made.
    if (widget->accessibleName() != name) {
        widget->setAccessibleName(name);
    }
}

void setDescription(QWidget* widget, const QString& description) {
    if (widget->accessibleDescription() != description) {
        widget->setAccessibleDescription(description);
    }
}

} // namespace

void SetEventSinkForTesting(EventSink sink) {
    g_sink = sink;
}

PanelWatcher* PanelWatcher::watch(CZRShowCtrl* panel) {
    if (!panel) {
        return nullptr;
    }
    for (PanelWatcher* w : watchers()) {
        if (w->m_panel == panel) {
            return w;
        }
    }
    return new PanelWatcher(panel);
}

PanelWatcher::PanelWatcher(CZRShowCtrl* panel)
    : QObject(panel)
    , m_panel(panel) {
    watchers().push_back(this);
    m_value = panel->value();
    for (int c = 1; c <= 4; ++c) {
        m_signs[std::size_t(c - 1)] = panel->isColumnSigned(c);
    }
    m_activeColumn = panel->activeColumn();
    m_zeroIndex = panel->settings().BitsZeroIndex;
    // Made while an interface is being created: a name set now would send an event that
    // asks for that same interface again. The names follow as soon as control returns to
    // the event loop.
    QMetaObject::invokeMethod(this, &PanelWatcher::syncFieldTexts, Qt::QueuedConnection);
    // Every change of the value ends in a refresh of some panel (a slider's own panel is
    // not refreshed, but the linked ones are); the active column follows the focus.
    connect(panel, &CZRShowCtrl::refreshed, this, [] { updateAll(); });
    // A click on a sign toggle changes no value and no focus; what a click changed is
    // looked at once it has been handled.
    panel->installEventFilter(this);
    static const bool focusFollowed = [] {
        QObject::connect(qApp, &QApplication::focusChanged, qApp, [] { updateAll(); });
        return true;
    }();
    Q_UNUSED(focusFollowed);
}

PanelWatcher::~PanelWatcher() {
    std::erase(watchers(), this);
}

bool PanelWatcher::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        QMetaObject::invokeMethod(this, &PanelWatcher::updateAll, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void PanelWatcher::updateAll() {
    // A copy: an event handler may create a watcher.
    const std::vector<PanelWatcher*> list = watchers();
    for (PanelWatcher* w : list) {
        w->update();
    }
}

void PanelWatcher::update() {
    syncFieldTexts();
    const std::uint32_t value = m_panel->value();
    if (value != m_value) {
        const std::uint32_t previous = std::exchange(m_value, value);
        announceValue(previous, value);
    }
    for (int c = 1; c <= 4; ++c) {
        const bool isSigned = m_panel->isColumnSigned(c);
        if (isSigned != m_signs[std::size_t(c - 1)]) {
            m_signs[std::size_t(c - 1)] = isSigned;
            announceSign(c);
        }
    }
    if (m_panel->activeColumn() != m_activeColumn) {
        m_activeColumn = m_panel->activeColumn();
        announceActiveColumn();
    }
    if (m_panel->settings().BitsZeroIndex != m_zeroIndex) {
        m_zeroIndex = m_panel->settings().BitsZeroIndex;
        announceCellNames();
    }
}

void PanelWatcher::syncFieldTexts() {
    const int kind = m_panel->kind();
    for (CZRShowCtrl::CEdits* field : m_panel->fieldsInCreationOrder()) {
        if (const auto* code = qobject_cast<CZRShowCtrl::CHexClrEdit*>(field)) {
            setName(field, ColourCodeName(code->isWebForm()));
            continue;
        }
        setName(field, FieldName(kind, field->column(), field->base()));
        if (field->isDecimal()) {
            setDescription(field, SignDescription(field->isSigned()));
        }
    }
}

void PanelWatcher::announceValue(std::uint32_t previous, std::uint32_t current) {
    if (!listening()) {
        return;
    }
    const std::uint32_t changed = previous ^ current;
    const int kind = m_panel->kind();
    if (auto* bar = interfaceOf<BitsBarAccessible>(m_panel->bitsBar())) {
        for (int k = 1; k <= CZRShowCtrl::CBitsCtrl::kCellCount; ++k) {
            const int bit = CZRShowCtrl::CBitsCtrl::BitOfCell(kind, k);
            if (bit >= 0 && ((changed >> bit) & 1u) != 0) {
                sendChecked(bar->cell(k));
            }
        }
    }
    if (kind != 4) {
        return;
    }
    for (int i = 0; i < 4; ++i) {
        if (((changed >> (8 * i)) & 0xFFu) == 0) {
            continue;
        }
        if (QAccessibleInterface* slider =
                QAccessible::queryAccessibleInterface(m_panel->slider(i))) {
            QAccessibleValueChangeEvent event(slider, int((current >> (8 * i)) & 0xFFu));
            deliver(&event);
        }
    }
    if ((changed & 0xFFFFFFu) != 0) {
        if (auto* panel = interfaceOf<PanelAccessible>(m_panel)) {
            send(panel->colourBoxes(), QAccessible::DescriptionChanged);
        }
    }
}

void PanelWatcher::announceSign(int column) {
    if (!listening()) {
        return;
    }
    if (auto* panel = interfaceOf<PanelAccessible>(m_panel)) {
        sendChecked(panel->signToggle(column));
    }
}

void PanelWatcher::announceActiveColumn() {
    if (!listening()) {
        return;
    }
    if (auto* panel = interfaceOf<PanelAccessible>(m_panel)) {
        for (int button = 1; button <= 3; ++button) {
            send(panel->bitButton(button), QAccessible::NameChanged);
        }
    }
}

void PanelWatcher::announceCellNames() {
    if (!listening()) {
        return;
    }
    if (auto* bar = interfaceOf<BitsBarAccessible>(m_panel->bitsBar())) {
        for (int k = 1; k <= CZRShowCtrl::CBitsCtrl::kCellCount; ++k) {
            send(bar->cell(k), QAccessible::NameChanged);
        }
    }
}

} // namespace zarnel::a11y
