// What a left-button press on the panel's own surface does, and where the hover tick
// finds the pointer.
#include "panel/zrshowctrl.h"

#include "fields/edits.h"

#include <QEnterEvent>
#include <QMouseEvent>

namespace zarnel {

void CZRShowCtrl::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint p = event->position().toPoint();
    leftButtonDown(Point{p.x(), p.y()});
    event->accept();
}

void CZRShowCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
    // On the number panels the second press of a double click is a click of its own, as on
    // the bits bar: "~" pressed twice gives the column back, a sign toggle switches twice.
    // The hover state is brought up to date first: the first click on a toggle cleared it,
    // and the hover timer need not have ticked between the two presses. The colour panel
    // takes no second click, so a double click opens its colour chooser at most once.
    if (event->button() == Qt::LeftButton && m_kind >= 1 && m_kind <= 3) {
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

void CZRShowCtrl::mouseMoveEvent(QMouseEvent* event) {
    // Moves a child passes on arrive here too, at points over that child, which hit
    // nothing: the toggles and bit buttons lie on the panel's own surface.
    const QPoint p = event->position().toPoint();
    m_pointer = Point{p.x(), p.y()};
    wakeHover();
    QWidget::mouseMoveEvent(event);
}

void CZRShowCtrl::enterEvent(QEnterEvent* event) {
    const QPoint p = event->position().toPoint();
    m_pointer = Point{p.x(), p.y()};
    wakeHover();
    QWidget::enterEvent(event);
}

void CZRShowCtrl::leaveEvent(QEvent* event) {
    m_pointer = kNowhere;
    wakeHover();
    QWidget::leaveEvent(event);
}

bool CZRShowCtrl::eventFilter(QObject* watched, QEvent* event) {
    // The panel hears of no leave when the pointer goes on to one of its children; the
    // child's enter says the pointer is no longer on the panel's surface.
    if (event->type() == QEvent::Enter) {
        m_pointer = kNowhere;
        wakeHover();
    }
    return QWidget::eventFilter(watched, event);
}

void CZRShowCtrl::leftButtonDown(Point p) {
    if (m_kind >= 1 && m_kind <= 3) {
        if (m_toggleHover > 0) {
            // The next hover tick finds the pointer still there and shows the new picture.
            ToggleSign(m_toggleHover);
            m_toggleHover = 0;
            wakeHover();
            return;
        }
        if (m_bitButtonHover > 0) {
            ApplyBitButton(m_bitButtonHover);
            return;
        }
    } else if (m_kind == 4) {
        if (m_sampleArea.contains(p)) {
            if (m_activeColumn != 0) {
                PickColor();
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

    const int column = panelgeo::HitColumn(m_kind, p.x);
    int row = 0;
    if (m_kind != 4) {
        row = panelgeo::HitRow(p.y);
        // A press the bits bar passes on for the active column leaves the focus alone.
        if (row == 0 && p.y >= 109 && column == m_activeColumn) {
            row = -1;
        }
    }
    if (row > 0) {
        if (CEdits* field = rowField(column, row)) {
            field->setFocus(Qt::MouseFocusReason);
        }
    } else if (row == 0) {
        if (CDecEdit* field = decField(column)) {
            field->setFocus(Qt::MouseFocusReason);
        }
    }
    // Normally the focus change has made the column active already. When it could not
    // (the window is not active, say), the column still becomes active here, with its
    // fields and bits bar brought up to date as well as the panel.
    if (column != m_activeColumn) {
        SetActiveColumn(column);
        ClearLinkedActiveColumns();
        invalidateAll();
    }
}

} // namespace zarnel
