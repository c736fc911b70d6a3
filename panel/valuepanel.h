#pragma once

#include "controls/bitsbar.h"
#include "controls/channelslider.h"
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

#include <QBasicTimer>
#include <QImage>
#include <QRegion>
#include <QWidget>

namespace zarnel {

// The value panel: one view of the window's value model in one of four layouts (one 32-bit
// column, two 16-bit columns, four bytes, a colour with alpha). Its edit fields, its bits
// bar (number kinds) and its colour sliders (colour kind) are its Qt children; it borrows
// the value model, the skin and the settings record, which outlive it. It keeps no value of
// its own: it shows the model's, and its input goes to the model. Its fields and controls
// see it through PanelHost.
//
// The panel paints into a persistent surface of its client size; paintEvent shows it with
// one drawImage.
class ValuePanel final : public QWidget, public PanelHost, public ValueView {
    Q_OBJECT

public:
    static constexpr int kWidth = panelgeo::kPanelWidth;

    // `group` is the window's group of panels that share one active column; without one
    // the panel makes a group of its own.
    ValuePanel(ValueModel& model, const PanelSkin& skin, const Settings& settings,
               std::shared_ptr<ActiveColumnGroup> group = {});
    ~ValuePanel() override;

    // Creates the panel's window content as a child of `parent` at (x, y): 483 x 124
    // (130 for the colour kind), with the children of its kind, and adds the panel to the
    // model's panels. False for an unknown kind. The four panels of a window are made by
    // createValuePanels (panel/panelbuilder.h).
    bool createPanel(PanelKind kind, int idBase, QWidget* parent, int x, int y);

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

    void updateDecFields(int column);
    void updateRowFields(int column);
    // Rewrites a column's texts (kAllColumns: all of them) from the model's value and
    // redraws what shows it, then emits refreshed.
    void refresh(int column);
    // The model's call for each change: shows the model's value as `scope` says. Every
    // column: a refresh. A slider's channel: on the colour panel, whose slider stands
    // already, that channel's texts, both colour codes and the pictures (the alpha ramp
    // only when alpha did not move), without a refreshed; on a number panel, a refresh of
    // the column that holds the byte.
    void showValue(ValueScope scope) override;
    // The model's call when a column of this panel's kind flipped its sign: the decimal
    // text follows, then signChanged.
    void showSign(int column, bool isSigned) override;

    // The value road of the panel's input (PanelHost): the model's change with this panel
    // as its origin. Every input takes it: a field's commit, a bit cell, a bit button, the
    // colour chooser and the sliders.
    void changeValue(std::uint32_t value, ValueScope scope, ValueInput input) override;

    // Restarts a running hover timer now. The panels of a window restart theirs together
    // when they are made (createValuePanels), so that they tick in step.
    void restartHoverTimer();

    // --- active column, painting ------------------------------------------------------
    int activeColumn() const override { return m_activeColumn; }
    void setActiveColumn(int column);
    // Leaves the group's other panels without an active column.
    void clearOtherActiveColumns();
    // Clears the other panels' active columns, then makes `column` the active one here.
    void activateColumn(int column) override;
    void invalidateColumnFields(int column);
    void invalidateSliders();

    const PanelSkin& skin() const override { return *m_skin; }
    const Settings& settings() const override { return *m_settings; }
    QWidget* hostWidget() override { return this; }

    // The panel's pixels. Drawing "straight onto the window" writes here and calls
    // showNow() for the rectangle it changed.
    Surface& surface() { return m_surface; }
    const Surface& surface() const { return m_surface; }
    // Shows a rectangle of the surface with the next paint; during a refresh of the colour
    // panel, at its end, in one repaint with everything else the refresh drew.
    void showNow(const Rect& r);
    // The same for a rectangle (its own coordinates) of a child window such as a slider.
    void showChildNow(QWidget* child, const Rect& r) override;

    // Inverts a column's signedness in the model (kinds 1-3); the decimal text follows.
    void toggleSign(int column);

    // A bit button on the active column: clears, sets or inverts its bits through the
    // value road.
    void applyBitButton(BitButton button);

    // (left, right) of a column's strip; nothing for the colour kind or a missing column.
    std::optional<panelgeo::ColumnExtent> getColumnExtent(int column) const;
    // A bit button of the active column; empty without an active column.
    Rect getBitButtonRect(BitButton button) const;
    // The "0"/"1" and "~" buttons of the active column (nothing for the colour kind or
    // none).
    void drawBitButtons(Surface& dc);

    // What a field of this panel is drawn with in the panel's state (editFieldColors).
    std::optional<EditColors> fieldColors(const NumberField& field) const override;

    // --- hover and mouse ----------------------------------------------------------------
    // column whose sign toggle is under the pointer (0 none) and bit button under it, as
    // the last hover tick saw them.
    int toggleHover() const { return m_toggleHover; }
    BitButton bitButtonHover() const { return m_bitButtonHover; }
    // One tick of the 10 ms hover timer, with the pointer at `p` (panel coordinates).
    void hoverTick(Point p);
    // A tick with the pointer where the panel's own mouse events last saw it; it never asks
    // the window system.
    void hoverTick();
    // Control number of the hover timer (number kinds), 0 otherwise.
    int hoverTimerId() const { return m_hoverTimerId; }
    // The timer runs only while the hover state may still change: from the first pointer
    // event (enter, move, leave, a child's enter) or active-column change after a quiet
    // spell until a tick that saw no new pointer event and changed nothing. A still
    // pointer, or one outside the window, costs no wake-ups.
    bool hoverTimerActive() const { return m_hoverTimer.isActive(); }
    // The event-loop id of the running hover timer (0 while it is stopped), so that a
    // caller can deliver its ticks itself.
    int hoverTimerEventId() const { return m_hoverTimer.timerId(); }
    // A left-button press at panel point `p`; the bits bar passes its clicks on here.
    void leftButtonDown(Point p) override;

