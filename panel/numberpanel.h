#pragma once

#include "controls/bitsbar.h"
#include "panel/valuepanel.h"

#include <QBasicTimer>

namespace zarnel {

// The 32-bit, 16-bit and byte panels: per column a decimal field with its sign toggle and,
// on the active column, the "0"/"1" and "~" bit buttons, then the hexadecimal, octal and
// binary rows; the bits bar along the bottom. What differs between the three is data: the
// kind's geometry and look (panelgeo::numberLayout).
//
// Hover: the sign toggle and the bit buttons of the active column follow the pointer. A
// 10 ms timer runs only while the hover state may still change: from the first pointer
// event (enter, move, leave, a child's enter) or active-column change after a quiet spell
// until a tick that saw no new pointer event and changed nothing. A still pointer, or one
// outside the window, costs no wake-ups.
class NumberPanel final : public ValuePanel {
    Q_OBJECT

public:
    // A panel of a number kind (Bits32, Bits16 or Bits8) with all its children.
    NumberPanel(PanelKind kind, const PanelContext& context, int idBase, QWidget* parent,
                Point topLeft);
    ~NumberPanel() override;

    void refresh(int column) override;
    // Every column: a refresh. A slider's channel: a refresh of the column that holds the
    // byte.
    void showValue(ValueScope scope) override;
    void updateRowFields(int column);
    // A column's sign flipped: its decimal text and its toggle follow.
    void showSign(int column, bool isSigned) override;

    NumberField* rowField(int column, Row row) const;
    BitsBar* bitsBar() const { return m_bitsBar; }

    // Inverts a column's signedness in the model; the decimal text follows.
    void toggleSign(int column);
    // A bit button on the active column: clears, sets or inverts its bits through the
    // value road.
    void applyBitButton(BitButton button);
    // A bit button of the active column; empty without an active column.
    Rect getBitButtonRect(BitButton button) const;

    // --- hover and mouse ----------------------------------------------------------------
    // Column whose sign toggle is under the pointer (0 none) and bit button under it, as
    // the last hover tick saw them.
    int toggleHover() const { return m_toggleHover; }
    BitButton bitButtonHover() const { return m_bitButtonHover; }
    // One tick of the hover timer, with the pointer at `p` (panel coordinates).
    void hoverTick(Point p);
    // A tick with the pointer where the panel's own mouse events last saw it; it never asks
    // the window system.
    void hoverTick();
    bool hoverTimerActive() const { return m_hoverTimer.isActive(); }
    // The event-loop id of the running hover timer (0 while it is stopped), so that a
    // caller can deliver its ticks itself.
    int hoverTimerEventId() const { return m_hoverTimer.timerId(); }
    // Restarts a running hover timer now. The panels of a window restart theirs together
    // when they are made (createValuePanels), so that they tick in step.
    void restartHoverTimer();
    // A left-button press at panel point `p`; the bits bar passes its clicks on here.
    void leftButtonDown(Point p) override;

protected:
    void render(Surface& s) override;
    void showActiveColumn(int old, int column) override;

    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createFields();
    // Something the hover state depends on has changed: make sure a tick follows.
    void wakeHover();
    void invalidateColumnFields(int column);
    // The bits bar renders anew before it is next shown.
    void invalidateBitsBar();
    void drawBitButtons(Surface& s) const;
    // The one-column panel lights up as a whole, the others column by column.
    void renderWhole(Surface& s) const;
    void renderColumns(Surface& s) const;
    SkinSlot toggleSlot(int column, bool active) const;

    const panelgeo::NumberLayout& m_layout;
    // The children, owned through Qt parenting.
    std::array<std::array<NumberField*, 3>, 4> m_rowFields{};
    // How the fields' names number bits and bytes: from 0 or from 1, as the tiles.
    bool m_namesZeroIndex = false;
    BitsBar* m_bitsBar = nullptr;
    int m_toggleHover = 0;
    BitButton m_bitButtonHover = BitButton::None;
    QBasicTimer m_hoverTimer;
    // The pointer in panel coordinates while it is over the panel's own surface; a point
    // that hits nothing while it is over a child or outside.
    Point m_pointer{-1, -1};
    // A pointer event or active-column change arrived since the last tick.
    bool m_hoverInput = false;
};

} // namespace zarnel
