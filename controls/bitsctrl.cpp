#include "controls/bitsctrl.h"

#include "core/value.h"
#include "platform/qt_bridge.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace zarnel {

namespace {

// Bits per column: the cells of one column, counted from the left, show its bits from
// the highest down.
int columnBits(PanelKind kind) {
    const int columns = IsNumberKind(kind) ? ColumnCount(KindNumber(kind)) : 0;
    return columns > 0 ? CBitsCtrl::kCellCount / columns : 0;
}

} // namespace

CBitsCtrl::CBitsCtrl()
    : m_surface(kWidth, kHeight) {
    setFocusPolicy(Qt::NoFocus);
    // Every pixel comes from the surface; nothing needs erasing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CBitsCtrl::~CBitsCtrl() = default;

void CBitsCtrl::setControlId(int id) {
    m_controlId = id;
    setObjectName(QStringLiteral("ctl%1").arg(id));
}

int CBitsCtrl::CellAt(int x) {
    // Cell k covers x = 15k - 14 .. 15k - 1.
    if (x < 1 || x >= kCellCount * kPitch || x % kPitch == 0) {
        return 0;
    }
    return x / kPitch + 1;
}

int CBitsCtrl::BitOfCell(PanelKind kind, int cell) {
    const int n = columnBits(kind);
    if (n == 0 || cell < 1 || cell > kCellCount) {
        return -1;
    }
    const int j = cell - 1;
    return n * (j / n) + (n - 1 - j % n);
}

void CBitsCtrl::Invalidate() {
    m_dirty = true;
    update();
}

void CBitsCtrl::Render() {
    m_dirty = false;
    m_surface.fill(0, 0, kWidth, kHeight, kInactiveRowBackground);
    if (!m_owner) {
        return;
    }
    const PanelKind kind = m_owner->kind();
    const int n = columnBits(kind);
    if (n == 0) {
        return;
    }
    if (const int active = m_owner->activeColumn(); active > 0) {
        // The active column's strip reaches one pixel into the next column's.
        const int span = (kWidth - 1) * n / kCellCount;
        m_surface.fill(span * (active - 1), 0, span + 1, kHeight, kActiveRowBackground);
    }
    const Surface* on = m_owner->skin().slot(SkinSlot::BitCellsOn);
    const Surface* off = m_owner->skin().slot(SkinSlot::BitCellsOff);
    const bool zeroIndex = m_owner->settings().BitsZeroIndex;
    const std::uint32_t value = m_owner->value();
    for (int cell = 1; cell <= kCellCount; ++cell) {
        const int bit = BitOfCell(kind, cell);
        const int place = bit % n; // the bit's place in its column, 0 the lowest
        const int tile = zeroIndex ? place : place + 1;
        const Surface* strip = (value >> bit) & 1u ? on : off;
        if (strip) {
            m_surface.copyFrom(1 + kPitch * (cell - 1), 1, kTile, kTile, *strip, kTile * tile, 0);
        }
    }
}

void CBitsCtrl::paintEvent(QPaintEvent* event) {
    if (m_dirty) {
        Render();
    }
    QPainter painter(this);
    const QRect r = event->rect();
    painter.drawImage(r, SurfaceImage(m_surface, SurfaceAlpha::Opaque), r);
}

void CBitsCtrl::click(Point p) {
    if (!m_owner) {
        return;
    }
    // The panel handles the press first: it picks the column under the point, which makes
    // the bit flipped below the one under the tile.
    const QPoint inPanel = mapToParent(QPoint(p.x, p.y));
    m_owner->leftButtonDown(Point{inPanel.x(), inPanel.y()});
    const int active = m_owner->activeColumn();
    if (active <= 0) {
        return;
    }
    const int cell = CellAt(p.x);
    const int n = columnBits(m_owner->kind());
    const int selector = m_owner->GetColumnSelector(active);
    if (cell == 0 || n == 0 || selector < 0) {
        return;
    }
    // The bit of the active column at the place the cell shows.
    const int place = BitOfCell(m_owner->kind(), cell) % n;
    const std::uint32_t number = ReadSelectedBits(m_owner->value(), selector) ^ (1u << place);
    m_owner->ChangeValue(WriteSelectedBits(m_owner->value(), selector, number));
}

void CBitsCtrl::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint p = event->position().toPoint();
    click(Point{p.x(), p.y()});
    event->accept();
}

void CBitsCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click is a click of its own: it flips the bit back.
    mousePressEvent(event);
}

} // namespace zarnel
