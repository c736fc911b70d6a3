/*
 * Keeps one 32-bit value and a sign flag per column, and pushes each change out to the registered
 * panels. change() stores the value, has the panels show it and signals listeners last, so a
 * listener that looks at a panel finds it refreshed. Signs take a separate path: applySignSets and
 * applySignSet lead down to setSigned, which emits one signal for each column that flips. The
 * panels are borrowed pointers, entered by addPanel and erased when they are destroyed.
 */
#include "panel/valuemodel.h"

#include "panel/valuepanel.h"

#include <QPointer>

#include <algorithm>
#include <utility>

namespace zarnel {

ValueModel::ValueModel(QObject* parent)
    : QObject(parent) {}

ValueModel::~ValueModel() = default;

void ValueModel::change(std::uint32_t value, ValueScope scope, ValueOrigin origin) {
    // The new value is in m_value before a panel is called, because panels read it back through
    // value(). Going from 5 to 7 records previous 5 and current 7.
    const ValueChange change{std::exchange(m_value, value), value, scope, origin};
    // The panel the change came from first, then the others in panel order. Guarded
    // pointers in a list of its own: a refresh cannot change the list under the loop, and
    // a panel that goes meanwhile is passed over.
    ValuePanel* first = panel(origin.panel);
    std::vector<QPointer<ValuePanel>> order;
    order.reserve(m_panels.size());
    // With no panel for the origin, first is null and equals no list entry, so the loop below
    // takes them all in panel order.
    if (first) {
        order.emplace_back(first);
    }
    for (ValuePanel* p : m_panels) {
        if (p != first) {
            order.emplace_back(p);
        }
    }
    for (const QPointer<ValuePanel>& p : order) {
        if (p) {
            p->showValue(scope);
        }
    }
    // Compares the copies taken at the top, so a nested change() during a refresh cannot alter
    // what this call reports.
    if (change.previous != change.current) {
        emit valueChanged(change);
    }
}

void ValueModel::addPanel(ValuePanel* panel) {
    if (!panel || std::ranges::find(m_panels, panel) != m_panels.end()) {
        return;
    }
    m_panels.push_back(panel);
    // QObject emits destroyed after the ValuePanel part is gone, so the pointer is only compared,
    // never used to reach the panel.
    connect(panel, &QObject::destroyed, this, [this](QObject* gone) {
        std::erase_if(m_panels, [gone](ValuePanel* p) { return static_cast<QObject*>(p) == gone; });
    });
}

ValuePanel* ValueModel::panel(PanelKind kind) const {
    const auto it =
        std::ranges::find_if(m_panels, [kind](const ValuePanel* p) { return p->kind() == kind; });
    return kind != PanelKind::None && it != m_panels.end() ? *it : nullptr;
}

// --- signedness ------------------------------------------------------------------------------

SignFlags* ValueModel::flagsOf(PanelKind kind) {
    // The cast is sound because this overload runs only on a non-const model; it keeps the switch
    // in one place.
    return const_cast<SignFlags*>(std::as_const(*this).flagsOf(kind));
}

const SignFlags* ValueModel::flagsOf(PanelKind kind) const {
    switch (kind) {
    case PanelKind::Bits32:
        return &m_signs[0];
    case PanelKind::Bits16:
        return &m_signs[1];
    case PanelKind::Bits8:
        return &m_signs[2];
    default:
        return nullptr;
    }
}

bool ValueModel::isSigned(PanelKind kind, int column) const {
    const SignFlags* flags = flagsOf(kind);
    // The range check must come before the index: column 1 is slot 0, and column 0 would wrap to a
    // huge index.
    return flags && column >= 1 && column <= columnCount(kind) && (*flags)[std::size_t(column - 1)];
}

void ValueModel::setSigned(PanelKind kind, int column, bool isSigned) {
    SignFlags* flags = flagsOf(kind);
    if (!flags || column < 1 || column > columnCount(kind) ||
        (*flags)[std::size_t(column - 1)] == isSigned) {
        return;
    }
    (*flags)[std::size_t(column - 1)] = isSigned;
    emit signChanged(kind, column, isSigned);
}

void ValueModel::applySignSet(PanelKind kind, std::uint32_t signSet) {
    const SignFlags* flags = flagsOf(kind);
    if (!flags) {
        return;
    }
    // Worked out in full before the loop, since setSigned writes to the array that flags points
    // at. For a kind with four columns, set 5 (binary 101) makes columns 1 and 3 signed, 2 and 4
    // unsigned.
    const SignFlags next = signFlagsFromSet(kind, signSet, *flags);
    for (int c = 1; c <= columnCount(kind); ++c) {
        setSigned(kind, c, next[std::size_t(c - 1)]);
    }
}

std::uint32_t ValueModel::signSet(PanelKind kind) const {
    const SignFlags* flags = flagsOf(kind);
    return flags ? signSetFromFlags(kind, *flags) : 0;
}

void ValueModel::applySignSets(const Settings& settings) {
    applySignSet(PanelKind::Bits32, settings.signSet32);
    applySignSet(PanelKind::Bits16, settings.signSet16);
    applySignSet(PanelKind::Bits8, settings.signSet8);
}

void ValueModel::storeSignSets(Settings& settings) const {
    settings.signSet32 = signSet(PanelKind::Bits32);
    settings.signSet16 = signSet(PanelKind::Bits16);
    settings.signSet8 = signSet(PanelKind::Bits8);
}

} // namespace zarnel
