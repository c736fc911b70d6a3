#pragma once

#include "core/geometry.h"
#include "core/settings.h"
#include "platform/skin.h"
#include "ui/paneltypes.h"

#include <array>

class QWidget;

namespace zarnel {

class ValueModel;
class ValuePanel;
struct PanelContext;

// Where the window's four panels stand, in panel order (32-bit, 16-bit, bytes, colour):
// their tops in the parent and the id bases of their controls.
inline constexpr std::array<int, 4> kPanelTops = {10, 144, 278, 412};
inline constexpr std::array<int, 4> kPanelIdBases = {1000, 1200, 1300, 1400};
// The optional float panel: 10 pixels under the colour panel, as the others stand apart.
inline constexpr int kFloatPanelTop = 546;
inline constexpr int kFloatPanelIdBase = 1500;

// The panel of `kind` (NumberPanel, ColorPanel or FloatPanel), whole, as a Qt child of
// `parent` at `topLeft`, its controls numbered from `idBase`; nullptr for a kind that has
// no panel. The one place that knows which class shows which kind.
ValuePanel* createValuePanel(PanelKind kind, const PanelContext& context, int idBase,
                             QWidget* parent, Point topLeft);

// The window's four value panels: creates them as Qt children of `parent`, one under the
// other at x `left` (kPanelTops, kPanelIdBases), in panel order, which is the order in
// which the model reaches them, sharing one active column; restarts their hover timers
// together so that they tick in step; and has them show the model's value and signs. The
// model, the skin and the settings are borrowed and must outlive the panels. Panel n is
// element n - 1.
std::array<ValuePanel*, 4> createValuePanels(QWidget* parent, ValueModel& model,
                                             const PanelSkin& skin, const Settings& settings,
                                             int left);

// The float panel of the window whose four panels createValuePanels made, `first` being
// panel 1: a Qt child of `parent` under the colour panel, in line with `first`; it shares
// the others' model, skin, settings and active column, comes after them in the model's
// order and shows the model's value at once.
ValuePanel* createFloatPanel(ValuePanel& first, QWidget* parent);

} // namespace zarnel
