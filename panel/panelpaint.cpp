// Painting, field colours, the active column and hover tracking of the value panel.
#include "panel/zrshowctrl.h"

#include "controls/bitsctrl.h"
#include "fields/edits.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTimerEvent>

#include <algorithm>
#include <utility>

namespace zarnel {

namespace {

constexpr Colorref kWhitePen = 0xFFFFFF;

// Skin slots.
constexpr int kSlotHeader32Bright = 0;
constexpr int kSlotHeader32Dim = 1;
constexpr int kSlotHeader16Bright = 2;
constexpr int kSlotHeader16Dim = 3;
constexpr int kSlotHeader8Bright = 4;
constexpr int kSlotHeader8Dim = 5;
constexpr int kSlotHeaderColorBright = 6;
constexpr int kSlotHeaderColorDim = 7;
constexpr int kSlotShortSignedBright = 8;
constexpr int kSlotShortSignedDim = 9;
constexpr int kSlotShortSignedHover = 10;
constexpr int kSlotShortUnsignedBright = 11;
constexpr int kSlotShortUnsignedDim = 12;
constexpr int kSlotShortUnsignedHover = 13;
constexpr int kSlotSignedBright = 14;
constexpr int kSlotSignedDim = 15;
constexpr int kSlotSignedHover = 16;
constexpr int kSlotUnsignedBright = 17;
constexpr int kSlotUnsignedDim = 18;
constexpr int kSlotUnsignedHover = 19;
// HEX:, OCT:, BIN: on black; the dim one follows each.
constexpr int kSlotLabelsBright[3] = {20, 22, 24};
constexpr int kSlotLabelsDim[3] = {21, 23, 25};
constexpr int kSlotWebWinBright = 26;
constexpr int kSlotWebWinDim = 27;
constexpr int kSlotBitButtons = 41;

// A slot's picture at (x, y), whole.
void blit(Surface& dc, int x, int y, const Surface* picture) {
    if (picture) {
        dc.copyFrom(x, y, picture->width(), picture->height(), *picture, 0, 0);
    }
}

// Marks a rectangle as covered, so the window shows it rather than what lies beneath.
void makeOpaque(Surface& s, const Rect& r) {
    const int left = std::max(r.left, 0);
    const int top = std::max(r.top, 0);
    const int right = std::min(r.right, s.width());
    const int bottom = std::min(r.bottom, s.height());
    for (int y = top; y < bottom; ++y) {
        Pixel* row = s.row(y);
        for (int x = left; x < right; ++x) {
            row[x] |= 0xFF000000u;
        }
    }
}

QRect toQRect(const Rect& r) {
    return QRect(r.left, r.top, r.width(), r.height());
}

} // namespace

// --- invalidation ------------------------------------------------------------------------

void CZRShowCtrl::invalidate(const Rect& r) {
    ++m_invalidations;
    m_dirty = true;
    update(toQRect(r));
}

void CZRShowCtrl::invalidateAll() {
    invalidate(Rect{0, 0, width(), height()});
}

void CZRShowCtrl::invalidateChild(QWidget* child) {
    if (!child) {
        return;
    }
    ++m_invalidations;
    child->update();
}

void CZRShowCtrl::invalidateField(CEdits* field) {
    if (!field) {
        return;
    }
    field->updateColors();
    invalidateChild(field);
}

void CZRShowCtrl::InvalidateColumnFields(int column) {
    if (m_kind == 4) {
        for (CDecEdit* field : m_decFields) {
            invalidateField(field);
        }
        invalidateField(m_webField);
        invalidateField(m_winField);
        return;
    }
    for (int c = 1; c <= m_columnCount; ++c) {
        if (column != -1 && column != c) {
            continue;
        }
        invalidateField(decField(c));
        for (int r = 1; r <= 3; ++r) {
            invalidateField(rowField(c, r));
        }
    }
}

void CZRShowCtrl::showNow(const Rect& r) {
    // Whatever was drawn straight onto the panel covers its rectangle.
    makeOpaque(m_surface, r);
    if (m_showDeferred > 0) {
        m_pendingShow += toQRect(r);
        return;
    }
    repaint(toQRect(r));
}

void CZRShowCtrl::showChildNow(QWidget* child, const Rect& r) {
    if (!child) {
        return;
    }
    if (m_showDeferred > 0 && child->parentWidget() == this) {
        // The panel's own repaint leaves out the area of an opaque child such as a slider,
        // so the child is marked as well: the one repaint at the end of the refresh paints
        // every marked widget of the window together.
        child->update(toQRect(r));
        m_pendingShow += toQRect(r).translated(child->pos());
        return;
    }
    child->repaint(toQRect(r));
}

// --- active column -----------------------------------------------------------------------

void CZRShowCtrl::SetActiveColumn(int column) {
    if (column == m_activeColumn) {
        return;
    }
    // The state changes first: field colours are worked out at once here, where the
    // window system would ask for them at the next paint.
    const int old = m_activeColumn;
    m_activeColumn = column;
    // What lies under a still pointer may have changed its meaning.
    wakeHover();
    switch (m_kind) {
    case 1:
        invalidateAll();
        InvalidateColumnFields(-1);
        invalidateChild(m_bitsBar.get());
        break;
    case 4:
        InvalidateColumnFields(0);
        // The colour panel looks the same whichever channel is active.
        if (!(old > 0 && column > 0)) {
            invalidateAll();
            InvalidateSliders();
        }
        break;
    case 2:
    case 3:
        for (const int c : {old, column}) {
            if (c > 0) {
                if (const auto extent = GetColumnExtent(c)) {
                    invalidate(Rect{extent->left, 0, extent->right, height()});
                }
                InvalidateColumnFields(c);
            }
        }
        invalidateChild(m_bitsBar.get());
        break;
    default:
        break;
    }
    emit activeColumnChanged(column);
}

void CZRShowCtrl::ClearLinkedActiveColumns() {
    const std::vector<CZRShowCtrl*> linked = m_linked;
    for (CZRShowCtrl* p : linked) {
        p->SetActiveColumn(0);
    }
}

std::optional<CZRShowCtrl::ColumnExtent> CZRShowCtrl::GetColumnExtent(int column) const {
    return panelgeo::ColumnExtentOf(m_kind, column);
}

Rect CZRShowCtrl::GetBitButtonRect(int button) const {
    return panelgeo::BitButtonRect(m_kind, m_activeColumn, button, m_skin->metric(3),
                                   m_skin->metric(4), m_skin->metric(5), m_skin->metric(6));
}

// --- field colours -----------------------------------------------------------------------

std::optional<CZRShowCtrl::EditColors> CZRShowCtrl::EditFieldColors(int kind, int n,
                                                                    int activeColumn, bool edited,
                                                                    Colorref fieldText,
                                                                    Colorref fieldEdited) {
    const int a = activeColumn;
    bool isDecimal = false;
    bool active = false;
    switch (kind) {
    case 1:
        if (n == 1) {
            isDecimal = true;
            active = n == a;
        } else if (n >= 2 && n <= 4) {
            active = a > 0;
        } else {
            return std::nullopt;
        }
        break;
    case 2:
        if (n >= 1 && n <= 2) {
            isDecimal = true;
            active = n == a;
        } else if (n >= 3 && n <= 8) {
            active = 3 * a <= n && n <= 3 * a + 2;
        } else {
            return std::nullopt;
        }
        break;
    case 3:
        if (n >= 1 && n <= 4) {
            isDecimal = true;
            active = n == a;
        } else if (n >= 5 && n <= 16) {
            active = 3 * a + 2 <= n && n <= 3 * a + 4;
        } else {
            return std::nullopt;
        }
        break;
    case 4:
        if (n >= 1 && n <= 4) {
            isDecimal = true;
        } else if (n < 5 || n > 6) {
            return std::nullopt;
        }
        active = a != 0;
        break;
    default:
        return std::nullopt;
    }
    if (isDecimal) {
        const Colorref text = active ? (edited ? kEditedText : kActiveDecText) : kInactiveDecText;
        return EditColors{text, active ? kActiveDecBackground : kInactiveDecBackground};
    }
    return EditColors{edited ? fieldEdited : fieldText,
                      active ? kActiveRowBackground : kInactiveRowBackground};
}

std::optional<CZRShowCtrl::EditColors> CZRShowCtrl::fieldColors(const CEdits& field) const {
    return EditFieldColors(m_kind, field.controlId() - m_idBase, m_activeColumn, field.IsEdited(),
                           field.textColor(), field.editedColor());
}

// --- painting ----------------------------------------------------------------------------

QImage CZRShowCtrl::surfaceImage(bool opaque) const {
    // Pixels the painter leaves alone stay all zero (transparent), every other pixel is
    // opaque, so the buffer is valid premultiplied ARGB as it stands.
    return QImage(reinterpret_cast<const uchar*>(m_surface.row(0)), m_surface.width(),
                  m_surface.height(), qsizetype(m_surface.width()) * 4,
                  opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
}

void CZRShowCtrl::paintEvent(QPaintEvent* event) {
    if (m_surface.isNull()) {
        return;
    }
    ensurePainted();
    QPainter painter(this);
    const QRect r = event->rect();
    // Below the header every pixel between the one-pixel edges is painted (or lies under
    // a child window), and the edges never are: that part is a plain copy. Only the header
    // band, whose key-coloured parts show the window behind, needs blending.
    const QRect header(0, 0, m_surface.width(), panelgeo::kHeaderHeight);
    const QRect body(1, panelgeo::kHeaderHeight, m_surface.width() - 2,
                     m_surface.height() - panelgeo::kHeaderHeight);
    if (const QRect part = r & body; !part.isEmpty()) {
        painter.drawImage(part, surfaceImage(true), part);
    }
    if (const QRect part = r & header; !part.isEmpty()) {
        painter.drawImage(part, surfaceImage(false), part);
    }
}

void CZRShowCtrl::ensurePainted() {
    if (!m_dirty || m_surface.isNull()) {
        return;
    }
    m_dirty = false;
    runPainter();
}

void CZRShowCtrl::runPainter() {
    // Where no picture or fill lands the main window's background shows through.
    for (int y = 0; y < m_surface.height(); ++y) {
        std::fill_n(m_surface.row(y), m_surface.width(), Pixel(0));
    }
    switch (m_kind) {
    case 1:
        paintKind1(m_surface);
        break;
    case 2:
        paintKind2(m_surface);
        break;
    case 3:
        paintKind3(m_surface);
        break;
    case 4:
        paintKind4(m_surface);
        break;
    default:
        break;
    }
}

namespace {

void headerBlit(Surface& dc, const PanelSkin& skin, int slot) {
    if (const Surface* header = skin.slot(slot)) {
        dc.copyKeyed(0, 0, header->width(), header->height(), *header, 0, 0, skin.keyColor());
    }
}

void headerPartBlit(Surface& dc, const PanelSkin& skin, int slot, int x, int width) {
    if (const Surface* header = skin.slot(slot)) {
        dc.copyKeyed(x, 0, width, header->height(), *header, x, 0, skin.keyColor());
    }
}

// Hex, octal and binary rows with their separating lines, all in one background.
void paintRows(Surface& dc, Colorref background) {
    for (int i = 0; i < 3; ++i) {
        const int y = panelgeo::kRowTops[i];
        dc.fill(1, y, 481, panelgeo::kRowHeight, background);
        if (i < 2) {
            dc.line(1, y + panelgeo::kRowHeight, 482, y + panelgeo::kRowHeight, kWhitePen);
        }
    }
}

void paintLabels(Surface& dc, const PanelSkin& skin, int x, bool bright) {
    for (int i = 0; i < 3; ++i) {
        blit(dc, x, panelgeo::kRowTops[i],
             skin.slot(bright ? kSlotLabelsBright[i] : kSlotLabelsDim[i]));
    }
}

// The long Signed/Unsigned toggle of kinds 1 and 2.
int longToggleSlot(bool isSigned, bool active, bool hover) {
    if (isSigned) {
        return active ? (hover ? kSlotSignedHover : kSlotSignedBright) : kSlotSignedDim;
    }
    return active ? (hover ? kSlotUnsignedHover : kSlotUnsignedBright) : kSlotUnsignedDim;
}

int shortToggleSlot(bool isSigned, bool active, bool hover) {
    if (isSigned) {
        return active ? (hover ? kSlotShortSignedHover : kSlotShortSignedBright)
                      : kSlotShortSignedDim;
    }
    return active ? (hover ? kSlotShortUnsignedHover : kSlotShortUnsignedBright)
                  : kSlotShortUnsignedDim;
}

} // namespace

void CZRShowCtrl::paintKind1(Surface& s) {
    const PanelSkin& skin = *m_skin;
    const bool active = m_activeColumn != 0;
    headerBlit(s, skin, active ? kSlotHeader32Bright : kSlotHeader32Dim);
    const Point toggle = panelgeo::TogglePos(1, 1);
    blit(s, toggle.x, toggle.y,
         skin.slot(longToggleSlot(isColumnSigned(1), active, m_toggleHover > 0)));
    s.fill(1, panelgeo::kDecRowTop, 481, panelgeo::kDecRowHeight,
           active ? kActiveDecBackground : kInactiveDecBackground);
    DrawBitButtons(s);
    paintRows(s, active ? kActiveRowBackground : kInactiveRowBackground);
    paintLabels(s, skin, 1, active);
}

void CZRShowCtrl::paintKind2(Surface& s) {
    const PanelSkin& skin = *m_skin;
    const int a = m_activeColumn;
    headerBlit(s, skin, kSlotHeader16Dim);
    for (int c = 1; c <= 2; ++c) {
        const Point p = panelgeo::TogglePos(2, c);
        blit(s, p.x, p.y, skin.slot(longToggleSlot(isColumnSigned(c), false, false)));
    }
    s.fill(1, panelgeo::kDecRowTop, 481, panelgeo::kDecRowHeight, kInactiveDecBackground);
    if (a > 0) {
        const auto part = panelgeo::HeaderBrightSpan(2, a);
        headerPartBlit(s, skin, kSlotHeader16Bright, part.x, part.width);
        const Point p = panelgeo::TogglePos(2, a);
        blit(s, p.x, p.y, skin.slot(longToggleSlot(isColumnSigned(a), true, m_toggleHover > 0)));
        const auto dec = panelgeo::DecRowActiveSpan(2, a);
        s.fill(dec.x, panelgeo::kDecRowTop, dec.width, panelgeo::kDecRowHeight,
               kActiveDecBackground);
    }
    DrawBitButtons(s);
    paintRows(s, kInactiveRowBackground);
    for (int c = 1; c <= 2; ++c) {
        paintLabels(s, skin, panelgeo::LabelX(2, c), false);
    }
    if (a > 0) {
        const auto row = panelgeo::RowActiveSpan(2, a);
        for (const int y : panelgeo::kRowTops) {
            s.fill(row.x, y, row.width, panelgeo::kRowHeight, kActiveRowBackground);
        }
        paintLabels(s, skin, panelgeo::LabelX(2, a), true);
    }
}

void CZRShowCtrl::paintKind3(Surface& s) {
    const PanelSkin& skin = *m_skin;
    const int a = m_activeColumn;
    headerBlit(s, skin, kSlotHeader8Dim);
    for (int c = 1; c <= 4; ++c) {
        const Point p = panelgeo::TogglePos(3, c);
        blit(s, p.x, p.y, skin.slot(shortToggleSlot(isColumnSigned(c), false, false)));
    }
    s.fill(1, panelgeo::kDecRowTop, 481, panelgeo::kDecRowHeight, kInactiveDecBackground);
    if (a > 0) {
        const auto part = panelgeo::HeaderBrightSpan(3, a);
        headerPartBlit(s, skin, kSlotHeader8Bright, part.x, part.width);
        const Point p = panelgeo::TogglePos(3, a);
        blit(s, p.x, p.y, skin.slot(shortToggleSlot(isColumnSigned(a), true, m_toggleHover > 0)));
        const auto dec = panelgeo::DecRowActiveSpan(3, a);
        s.fill(dec.x, panelgeo::kDecRowTop, dec.width, panelgeo::kDecRowHeight,
               kActiveDecBackground);
    }
    DrawBitButtons(s);
    paintRows(s, kInactiveRowBackground);
    for (int c = 1; c <= 4; ++c) {
        paintLabels(s, skin, panelgeo::LabelX(3, c), false);
    }
    if (a > 0) {
        const auto row = panelgeo::RowActiveSpan(3, a);
        for (const int y : panelgeo::kRowTops) {
            s.fill(row.x, y, row.width, panelgeo::kRowHeight, kActiveRowBackground);
        }
        paintLabels(s, skin, panelgeo::LabelX(3, a), true);
    }
}

void CZRShowCtrl::paintKind4(Surface& s) {
    const PanelSkin& skin = *m_skin;
    const bool active = m_activeColumn != 0;
    headerBlit(s, skin, active ? kSlotHeaderColorBright : kSlotHeaderColorDim);
    for (int c = 1; c <= 4; ++c) {
        const int x = 1 + 120 * (c - 1);
        const int w = c == 4 ? 101 : 100;
        s.fill(x, panelgeo::kDecRowTop, w, panelgeo::kDecRowHeight,
               active ? kActiveDecBackground : kInactiveDecBackground);
        if (!m_rectanglesReady) {
            m_swatchRects[std::size_t(c - 1)] = Rect{x + w, 26, x + w + 20, 52};
        }
    }
    // The lower area is composed off screen and lands in one copy.
    if (m_offscreen.width() != s.width() || m_offscreen.height() != s.height()) {
        m_offscreen = Surface(s.width(), s.height());
    }
    const Rect lower = panelgeo::kColorLowerArea;
    m_offscreen.fill(lower, active ? kActiveRowBackground : kInactiveRowBackground);
    m_circleRect = panelgeo::kCircleRect;
    m_rectanglesReady = true;
    DrawTriCircle(&m_offscreen);
    DrawColorBoxes(&m_offscreen);
    blit(m_offscreen, panelgeo::kWebWinLabelPos.x, panelgeo::kWebWinLabelPos.y,
         skin.slot(active ? kSlotWebWinBright : kSlotWebWinDim));
    s.copyFrom(lower.left, lower.top, lower.width(), lower.height(), m_offscreen, lower.left,
               lower.top);
    makeOpaque(s, lower);
    DrawChannelSwatches(&s);
    for (const Rect& r : m_swatchRects) {
        makeOpaque(s, r);
    }
}

void CZRShowCtrl::DrawBitButtons(Surface& dc) {
    if (m_activeColumn == 0 || m_kind == 4) {
        return;
    }
    const Surface* picture = m_skin->slot(kSlotBitButtons);
    const auto extent = GetColumnExtent(m_activeColumn);
    if (!picture || !extent) {
        return;
    }
    const int m2 = m_skin->metric(2);
    const int m3 = m_skin->metric(3);
    const int m5 = m_skin->metric(5);
    const int m6 = m_skin->metric(6);
    const int right = panelgeo::TildeRightEdge(m_kind, m_activeColumn);
    dc.copyFrom(extent->left, panelgeo::kDecRowTop, m3, m2, *picture, 0, 0);
    dc.copyFrom(right - m5, panelgeo::kDecRowTop, m5, m6, *picture, m3, 0);
}

// --- hover ---------------------------------------------------------------------------------

void CZRShowCtrl::timerEvent(QTimerEvent* event) {
    if (event->timerId() == m_hoverTimer.timerId()) {
        const bool input = std::exchange(m_hoverInput, false);
        const int toggle = m_toggleHover;
        const int button = m_bitButtonHover;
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

void CZRShowCtrl::hoverTick() {
    // The position comes from the panel's own mouse events, so a tick costs no round trip
    // to the window system; enter and leave events keep underMouse() current.
    hoverTick(underMouse() ? m_pointer : Point{-1, -1});
}

void CZRShowCtrl::hoverTick(Point p) {
    if (m_kind < 1 || m_kind > 3) {
        return;
    }
    const Rect activeToggle =
        m_activeColumn > 0 ? panelgeo::ToggleRect(m_kind, m_activeColumn) : Rect{};
    if (activeToggle.contains(p)) {
        if (m_toggleHover == m_activeColumn) {
            return;
        }
        if (m_toggleHover > 0) {
            invalidate(panelgeo::ToggleRect(m_kind, m_toggleHover));
        }
        m_toggleHover = m_activeColumn;
        invalidate(activeToggle);
    } else if (m_toggleHover > 0) {
        invalidate(panelgeo::ToggleRect(m_kind, m_toggleHover));
        m_toggleHover = 0;
    } else if (m_activeColumn > 0) {
        int hit = 0;
        for (int button = 1; button <= 3 && hit == 0; ++button) {
            if (GetBitButtonRect(button).contains(p)) {
                hit = button;
            }
        }
        m_bitButtonHover = hit;
    } else {
        m_bitButtonHover = 0;
    }
}

} // namespace zarnel
