#include "controls/bitsctrl.h"

#include "core/value.h"
#include "platform/qt_bridge.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace zarnel {

namespace {

constexpr int kTile = 14;
constexpr int kPitch = 15;
constexpr int kSlotCellsOn = 28;  // bitmap 147, bits that are 1
constexpr int kSlotCellsOff = 29; // bitmap 146, bits that are 0

int groupSize(int kind) {
    switch (kind) {
    case 1:
        return 32;
    case 2:
        return 16;
    case 3:
        return 8;
    default:
        return 0;
    }
}

} // namespace

CZRShowCtrl::CBitsCtrl::CBitsCtrl()
    : m_surface(kWidth, kHeight) {
    setFocusPolicy(Qt::NoFocus);
    // Every pixel is painted on each paint; nothing needs erasing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CZRShowCtrl::CBitsCtrl::~CBitsCtrl() = default;

void CZRShowCtrl::CBitsCtrl::setControlId(int id) {
    m_controlId = id;
    setObjectName(QStringLiteral("ctl%1").arg(id));
}

int CZRShowCtrl::CBitsCtrl::CellAt(int x) {
    // Cell k covers x = 15k - 14 .. 15k - 1.
    if (x < 1 || x >= kCellCount * kPitch || x % kPitch == 0) {
        return 0;
    }
    return x / kPitch + 1;
}

int CZRShowCtrl::CBitsCtrl::BitOfCell(int kind, int cell) {
    const int n = groupSize(kind);
    if (n == 0 || cell < 1 || cell > kCellCount) {
        return -1;
    }
    const int j = cell - 1;
    return n * (j / n) + (n - 1 - j % n);
}

void CZRShowCtrl::CBitsCtrl::Render() {
    m_surface.fill(0, 0, kWidth, kHeight, kInactiveRowBackground);
    if (!m_owner) {
        return;
    }
    const int kind = m_owner->kind();
    const int active = m_owner->activeColumn();
    if (active > 0) {
        switch (kind) {
        case 1:
            m_surface.fill(0, 0, kWidth, kHeight, kActiveRowBackground);
            break;
        case 2:
            m_surface.fill(240 * (active - 1), 0, 241, kHeight, kActiveRowBackground);
            break;
        case 3:
            m_surface.fill(120 * (active - 1), 0, 121, kHeight, kActiveRowBackground);
            break;
        default:
            break;
        }
    }
    const int n = groupSize(kind);
    if (n == 0) {
        return;
    }
    const Surface* on = m_owner->skin().slot(kSlotCellsOn);
    const Surface* off = m_owner->skin().slot(kSlotCellsOff);
    const bool zeroIndex = m_owner->settings().BitsZeroIndex;
    const std::uint32_t value = m_owner->value();
    for (int j = 0; j < kCellCount; ++j) {
        const int place = n - 1 - j % n; // 0 = the group's rightmost cell
        const int bit = n * (j / n) + place;
        const int tile = zeroIndex ? place : place + 1;
        const Surface* strip = (value >> bit) & 1u ? on : off;
        if (strip) {
            m_surface.copyFrom(1 + kPitch * j, 1, kTile, kTile, *strip, kTile * tile, 0);
        }
    }
}

void CZRShowCtrl::CBitsCtrl::paintEvent(QPaintEvent* event) {
    Render();
    QPainter painter(this);
    const QRect r = event->rect();
    painter.drawImage(r, ToQImage(m_surface), r);
}

void CZRShowCtrl::CBitsCtrl::click(Point p) {
    if (!m_owner) {
        return;
    }
    // The panel handles the press first: it picks the column under the point, which makes
    // the bit flipped below the one under the tile.
    const QPoint inPanel = mapTo(m_owner, QPoint(p.x, p.y));
    m_owner->leftButtonDown(Point{inPanel.x(), inPanel.y()});
    const int active = m_owner->activeColumn();
    if (active <= 0) {
        return;
    }
    const int cell = CellAt(p.x);
    if (cell == 0) {
        return;
    }
    const int fromRight = kCellCount + 1 - cell; // 1 = rightmost
    const int n = groupSize(m_owner->kind());
    const int selector = m_owner->GetColumnSelector(active);
    if (n == 0 || selector < 0) {
        return;
    }
    const int position = (fromRight - 1) % n; // 0 = the column's lowest bit
    const std::uint32_t number = ReadSelectedBits(m_owner->value(), selector) ^ (1u << position);
    m_owner->ChangeValue(WriteSelectedBits(m_owner->value(), selector, number));
}

void CZRShowCtrl::CBitsCtrl::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint p = event->position().toPoint();
    click(Point{p.x(), p.y()});
    event->accept();
}

void CZRShowCtrl::CBitsCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click is a click of its own: it flips the bit back.
    mousePressEvent(event);
}

} // namespace zarnel
