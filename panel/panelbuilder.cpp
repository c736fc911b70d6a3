#include "panel/panelbuilder.h"

#include "core/valuemodel.h"
#include "panel/valuepanel.h"

namespace zarnel {

std::array<ValuePanel*, 4> createValuePanels(QWidget* parent, ValueModel& model,
                                             const PanelSkin& skin, const Settings& settings,
                                             int left) {
    std::array<ValuePanel*, 4> panels{};
    const auto group = std::make_shared<ActiveColumnGroup>();
    for (std::size_t i = 0; i < panels.size(); ++i) {
        panels[i] = new ValuePanel(model, skin, settings, group);
        panels[i]->createPanel(kPanelKinds[i], kPanelIdBases[i], parent, left, kPanelTops[i]);
    }
    for (ValuePanel* panel : panels) {
        panel->restartHoverTimer();
    }
    // The value the model holds, shown everywhere; listeners hear nothing.
    model.change(model.value(), ValueScope::allColumns(), ValueOrigin{});
    return panels;
}

} // namespace zarnel
