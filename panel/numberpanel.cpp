// The number panels: creation, their part of the value road, the active column, mouse
// actions and hover. Their rendering is in numberpaint.cpp.
#include "panel/numberpanel.h"

#include "core/value.h"
#include "panel/names.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QTimerEvent>

#include <utility>

namespace zarnel {

namespace {

constexpr int kHoverTickMs = 10;

// Where a pointer over a child or outside the panel is kept: no toggle or bit button
// contains it.
constexpr Point kNowhere{-1, -1};

} // namespace

NumberPanel::NumberPanel(PanelKind kind, const PanelContext& context, int idBase, QWidget* parent,
                         Point topLeft)
    : ValuePanel(kind, context, idBase, parent, topLeft, panelgeo::kPanelHeight)
    , m_layout(panelgeo::numberLayout(kind))
    , m_namesZeroIndex(settings().bitsZeroIndex) {
    createFields();
    m_bitsBar = new BitsBar();
    m_bitsBar->setOwner(this);
    m_bitsBar->setControlId(idBase + 4 * columnCount() + 1);
    m_bitsBar->setParent(this);
    const Rect bar = panelgeo::kBitsBarRect;
    m_bitsBar->setGeometry(bar.left, bar.top, bar.width(), bar.height());
    m_bitsBar->show();
    // The hover tick takes the pointer from the panel's mouse events; each child tells the
    // panel when the pointer goes on to it.
    setMouseTracking(true);
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        child->installEventFilter(this);
    }
    // The first tick learns where the pointer is; the timer stops once nothing changes.
    wakeHover();
}

NumberPanel::~NumberPanel() = default;

void NumberPanel::createFields() {
    const int count = columnCount();
    std::array<DecimalField*, 4> decimals{};
    // Every object first, then the windows in creation order (which is the tab order).
    for (int c = 1; c <= count; ++c) {
        decimals[std::size_t(c - 1)] = new DecimalField();
        setDecField(c, decimals[std::size_t(c - 1)]);
        auto& rows = m_rowFields[std::size_t(c - 1)];
        rows[rowIndex(Row::Hex)] = new HexField();
        rows[rowIndex(Row::Oct)] = new OctalField();
        rows[rowIndex(Row::Bin)] = new BinaryField();
    }
    const auto place = [this](NumberField* field, int column, int offset, const Rect& r) {
        placeField(field, column, offset, r,
                   names::field(kind(), column, field->base(), m_namesZeroIndex));
        // The column actions of the field's context menu take the mouse's roads.
        connect(field, &NumberField::signToggleRequested, this, &NumberPanel::toggleSign);
        connect(field, &NumberField::bitButtonRequested, this, &NumberPanel::applyBitButton);
    };
    for (int c = 1; c <= count; ++c) {
        place(decimals[std::size_t(c - 1)], c, c, panelgeo::decFieldRect(kind(), c));
    }
    for (int c = 1; c <= count; ++c) {
        for (const Row row : kRows) {
            place(m_rowFields[std::size_t(c - 1)][rowIndex(row)], c,
                  fieldNumber(kind(), {rowPart(row), c}), panelgeo::rowFieldRect(kind(), c, row));
        }
    }
}

NumberField* NumberPanel::rowField(int column, Row row) const {
    if (column < 1 || column > columnCount() || rowIndex(row) >= kRows.size()) {
        return nullptr;
    }
    return m_rowFields[std::size_t(column - 1)][rowIndex(row)];
}

// --- the value ---------------------------------------------------------------------------

void NumberPanel::updateRowFields(int column) {
    for (int c = 1; c <= columnCount(); ++c) {
        if (column != kAllColumns && column != c) {
            continue;
        }
        // Within a column top to bottom: hexadecimal, octal, binary.
        const ColumnTexts shown = texts(c);
        for (const Row row : kRows) {
            rowField(c, row)->setFieldText(QString::fromStdWString(shown.rows[rowIndex(row)]));
        }
    }
}

void NumberPanel::refresh(int column) {
    // The fields' names number bits and bytes as the tiles do, which is a preference.
    if (settings().bitsZeroIndex != m_namesZeroIndex) {
        m_namesZeroIndex = settings().bitsZeroIndex;
        for (NumberField* field : fieldsInCreationOrder()) {
            field->setAccessibleName(
                names::field(kind(), field->column(), field->base(), m_namesZeroIndex));
        }
    }
    updateDecFields(column);
    updateRowFields(column);
    invalidateBitsBar();
    emit refreshed(column);
}

void NumberPanel::showValue(ValueScope scope) {
    refresh(scope.isAllColumns() ? kAllColumns : mapByteColumn(kind(), scope.byteColumn));
}

void NumberPanel::showSign(int column, bool isSigned) {
    // Whichever road flipped it (a toggle click, a field's menu, an assistive technology),
    // the toggle shows the new sign.
    invalidate(panelgeo::toggleRect(kind(), column));
    ValuePanel::showSign(column, isSigned);
}

void NumberPanel::toggleSign(int column) {
    if (column < 1 || column > columnCount()) {
        return;
    }
    model().setSigned(kind(), column, !isColumnSigned(column));
}

void NumberPanel::applyBitButton(BitButton button) {
    const int selector = getColumnSelector(activeColumn());
    if (button == BitButton::None || selector < 0) {
        return;
    }
    const std::uint32_t current = value();
    std::uint32_t number = 0;
    if (button == BitButton::Set) {
        number = 0xFFFFFFFF;
    } else if (button == BitButton::Invert) {
        number = ~readSelectedBits(current, selector);
    }
    changeValue(writeSelectedBits(current, selector, number), ValueScope::allColumns(),
                ValueInput::BitButton);
}

