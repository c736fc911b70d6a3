#pragma once

#include "controls/bitsbar.h"
#include "controls/channelslider.h"
#include "core/geometry.h"
#include "core/settings.h"
#include "fields/numberfield.h"
#include "panel/panelgeometry.h"
#include "platform/fontspec.h"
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
#include <QPointer>
#include <QRegion>
#include <QWidget>

namespace zarnel {

// The value panel: one view of the shared 32-bit value in one of four layouts (one 32-bit
// column, two 16-bit columns, four bytes, a colour with alpha). It owns its edit fields,
// its bits bar (number kinds) and its colour sliders (colour kind), borrows the skin and
// the settings record, and points to the other three panels without owning them. Its
// fields and controls see it through PanelHost.
//
// The panel paints into a persistent surface of its client size; paintEvent shows it with
// one drawImage.
class ValuePanel final : public QWidget, public PanelHost {
    Q_OBJECT

public:
    static constexpr int kWidth = panelgeo::kPanelWidth;

    ValuePanel(const PanelSkin* skin, const Settings* settings);
    ~ValuePanel() override;

    // Creates the panel's window content as a child of `parent` at (x, y): 483 x 124
    // (130 for the colour kind), with the children of its kind. False for an unknown kind.
    bool createPanel(PanelKind kind, int idBase, QWidget* parent, int x, int y);

    // --- value model ---------------------------------------------------------------
    std::uint32_t value() const override { return m_value; }
    // Stores the value and nothing else: no refresh, no linked panel, no listener. Input
    // goes through changeValue.
    void setValue(std::uint32_t value) { m_value = value; }
    PanelKind kind() const override { return m_kind; }
    int columnCount() const { return m_columnCount; }
    int idBase() const { return m_idBase; }
    int getColumnSelector(int column) const override;
    void applySignSet(std::uint32_t signSet);
    std::uint32_t getSignSet() const;
    bool isColumnSigned(int column) const;

    void updateDecFields(int column);
    void updateRowFields(int column);
    void refresh(int column);
    // Gives the value to the linked panels, which refresh every column (propagateValue) or
    // the column that holds byte column `byteColumn` of the colour panel (propagateColumn)
    // and pass it no further; then each linked panel whose value changed says so.
    void propagateValue();
    void propagateColumn(int byteColumn);

    // The one road of a new value: stores it, refreshes this panel, passes it to the linked
    // panels, and once all of them show it, each panel whose value changed emits
    // valueChanged (this one first). Every input takes it: a field's commit, a bit cell, a
    // bit button, the colour chooser, the start and command-line value and the refresh
    // after a settings change, which passes the value the panel already holds.
    void changeValue(std::uint32_t value) override;
    // The colour sliders' variant: only `byteColumn` (1 red to 4 alpha) of the colour panel
    // is rewritten here, and in the linked panels the column that holds that byte.
    void changeColumnValue(int byteColumn, std::uint32_t value) override;

    // The other panels, in the order refreshes reach them; not owned. A linked panel that
    // is destroyed drops out of the list. The hover timers of this panel and of the linked
    // ones restart together, so that they tick in step.
    void setLinkedPanels(std::vector<ValuePanel*> panels);
    const std::vector<ValuePanel*>& linkedPanels() const { return m_linked; }

    // --- active column, painting ------------------------------------------------------
    int activeColumn() const override { return m_activeColumn; }
    void setActiveColumn(int column);
    void clearLinkedActiveColumns();
    // Clears the linked panels' active columns, then makes `column` the active one here.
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
    // Shows a rectangle of the surface on screen at once; during a refresh, at its end, in
    // one repaint with everything else the refresh drew straight onto the screen.
    void showNow(const Rect& r);
    // The same for a rectangle (its own coordinates) of a child window such as a slider.
    void showChildNow(QWidget* child, const Rect& r) override;

    // Inverts a column's signedness and rewrites its decimal text (kinds 1-3).
    void toggleSign(int column);

    // A bit button on the active column: clears, sets or inverts its bits, then refreshes
    // and propagates.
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
    BitsBar* bitsBar() const { return m_bitsBar.get(); }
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
    // After every refresh, with its column argument.
    void refreshed(int column);
    // The panel's value changed, by its own input or one passed on from a linked panel; its
    // fields show the new value already. Never emitted when the value stayed the same.
    void valueChanged(std::uint32_t previous, std::uint32_t current);
    // A column's sign flipped, by a toggle click or a sign set.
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
    // A linked panel's value before a change, so that it can say what changed once every
    // panel shows the new one.
    struct PassedOn {
        QPointer<ValuePanel> panel;
        std::uint32_t previous = 0;
    };
    // Stores the value in each linked panel and refreshes it: all columns when
    // `byteColumn` is 0, otherwise the column that holds that byte.
    std::vector<PassedOn> passOn(int byteColumn);
    static void announce(const std::vector<PassedOn>& reached);
    // The colour panel's swatches, tri-circle, sample boxes and alpha ramp, straight onto
    // the screen; what they draw shows in one repaint at the end.
    void redrawColorPictures(bool alphaRamp);
    // Ends a stretch of drawing straight onto the screen; the outermost shows all of it.
    void endDeferredShow();
    void setColumnSigned(int column, bool isSigned);
    void restartHoverTimers(const std::vector<ValuePanel*>& linked);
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

    std::uint32_t m_value = 0;
    const PanelSkin* m_skin;
    const Settings* m_settings;
    PanelKind m_kind = PanelKind::None;
    int m_columnCount = 0;
    int m_idBase = 0;
    int m_activeColumn = 0;
    int m_toggleHover = 0;
    BitButton m_bitButtonHover = BitButton::None;
    bool m_rectanglesReady = false;
    std::vector<ValuePanel*> m_linked;
    // Children are owned through Qt parenting once created.
    std::array<DecimalField*, 4> m_decFields{};
    std::array<std::array<NumberField*, 3>, 4> m_rowFields{};
    ColourCodeField* m_webField = nullptr;
    ColourCodeField* m_winField = nullptr;
    std::unique_ptr<BitsBar> m_bitsBar;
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
    // While a refresh runs, what it draws straight onto the screen is gathered here.
    int m_showDeferred = 0;
    QRegion m_pendingShow;
};

} // namespace zarnel
