#pragma once

#include "core/columntexts.h"
#include "core/geometry.h"
#include "core/settings.h"
#include "core/valuemodel.h"
#include "fields/numberfield.h"
#include "panel/activecolumns.h"
#include "panel/panelgeometry.h"
#include "platform/fonts.h"
#include "platform/skin.h"
#include "platform/surface.h"
#include "ui/panelhost.h"
#include "ui/paneltypes.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <QWidget>

namespace zarnel {

// What every panel of a window borrows: the value model, the skin and the settings record,
// which outlive the panels, and the window's group of panels that share one active column
// (without one, a panel makes a group of its own).
struct PanelContext {
    ValueModel& model;
    const PanelSkin& skin;
    const Settings& settings;
    std::shared_ptr<ActiveColumnGroup> group;
};

// A value panel: one view of the window's value model. This base holds what every layout
// has: the decimal fields of its columns and the fields in tab order, the active column,
// the surface it renders into, and the PanelHost side that its fields and controls see.
// One class per layout derives from it (NumberPanel, ColorPanel, FloatPanel) and adds its
// own children, its rendering, its clicks and what a change of the value rewrites; the
// builder (panel/panelbuilder.h) makes the right one for a kind. It keeps no value of its
// own: it shows the model's, and its input goes to the model.
//
// A change of what the panel shows renders the surface anew (render, at the next paint);
// paintEvent only copies the surface to the screen.
class ValuePanel : public QWidget, public PanelHost, public ValueView {
    Q_OBJECT

public:
    static constexpr int kWidth = panelgeo::kPanelWidth;

    ~ValuePanel() override;

    // --- the value ---------------------------------------------------------------------
    ValueModel& model() const { return *m_model; }
    // The model's value.
    std::uint32_t value() const override;
    PanelKind kind() const override { return m_kind; }
    int columnCount() const { return m_columnCount; }
    int idBase() const { return m_idBase; }
    int getColumnSelector(int column) const override;
    // The model's sign of one of this panel's columns.
    bool isColumnSigned(int column) const override;

    // What a column (1 to the column count) shows of the model's value.
    ColumnTexts texts(int column) const;
    // Rewrites a column's decimal text (kAllColumns: every column's) from the model; a
    // layout without decimal fields of its columns has nothing to rewrite.
    void updateDecFields(int column);
    // Rewrites a column's texts (kAllColumns: all of them) from the model's value and
    // redraws what shows it, then emits refreshed.
    virtual void refresh(int column) = 0;
    // The model flipped the sign of a column of this kind: the decimal text follows, then
    // signChanged.
    void showSign(int column, bool isSigned) override;

    // The value road of the panel's input (PanelHost): the model's change with this panel
    // as its origin.
    void changeValue(std::uint32_t value, ValueScope scope, ValueInput input) override;

    // --- active column ---------------------------------------------------------------
    int activeColumn() const override { return m_activeColumn; }
    void setActiveColumn(int column);
    // Leaves the group's other panels without an active column.
    void clearOtherActiveColumns();
    // The window's group of panels that share one active column, for a panel that joins
    // them later.
    const std::shared_ptr<ActiveColumnGroup>& activeColumnGroup() const { return m_group; }
    // Clears the other panels' active columns, then makes `column` the active one here.
    void activateColumn(int column) override;

    const PanelSkin& skin() const override { return *m_skin; }
    const Settings& settings() const override { return *m_settings; }
    QWidget* hostWidget() override { return this; }

    // The panel's pixels, rendered anew first if anything changed since the last render.
    const Surface& surface();
    // Renders the surface now if anything changed since it was last rendered.
    void ensurePainted();
    // A child drew into its own pixels: shown with its next paint.
    void showChildNow(QWidget* child, const Rect& r) override;
    void invalidateChild(QWidget* child) override;

    // What a field of this panel is drawn with in the panel's state (editFieldColors).
    std::optional<EditColors> fieldColors(const NumberField& field) const override;

    // --- children ---------------------------------------------------------------------
    DecimalField* decField(int column) const; // column 1-4
    // The edit fields in the order they were created (the tab order).
    const std::vector<NumberField*>& fieldsInCreationOrder() const { return m_fieldOrder; }

signals:
    // After every refresh, with its column argument (kAllColumns or one column).
    void refreshed(int column);
    // A column of this panel flipped its sign in the model (a toggle click, a field's menu
    // or a sign set); its decimal text shows the new sign already.
    void signChanged(int column, bool isSigned);
    // Another column became active; 0 when none is.
    void activeColumnChanged(int column);

protected:
    // A panel of `kind` at `topLeft` of `parent`, `height` high, whose controls are numbered
    // from `idBase`; it shows the model's value from the model's next change on.
    ValuePanel(PanelKind kind, const PanelContext& context, int idBase, QWidget* parent,
               Point topLeft, int height);

    // Draws the whole panel into `s` (cleared to transparent) from its state.
    virtual void render(Surface& s) = 0;
    // The active column moved from `old` to `column`: what shows it is drawn anew.
    virtual void showActiveColumn(int old, int column) = 0;

    // Makes a field the panel's child at `r`, for `column` (kNoColumn for none), numbered
    // idBase + `offset`, with its font, name and place in the tab order.
    void placeField(NumberField* field, int column, int offset, const Rect& r, const QString& name);
    void setDecField(int column, DecimalField* field) {
        m_decFields[std::size_t(column - 1)] = field;
    }
    // The panel's own pixels in `r` change: rendered anew and shown with the next paint.
    void invalidate(const Rect& r);
    void invalidateAll();
    // A field's colours follow the panel's state and it is shown anew.
    void invalidateField(NumberField* field);

    void paintEvent(QPaintEvent* event) override;
    // A left-button press goes to leftButtonDown; a double click's second press is taken
    // and does nothing (a layout may take it as a click of its own).
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    ValueModel* m_model;
    const PanelSkin* m_skin;
    const Settings* m_settings;
    std::shared_ptr<ActiveColumnGroup> m_group;
    PanelKind m_kind;
    int m_columnCount;
    int m_idBase;
    int m_activeColumn = 0;
    // The children, owned through Qt parenting.
    std::array<DecimalField*, 4> m_decFields{};
    std::vector<NumberField*> m_fieldOrder;
    FontSpec m_decimalFont;
    FontSpec m_codeFont;
    Surface m_surface;
    // Something changed since the surface was last rendered.
    bool m_dirty = true;
};

} // namespace zarnel