    // --- invalidation -------------------------------------------------------------------
    // Every repaint request of the panel goes through these: the panel's own pixels
    // (marks the surface for the painter), or a child window.
    void invalidate(const Rect& r);
    void invalidateAll();
    void invalidateChild(QWidget* child) override;
    // How many repaint requests the panel has made so far.
    std::uint64_t invalidationCount() const { return m_invalidations; }
    // Runs the painter into the surface now if anything was invalidated since it last ran.
    void ensurePainted();
    bool surfaceDirty() const { return m_dirty; }

    // --- children ---------------------------------------------------------------------
    DecimalField* decField(int column) const; // column 1-4
    NumberField* rowField(int column, Row row) const;
    ColourCodeField* webCodeField() const { return m_webField; }
    ColourCodeField* winCodeField() const { return m_winField; }
    BitsBar* bitsBar() const { return m_bitsBar; }
    ChannelSlider* slider(int index) const { return m_sliders[std::size_t(index)]; } // 0-3
    ChannelSlider* alphaSlider() const { return m_sliders[3]; }

    // --- colour panel pictures -----------------------------------------------------
    // Each draws nothing before the panel's first paint. With a surface given it draws
    // there at panel coordinates; without, onto the panel's own surface, shown at once.
    void drawChannelSwatches(Surface* dc = nullptr);
    void drawTriCircle(Surface* dc = nullptr);
    void drawColorBoxes(Surface* dc = nullptr);
    void syncSliders(int column);
    void pickColor();
    bool rectanglesReady() const { return m_rectanglesReady; }
    const std::array<Rect, 4>& swatchRects() const { return m_swatchRects; }
    Rect circleRect() const { return m_circleRect; }
    Rect sampleArea() const { return m_sampleArea; }
    void setSampleArea(const Rect& r) { m_sampleArea = r; }
    Rect webLabelArea() const { return m_webLabelArea; }
    Rect winLabelArea() const { return m_winLabelArea; }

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
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // (panel-internal members follow; the panel implementation may add more)
private:
    // The colour panel's swatches, tri-circle, sample boxes, alpha ramp (when `alphaRamp`)
    // and the sliders of `sliderColumn` (kAllColumns or one; none when empty), straight into
    // the pixels and shown together in one synchronous repaint.
    void redrawColorPictures(bool alphaRamp, std::optional<int> sliderColumn);
    // Something the hover state depends on has changed: make sure a tick follows.
    void wakeHover();
    void createNumberFields();
    void createColorChildren();
    void placeField(NumberField* field, int column, int offset, const Rect& r, const QString& name);
    void runPainter();
    void paint32BitPanel(Surface& s);
    void paint16BitPanel(Surface& s);
    void paint8BitPanel(Surface& s);
    void paintColorPanel(Surface& s);
    // The 16-bit and byte panels: the same steps with their own header and toggles.
    void paintColumns(Surface& s, SkinSlot dimHeader, SkinSlot brightHeader,
                      SkinSlot (*toggleSlot)(bool isSigned, bool active, bool hover));
    void invalidateField(NumberField* field);
    // The bits bar renders anew before it is next shown.
    void invalidateBitsBar();

    ValueModel* m_model;
    std::shared_ptr<ActiveColumnGroup> m_group;
    const PanelSkin* m_skin;
    const Settings* m_settings;
    PanelKind m_kind = PanelKind::None;
    int m_columnCount = 0;
    int m_idBase = 0;
    int m_activeColumn = 0;
    int m_toggleHover = 0;
    BitButton m_bitButtonHover = BitButton::None;
    bool m_rectanglesReady = false;
    // The children, owned through Qt parenting.
    std::array<DecimalField*, 4> m_decFields{};
    std::array<std::array<NumberField*, 3>, 4> m_rowFields{};
    ColourCodeField* m_webField = nullptr;
    ColourCodeField* m_winField = nullptr;
    BitsBar* m_bitsBar = nullptr;
    std::array<ChannelSlider*, 4> m_sliders{};
    std::array<Rect, 4> m_swatchRects{};
    Rect m_circleRect{};
    Rect m_sampleArea{};
    Rect m_webLabelArea{};
    Rect m_winLabelArea{};
    FontSpec m_decimalFont;
    FontSpec m_codeFont;
    Surface m_surface;
    // Kind 4 paints its lower area here first, as one piece.
    Surface m_offscreen;
    std::vector<NumberField*> m_fieldOrder;
    QBasicTimer m_hoverTimer;
    int m_hoverTimerId = 0;
    // The pointer in panel coordinates while it is over the panel's own surface; a point
    // that hits nothing while it is over a child or outside.
    Point m_pointer{-1, -1};
    // A pointer event or active-column change arrived since the last tick.
    bool m_hoverInput = false;
    bool m_dirty = true;
    std::uint64_t m_invalidations = 0;
    // While redrawColorPictures runs, what it draws straight into the pixels is gathered
    // here, for the one repaint at its end.
    bool m_gatheringShow = false;
    QRegion m_pendingShow;
};

} // namespace zarnel