Rect NumberPanel::getBitButtonRect(BitButton button) const {
    const PanelSkin& s = skin();
    return panelgeo::bitButtonRect(kind(), activeColumn(), button, s.metric(SkinMetric::LeftWidth),
                                   s.metric(SkinMetric::ButtonHeight),
                                   s.metric(SkinMetric::RightWidth),
                                   s.metric(SkinMetric::RightHeight));
}

// --- active column -----------------------------------------------------------------------

void NumberPanel::invalidateBitsBar() {
    m_bitsBar->invalidate();
}

void NumberPanel::invalidateColumnFields(int column) {
    for (int c = 1; c <= columnCount(); ++c) {
        if (column != kAllColumns && column != c) {
            continue;
        }
        invalidateField(decField(c));
        for (const Row row : kRows) {
            invalidateField(rowField(c, row));
        }
    }
}

void NumberPanel::showActiveColumn(int old, int column) {
    // What lies under a still pointer may have changed its meaning.
    wakeHover();
    if (m_layout.wholePanel) {
        invalidateAll();
        invalidateColumnFields(kAllColumns);
    } else {
        for (const int c : {old, column}) {
            if (const auto extent = panelgeo::columnExtentOf(kind(), c)) {
                invalidate(Rect{extent->left, 0, extent->right, height()});
                invalidateColumnFields(c);
            }
        }
    }
    invalidateBitsBar();
}

// --- mouse ---------------------------------------------------------------------------------

void NumberPanel::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click is a click of its own, as on the bits bar: "~"
    // pressed twice gives the column back, a sign toggle switches twice. The hover state is
    // brought up to date first: the first click on a toggle cleared it, and the hover
    // timer need not have ticked between the two presses.
    if (event->button() == Qt::LeftButton) {
        const QPoint p = event->position().toPoint();
        hoverTick(Point{p.x(), p.y()});
        leftButtonDown(Point{p.x(), p.y()});
    }
    event->accept();
}

void NumberPanel::leftButtonDown(Point p) {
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
    const int column = panelgeo::hitColumn(kind(), p.x);
    const std::optional<Row> row = panelgeo::hitRow(p.y);
    // A press the bits bar passes on for the active column leaves the focus alone.
    const bool onActiveBitsBar =
        !row && p.y >= panelgeo::kBitsBarPressTop && column == activeColumn();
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
    if (column != activeColumn()) {
        setActiveColumn(column);
        clearOtherActiveColumns();
        invalidateAll();
    }
}

void NumberPanel::mouseMoveEvent(QMouseEvent* event) {
    // Moves a child passes on arrive here too, at points over that child, which hit
    // nothing: the toggles and bit buttons lie on the panel's own surface.
    const QPoint p = event->position().toPoint();
    m_pointer = Point{p.x(), p.y()};
    wakeHover();
    QWidget::mouseMoveEvent(event);
}

void NumberPanel::enterEvent(QEnterEvent* event) {
    const QPoint p = event->position().toPoint();
    m_pointer = Point{p.x(), p.y()};
    wakeHover();
    QWidget::enterEvent(event);
}

void NumberPanel::leaveEvent(QEvent* event) {
    m_pointer = kNowhere;
    wakeHover();
    QWidget::leaveEvent(event);
}

bool NumberPanel::eventFilter(QObject* watched, QEvent* event) {
    // The panel hears of no leave when the pointer goes on to one of its children; the
    // child's enter says the pointer is no longer on the panel's surface.
    if (event->type() == QEvent::Enter) {
        m_pointer = kNowhere;
        wakeHover();
    }
    return QWidget::eventFilter(watched, event);
}

// --- hover ---------------------------------------------------------------------------------

void NumberPanel::wakeHover() {
    m_hoverInput = true;
    if (m_hoverTimer.isActive()) {
        // A running timer is not restarted: a pointer that keeps moving still gets its tick
        // every 10 ms.
        return;
    }
    m_hoverTimer.start(kHoverTickMs, this);
}

void NumberPanel::restartHoverTimer() {
    // Timers started in the same instant expire in the same wake-up of the event loop and
    // stay in step, 10 ms apart: the panels tick together instead of each waking the
    // process on its own.
    if (m_hoverTimer.isActive()) {
        m_hoverTimer.start(kHoverTickMs, this);
    }
}

void NumberPanel::timerEvent(QTimerEvent* event) {
    if (event->timerId() != m_hoverTimer.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    const bool input = std::exchange(m_hoverInput, false);
    const int toggle = m_toggleHover;
    const BitButton button = m_bitButtonHover;
    hoverTick();
    // A tick after a quiet spell that changed nothing leaves the state settled: the next
    // pointer event starts the timer again.
    if (!input && toggle == m_toggleHover && button == m_bitButtonHover) {
        m_hoverTimer.stop();
    }
}

void NumberPanel::hoverTick() {
    // The position comes from the panel's own mouse events, so a tick costs no round trip
    // to the window system; enter and leave events keep underMouse() current.
    hoverTick(underMouse() ? m_pointer : kNowhere);
}

void NumberPanel::hoverTick(Point p) {
    const int active = activeColumn();
    const Rect activeToggle = active > 0 ? panelgeo::toggleRect(kind(), active) : Rect{};
    if (activeToggle.contains(p)) {
        if (m_toggleHover == active) {
            return;
        }
        if (m_toggleHover > 0) {
            invalidate(panelgeo::toggleRect(kind(), m_toggleHover));
        }
        m_toggleHover = active;
        invalidate(activeToggle);
    } else if (m_toggleHover > 0) {
        invalidate(panelgeo::toggleRect(kind(), m_toggleHover));
        m_toggleHover = 0;
    } else if (active > 0) {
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
