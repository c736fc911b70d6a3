/*
 * Keeps the value and the sign flags of the number kinds, and passes their changes on to views and
 * listeners registered by plain pointer. State is stored before any callback runs, since the views
 * read it back from the model. The notice loops run over a separate list and test membership
 * before each call, so a callback may register or unregister others. Sign sets from the settings
 * are broken down into single setSigned calls, which report only real flips.
 */
#include "core/valuemodel.h"

#include <algorithm>
#include <utility>

namespace zarnel {

void ValueModel::change(std::uint32_t value, ValueScope scope, ValueOrigin origin) {
    // The exchange stores the new value and keeps the old one before the first showValue: a view
    // that asks value() during the refresh must get the new number.
    const ValueChange change{std::exchange(m_value, value), value, scope, origin};
    // The view the change came from first, then the others in panel order. The order is a
    // list of its own, and each view is looked up again before it is called: a view that
    // a refresh removes meanwhile is passed over.
    ValueView* first = view(origin.panel);
    std::vector<ValueView*> order;
    order.reserve(m_views.size());
    if (first) {
        order.push_back(first);
    }
    // With no origin view `first` is null, which matches no registered pointer, so every view is
    // copied. Views A, B, C with origin B give B, A, C.
    std::ranges::copy_if(m_views, std::back_inserter(order),
                         [first](const ValueView* v) { return v != first; });
    for (ValueView* v : order) {
        if (hasView(v)) {
            v->showValue(scope);
        }
    }
    if (change.previous == change.current) {
        return;
    }
    // A copy, because a listener may add or remove listeners from valueChanged, which would upset
    // a loop over m_listeners itself. One added meanwhile is not called in this round.
    const std::vector<ValueListener*> listeners = m_listeners;
    for (ValueListener* l : listeners) {
        if (std::ranges::find(m_listeners, l) != m_listeners.end()) {
            l->valueChanged(change);
        }
    }
}

bool ValueModel::hasView(const ValueView* view) const {
    return std::ranges::find(m_views, view) != m_views.end();
}

void ValueModel::addView(ValueView& view) {
    if (!hasView(&view)) {
        m_views.push_back(&view);
    }
}

void ValueModel::removeView(const ValueView& view) {
    std::erase(m_views, &view);
}

ValueView* ValueModel::view(PanelKind kind) const {
    const auto it =
        std::ranges::find_if(m_views, [kind](const ValueView* v) { return v->kind() == kind; });
    return kind != PanelKind::None && it != m_views.end() ? *it : nullptr;
}

void ValueModel::addListener(ValueListener& listener) {
    if (std::ranges::find(m_listeners, &listener) == m_listeners.end()) {
        m_listeners.push_back(&listener);
    }
}

void ValueModel::removeListener(const ValueListener& listener) {
    std::erase(m_listeners, &listener);
}

// --- signedness ------------------------------------------------------------------------------

SignFlags* ValueModel::flagsOf(PanelKind kind) {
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
    // Column 1 is index 0, so the range test must come before the subscript; kAllColumns and
    // kNoColumn both give false.
    return flags && column >= 1 && column <= columnCount(kind) && (*flags)[std::size_t(column - 1)];
}

void ValueModel::setSigned(PanelKind kind, int column, bool isSigned) {
    SignFlags* flags = flagsOf(kind);
    if (!flags || column < 1 || column > columnCount(kind) ||
        (*flags)[std::size_t(column - 1)] == isSigned) {
        return;
    }
    (*flags)[std::size_t(column - 1)] = isSigned;
    const std::vector<ValueView*> views = m_views;
    for (ValueView* v : views) {
        // hasView compares addresses only and has to come before kind(), which would call into a
        // view that may be gone.
        if (hasView(v) && v->kind() == kind) {
            v->showSign(column, isSigned);
        }
    }
}

void ValueModel::applySignSet(PanelKind kind, std::uint32_t signSet) {
    const SignFlags* flags = flagsOf(kind);
    if (!flags) {
        return;
    }
    // The target flags are worked out before the first view is called. A set of 5 for Bits8 signs
    // columns 1 and 3.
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
