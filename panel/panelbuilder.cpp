/*
 * Maps each panel kind to its widget class and assembles a window's panels from that mapping. Both
 * assembly functions build a context, go through createValuePanel, then push the model's current
 * value into what they made, so a new panel does not wait for the next change.
 */
#include "panel/panelbuilder.h"

#include "core/valuemodel.h"
#include "panel/colorpanel.h"
#include "panel/floatpanel.h"
#include "panel/numberpanel.h"

#include <memory>
#include <vector>

namespace zarnel {

ValuePanel* createValuePanel(PanelKind kind, const PanelContext& context, int idBase,
                             QWidget* parent, Point topLeft) {
    switch (kind) {
    case PanelKind::Bits32:
    case PanelKind::Bits16:
    case PanelKind::Bits8:
        return new NumberPanel(kind, context, idBase, parent, topLeft);
    case PanelKind::Color:
        return new ColorPanel(context, idBase, parent, topLeft);
    case PanelKind::Float:
        return new FloatPanel(context, idBase, parent, topLeft);
    case PanelKind::None:
        break;
    }
    // Reached for None and for a value outside the enumerators, so a caller with an arbitrary kind
    // must check for null.
    return nullptr;
}

std::array<ValuePanel*, 4> createValuePanels(QWidget* parent, ValueModel& model,
                                             const PanelSkin& skin, const Settings& settings,
                                             int left) {
    // Each call makes its own group, so two sets of panels keep separate active columns.
    const PanelContext context{model, skin, settings, std::make_shared<ActiveColumnGroup>()};
    std::array<ValuePanel*, 4> panels{};
    for (std::size_t i = 0; i < panels.size(); ++i) {
        // For i = 1 this is the 16-bit panel at y 144, its ids starting at 1200.
        panels[i] = createValuePanel(kPanelKinds[i], context, kPanelIdBases[i], parent,
                                     Point{left, kPanelTops[i]});
    }
    // A second loop, because restarting during construction would offset the earlier panels' ticks
    // by the time the later ones take to build. The cast gives null for the colour panel, which is
    // skipped.
    for (ValuePanel* panel : panels) {
        if (auto* numbers = qobject_cast<NumberPanel*>(panel)) {
            numbers->restartHoverTimer();
        }
    }
    // The value the model holds, shown everywhere; listeners hear nothing.
    model.change(model.value(), ValueScope::allColumns(), ValueOrigin{});
    return panels;
}

ValuePanel* createFloatPanel(ValuePanel& first, QWidget* parent) {
    const PanelContext context{first.model(), first.skin(), first.settings(),
                               first.activeColumnGroup()};
    // The Float kind never yields null, so the result is used unchecked.
    ValuePanel* panel = createValuePanel(PanelKind::Float, context, kFloatPanelIdBase, parent,
                                         Point{first.x(), kFloatPanelTop});
    // Only this panel is new: the others show the value already.
    panel->showValue(ValueScope::allColumns());
    return panel;
}

} // namespace zarnel
