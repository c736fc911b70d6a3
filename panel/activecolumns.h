#pragma once

#include <vector>

namespace zarnel {

class ValuePanel;

// The panels of one window share one active column: a column that becomes active in one
// panel leaves the others without one. Each panel of the group holds it (shared), and the
// group knows its panels without owning them: a panel joins when it is made and leaves
// when it goes.
class ActiveColumnGroup {
public:
    void add(ValuePanel& panel);
    void remove(const ValuePanel& panel);
    // Every panel of the group but `keep` loses its active column, in the order they
    // joined.
    void clearOthers(const ValuePanel& keep);

private:
    std::vector<ValuePanel*> m_panels;
};

} // namespace zarnel
