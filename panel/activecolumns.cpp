#include "panel/activecolumns.h"

#include "panel/valuepanel.h"

#include <algorithm>

namespace zarnel {

void ActiveColumnGroup::add(ValuePanel& panel) {
    if (std::ranges::find(m_panels, &panel) == m_panels.end()) {
        m_panels.push_back(&panel);
    }
}

void ActiveColumnGroup::remove(const ValuePanel& panel) {
    std::erase(m_panels, &panel);
}

void ActiveColumnGroup::clearOthers(const ValuePanel& keep) {
    // A copy, each panel looked up again: a listener of a panel's activeColumnChanged may
    // change the group under the loop.
    const std::vector<ValuePanel*> panels = m_panels;
    for (ValuePanel* p : panels) {
        if (p != &keep && std::ranges::find(m_panels, p) != m_panels.end()) {
            p->setActiveColumn(0);
        }
    }
}

} // namespace zarnel
