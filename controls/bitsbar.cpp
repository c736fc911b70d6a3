#include "controls/bitsbar.h"

#include "core/value.h"
#include "platform/qt_bridge.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <utility>

namespace zarnel {

namespace {

// The line between two groups of a marked bar, as the white lines between a panel's rows.
constexpr Colorref kGroupMark = 0xFFFFFF;

} // namespace

BitsBar::BitsBar()
    : m_surface(kWidth, kHeight) {
    setFocusPolicy(Qt::NoFocus);
    // Every pixel comes from the surface; nothing needs erasing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

BitsBar::~BitsBar() = default;

void BitsBar::setControlId(int id) {
    m_controlId = id;
    setObjectName(QStringLiteral("ctl%1").arg(id));
}

int BitsBar::cellAt(int x) {
    // Cell k covers x = 15k - 14 .. 15k - 1.
    if (x < 1 || x >= kCellCount * kPitch || x % kPitch == 0) {
        return 0;
    }
    return x / kPitch + 1;
}

int BitsBar::bitOfCell(PanelKind kind, int cell) {
    const int n = columnBits(kind);
    if (n == 0 || cell < 1 || cell > kCellCount) {
        return -1;
    }
    const int j = cell - 1;
    return n * (j / n) + (n - 1 - j % n);
}

void BitsBar::setGroups(std::vector<BitGroup> groups, bool marked) {
    m_groups = std::move(groups);
    m_marked = marked;
    invalidate();
}

const BitGroup* BitsBar::groupOf(int bit) const {
    for (const BitGroup& g : m_groups) {
        if (bit >= g.lowBit && bit < g.lowBit + g.width) {
            return &g;
        }
    }
    return nullptr;
}

void BitsBar::invalidate() {
    m_dirty = true;
    update();
}

void BitsBar::render() {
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
    const PanelSkin& skin = m_owner->skin();
    const bool zeroIndex = m_owner->settings().bitsZeroIndex;
    const std::uint32_t value = m_owner->value();
    const BitGroup* previous = nullptr;
    for (int cell = 1; cell <= kCellCount; ++cell) {
        const int bit = bitOfCell(kind, cell);
        const BitGroup* group = groupOf(bit);
        // The bit's place in its group (or else its column), 0 the lowest.
        const int place = group ? bit - group->lowBit : bit % n;
        const int tile = zeroIndex ? place : place + 1;
        const bool lit = ((value >> bit) & 1u) != 0;
        const SkinSlot slot = group ? (lit ? group->on : group->off)
                                    : (lit ? SkinSlot::BitCellsOn : SkinSlot::BitCellsOff);
        if (const Surface* strip = skin.slot(slot)) {
            m_surface.copyFrom(1 + kPitch * (cell - 1), 1, kTile, kTile, *strip, kTile * tile, 0);
        }
        if (m_marked && cell > 1 && group != previous) {
            // The gap left of the cell.
            m_surface.fill(kPitch * (cell - 1), 0, 1, kHeight, kGroupMark);
        }
        previous = group;
    }
}

void BitsBar::paintEvent(QPaintEvent* event) {
    if (m_dirty) {
        render();
    }
    QPainter painter(this);
    const QRect r = event->rect();
    painter.drawImage(r, surfaceImage(m_surface, SurfaceAlpha::Opaque), r);
}

void BitsBar::click(Point p) {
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
    const int cell = cellAt(p.x);
    const int n = columnBits(m_owner->kind());
    const int selector = m_owner->getColumnSelector(active);
    if (cell == 0 || n == 0 || selector < 0) {
        return;
    }
    // The bit of the active column at the place the cell shows.
    const int place = bitOfCell(m_owner->kind(), cell) % n;
    const std::uint32_t number = readSelectedBits(m_owner->value(), selector) ^ (1u << place);
    m_owner->changeValue(writeSelectedBits(m_owner->value(), selector, number),
                         ValueScope::allColumns(), ValueInput::BitCell);
}

void BitsBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint p = event->position().toPoint();
    click(Point{p.x(), p.y()});
    event->accept();
}

void BitsBar::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click is a click of its own: it flips the bit back.
    mousePressEvent(event);
}

} // namespace zarnel
