#pragma once

#include "platform/surface.h"
#include "ui/panelhost.h"

#include <QWidget>

#include <vector>

namespace zarnel {

// A run of bits whose cells number their tiles from the run's lowest bit (1, or 0 with
// BitsZeroIndex) and take their tiles from their own pair of strips.
struct BitGroup {
    int lowBit = 0;
    int width = 32;
    SkinSlot on = SkinSlot::BitCellsOn;
    SkinSlot off = SkinSlot::BitCellsOff;
};

// The strip of 32 numbered bit cells along the bottom of a value panel with bit cells
// (hasBitCells). It holds nothing of its own: it draws from its panel's value, kind and
// active column, and a click flips the bit under the tile through the panel. It never
// takes the focus. Its cells are grouped by the panel's columns, unless the panel groups
// them otherwise (setGroups).
class BitsBar : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWidth = 481;
    static constexpr int kHeight = 16;
    static constexpr int kCellCount = 32;
    // Cell k (1 from the left) is a kTile square at bar x kPitch (k - 1) + 1, y 1.
    static constexpr int kTile = 14;
    static constexpr int kPitch = 15;

    BitsBar();
    ~BitsBar() override;

    // The panel the bar belongs to; its parent window.
    PanelHost* owner() const { return m_owner; }
    void setOwner(PanelHost* owner) { m_owner = owner; }
    int controlId() const { return m_controlId; }
    void setControlId(int id);

    // Groups the cells by `groups` instead of the panel's columns; with `marked` a white
    // line in the gap between two cells of different groups shows where one ends. Bits
    // in no group are drawn as the columns group them.
    void setGroups(std::vector<BitGroup> groups, bool marked);

    // Draws the bar into its surface from the owner's state.
    void render();
    const Surface& surface() const { return m_surface; }
    // The owner's state has changed: the bar renders anew before it is next shown.
    void invalidate();

    // The cell whose tile covers bar x: 1 (leftmost) to 32, 0 on a gap or outside.
    static int cellAt(int x);
    // The bit of the value that cell k (1-32 from the left) shows on a panel of `kind`;
    // -1 for no cell or a kind without a bits bar.
    static int bitOfCell(PanelKind kind, int cell);
    // A left-button press at bar point (x, y), as a click of the user.
    void click(Point p);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // The group that holds `bit`, or nullptr.
    const BitGroup* groupOf(int bit) const;

    PanelHost* m_owner = nullptr;
    int m_controlId = 0;
    std::vector<BitGroup> m_groups;
    bool m_marked = false;
    Surface m_surface;
    bool m_dirty = true;
};

} // namespace zarnel
