// What a left-button press on the panel's own surface does, and the hover tracking of the
// sign toggles and bit buttons.
#include "panel/valuepanel.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QTimerEvent>

#include <utility>

namespace zarnel {

void ValuePanel::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint p = event->position().toPoint();
    leftButtonDown(Point{p.x(), p.y()});
    event->accept();
}

void ValuePanel::mouseDoubleClickEvent(QMouseEvent* event) {
    // On the number panels the second press of a double click is a click of its own, as on
    // the bits bar: "~" pressed twice gives the column back, a sign toggle switches twice.
    // The hover state is brought up to date first: the first click on a toggle cleared it,
    // and the hover timer need not have ticked between the two presses. The colour panel
    // takes no second click, so a double click opens its colour chooser at most once.
    if (event->button() == Qt::LeftButton && isNumberKind(m_kind)) {
        const QPoint p = event->position().toPoint();
        hoverTick(Point{p.x(), p.y()});
        leftButtonDown(Point{p.x(), p.y()});
    }
    event->accept();
}

namespace {

// Where a pointer over a child or outside the panel is kept: no toggle or bit button
// contains it.
constexpr Point kNowhere{-1, -1};

} // namespace

void ValuePanel::mouseMoveEvent(QMouseEvent* event) {
    // Moves a child passes on arrive here too, at points over that child, which hit
    // nothing: the toggles and bit buttons lie on the panel's own surface.
    const QPoint p = event->position().toPoint();
    m_pointer = Point{p.x(), p.y()};
    wakeHover();
    QWidget::mouseMoveEvent(event);
}

void ValuePanel::enterEvent(QEnterEvent* event) {
    const QPoint p = event->position().toPoint();
    m_pointer = Point{p.x(), p.y()};
    wakeHover();
    QWidget::enterEvent(event);
}

void ValuePanel::leaveEvent(QEvent* event) {
    m_pointer = kNowhere;
    wakeHover();
    QWidget::leaveEvent(event);
}

bool ValuePanel::eventFilter(QObject* watched, QEvent* event) {
    // The panel hears of no leave when the pointer goes on to one of its children; the
    // child's enter says the pointer is no longer on the panel's surface.
    if (event->type() == QEvent::Enter) {
        m_pointer = kNowhere;
        wakeHover();
    }
    return QWidget::eventFilter(watched, event);
}

void ValuePanel::leftButtonDown(Point p) {
    if (isNumberKind(m_kind)) {
        if (m_toggleHover > 0) {
            // The next hover tick finds the pointer still there and shows the new picture.
            toggleSign(m_toggleHover);
            m_toggleHover = 0;
            wakeHover();
            return;
        }
        if (m_bitButtonHover != BitButton::None) {
            applyBitButton(m_bitButtonHover);
            return;
        }
    } else if (m_kind == PanelKind::Color) {
        if (m_sampleArea.contains(p)) {
            if (m_activeColumn != 0) {
                pickColor();
                return;
            }
        } else if (m_webLabelArea.contains(p)) {
            if (m_webField) {
                m_webField->setFocus(Qt::MouseFocusReason);
            }
            return;
        } else if (m_winLabelArea.contains(p)) {
            if (m_winField) {
                m_winField->setFocus(Qt::MouseFocusReason);
            }
            return;
        }
    } else {
        return;
    }

    const int column = panelgeo::hitColumn(m_kind, p.x);
    const std::optional<Row> row =
        m_kind != PanelKind::Color ? panelgeo::hitRow(p.y) : std::nullopt;
    // A press the bits bar passes on for the active column leaves the focus alone.
    const bool onActiveBitsBar = m_kind != PanelKind::Color && !row &&
                                 p.y >= panelgeo::kBitsBarPressTop && column == m_activeColumn;
    if (row) {
        if (NumberField* field = rowField(column, *row)) {
            field->setFocus(Qt::MouseFocusReason);
        }
    } else if (!onActiveBitsBar) {
        if (DecimalField* field = decField(column)) {
            field->setFocus(Qt::MouseFocusReason);
        }
    }
    // Normally the focus change has made the column active already. When it could not
    // (the window is not active, say), the column still becomes active here, with its
    // fields and bits bar brought up to date as well as the panel.
    if (column != m_activeColumn) {
        setActiveColumn(column);
        clearOtherActiveColumns();
        invalidateAll();
    }
}

// --- hover ---------------------------------------------------------------------------------

void ValuePanel::timerEvent(QTimerEvent* event) {
    if (event->timerId() == m_hoverTimer.timerId()) {
        const bool input = std::exchange(m_hoverInput, false);
        const int toggle = m_toggleHover;
        const BitButton button = m_bitButtonHover;
        hoverTick();
        // A tick after a quiet spell that changed nothing leaves the state settled: the
        // next pointer event starts the timer again.
        if (!input && toggle == m_toggleHover && button == m_bitButtonHover) {
            m_hoverTimer.stop();
        }
        return;
    }
    QWidget::timerEvent(event);
}

void ValuePanel::hoverTick() {
    // The position comes from the panel's own mouse events, so a tick costs no round trip
    // to the window system; enter and leave events keep underMouse() current.
    hoverTick(underMouse() ? m_pointer : Point{-1, -1});
}

void ValuePanel::hoverTick(Point p) {
    if (!isNumberKind(m_kind)) {
        return;
    }
    const Rect activeToggle =
        m_activeColumn > 0 ? panelgeo::toggleRect(m_kind, m_activeColumn) : Rect{};
    if (activeToggle.contains(p)) {
        if (m_toggleHover == m_activeColumn) {
            return;
        }
        if (m_toggleHover > 0) {
            invalidate(panelgeo::toggleRect(m_kind, m_toggleHover));
        }
        m_toggleHover = m_activeColumn;
        invalidate(activeToggle);
    } else if (m_toggleHover > 0) {
        invalidate(panelgeo::toggleRect(m_kind, m_toggleHover));
        m_toggleHover = 0;
    } else if (m_activeColumn > 0) {
        BitButton hit = BitButton::None;
        for (const BitButton button : kBitButtons) {
            if (getBitButtonRect(button).contains(p)) {
                hit = button;
                break;
            }
        }
        m_bitButtonHover = hit;
    } else {
        m_bitButtonHover = BitButton::None;
    }
}

} // namespace zarnel
