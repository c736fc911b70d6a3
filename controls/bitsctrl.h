#pragma once

#include "panel/zrshowctrl.h"

#include <QWidget>

namespace zarnel {

// The strip of 32 numbered bit cells along the bottom of a value panel of kinds 1-3. It
// holds nothing of its own: it paints from its panel's value, kind and active column, and
// a click flips the bit under the tile through the panel. It never takes the focus.
class CZRShowCtrl::CBitsCtrl : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWidth = 481;
    static constexpr int kHeight = 16;
    static constexpr int kCellCount = 32;

    CBitsCtrl();
    ~CBitsCtrl() override;

    CZRShowCtrl* owner() const { return m_owner; }
    void setOwner(CZRShowCtrl* owner) { m_owner = owner; }
    int controlId() const { return m_controlId; }
    void setControlId(int id);

    // Draws the bar into its surface from the owner's state.
    void Render();
    const Surface& surface() const { return m_surface; }

    // The cell whose tile covers bar x: 1 (leftmost) to 32, 0 on a gap or outside.
    static int CellAt(int x);
    // The bit of the value that cell k (1-32 from the left) shows on a panel of `kind`.
    static int BitOfCell(int kind, int cell);
    // A left-button press at bar point (x, y), as a click of the user.
    void click(Point p);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    CZRShowCtrl* m_owner = nullptr;
    int m_controlId = 0;
    Surface m_surface;
};

} // namespace zarnel
