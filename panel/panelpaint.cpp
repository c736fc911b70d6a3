// Invalidation, the active column, field colours and painting of the value panel.
#include "panel/valuepanel.h"

#include "platform/qt_bridge.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace zarnel {

namespace {

constexpr Colorref kWhitePen = 0xFFFFFF;

// HEX:, OCT:, BIN: by row, bright and dim.
constexpr std::array<SkinSlot, 3> kLabelsBright = {
    SkinSlot::LabelHexBright, SkinSlot::LabelOctBright, SkinSlot::LabelBinBright};
constexpr std::array<SkinSlot, 3> kLabelsDim = {SkinSlot::LabelHexDim, SkinSlot::LabelOctDim,
                                                SkinSlot::LabelBinDim};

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

void ValuePanel::invalidate(const Rect& r) {
    ++m_invalidations;
    m_dirty = true;
    update(toQRect(r));
}

void ValuePanel::invalidateAll() {
    invalidate(Rect{0, 0, width(), height()});
}

void ValuePanel::invalidateChild(QWidget* child) {
    if (!child) {
        return;
    }
    ++m_invalidations;
    child->update();
}

void ValuePanel::invalidateBitsBar() {
    if (!m_bitsBar) {
        return;
    }
    ++m_invalidations;
    m_bitsBar->invalidate();
}

void ValuePanel::invalidateField(NumberField* field) {
    if (!field) {
        return;
    }
    field->updateColors();
    invalidateChild(field);
}

void ValuePanel::invalidateColumnFields(int column) {
    if (m_kind == PanelKind::Color) {
        for (DecimalField* field : m_decFields) {
            invalidateField(field);
        }
        invalidateField(m_webField);
        invalidateField(m_winField);
        return;
    }
    for (int c = 1; c <= m_columnCount; ++c) {
        if (column != kAllColumns && column != c) {
            continue;
        }
        invalidateField(decField(c));
        for (const Row row : kRows) {
            invalidateField(rowField(c, row));
        }
    }
}

void ValuePanel::showNow(const Rect& r) {
    // Whatever was drawn straight onto the panel covers its rectangle.
    makeOpaque(m_surface, r);
    if (m_gatheringShow) {
        m_pendingShow += toQRect(r);
        return;
    }
    update(toQRect(r));
}

void ValuePanel::showChildNow(QWidget* child, const Rect& r) {
    if (!child) {
        return;
    }
    // The panel's own repaint leaves out the area of an opaque child such as a slider, so
    // the child is marked as well: the one repaint at the end of redrawColorPictures paints
    // every marked widget of the window together.
    child->update(toQRect(r));
    if (m_gatheringShow && child->parentWidget() == this) {
        m_pendingShow += toQRect(r).translated(child->pos());
    }
}

// --- active column -----------------------------------------------------------------------

void ValuePanel::setActiveColumn(int column) {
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
    case PanelKind::Bits32:
        invalidateAll();
        invalidateColumnFields(kAllColumns);
        invalidateBitsBar();
        break;
    case PanelKind::Color:
        invalidateColumnFields(kAllColumns);
        // The colour panel looks the same whichever channel is active.
        if (!(old > 0 && column > 0)) {
            invalidateAll();
            invalidateSliders();
        }
        break;
    case PanelKind::Bits16:
    case PanelKind::Bits8:
        for (const int c : {old, column}) {
            if (c > 0) {
                if (const auto extent = getColumnExtent(c)) {
                    invalidate(Rect{extent->left, 0, extent->right, height()});
                }
                invalidateColumnFields(c);
            }
        }
        invalidateBitsBar();
        break;
    default:
        break;
    }
    emit activeColumnChanged(column);
}

void ValuePanel::clearOtherActiveColumns() {
    m_group->clearOthers(*this);
}

std::optional<panelgeo::ColumnExtent> ValuePanel::getColumnExtent(int column) const {
    return panelgeo::columnExtentOf(m_kind, column);
}

Rect ValuePanel::getBitButtonRect(BitButton button) const {
    return panelgeo::bitButtonRect(
        m_kind, m_activeColumn, button, m_skin->metric(SkinMetric::LeftWidth),
        m_skin->metric(SkinMetric::ButtonHeight), m_skin->metric(SkinMetric::RightWidth),
        m_skin->metric(SkinMetric::RightHeight));
}

// --- field colours -----------------------------------------------------------------------

std::optional<EditColors> ValuePanel::fieldColors(const NumberField& field) const {
    return editFieldColors(m_kind, field.role(), m_activeColumn, field.isEdited(),
                           field.textColor(), field.editedColor());
}

// --- painting ----------------------------------------------------------------------------

void ValuePanel::paintEvent(QPaintEvent* event) {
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
        painter.drawImage(part, surfaceImage(m_surface, SurfaceAlpha::Opaque), part);
    }
    if (const QRect part = r & header; !part.isEmpty()) {
        // Pixels the painter leaves alone stay all zero (transparent), every other pixel is
        // opaque.
        painter.drawImage(part, surfaceImage(m_surface, SurfaceAlpha::Premultiplied), part);
    }
}

void ValuePanel::ensurePainted() {
    if (!m_dirty || m_surface.isNull()) {
        return;
    }
    m_dirty = false;
    runPainter();
}

void ValuePanel::runPainter() {
    // Where no picture or fill lands the main window's background shows through.
    for (int y = 0; y < m_surface.height(); ++y) {
        std::fill_n(m_surface.row(y), m_surface.width(), Pixel(0));
    }
    switch (m_kind) {
    case PanelKind::Bits32:
        paint32BitPanel(m_surface);
        break;
    case PanelKind::Bits16:
        paint16BitPanel(m_surface);
        break;
    case PanelKind::Bits8:
        paint8BitPanel(m_surface);
        break;
    case PanelKind::Color:
        paintColorPanel(m_surface);
        break;
    default:
        break;
    }
}

namespace {

void headerBlit(Surface& dc, const PanelSkin& skin, SkinSlot slot) {
    if (const Surface* header = skin.slot(slot)) {
        dc.copyKeyed(0, 0, header->width(), header->height(), *header, 0, 0, skin.keyColor());
    }
}

void headerPartBlit(Surface& dc, const PanelSkin& skin, SkinSlot slot, int x, int width) {
    if (const Surface* header = skin.slot(slot)) {
        dc.copyKeyed(x, 0, width, header->height(), *header, x, 0, skin.keyColor());
    }
}

// Hex, octal and binary rows with their separating lines, all in one background.
void paintRows(Surface& dc, Colorref background) {
    for (int i = 0; i < 3; ++i) {
        const int y = panelgeo::kRowTops[i];
        dc.fill(panelgeo::kBodyLeft, y, panelgeo::kBodyWidth, panelgeo::kRowHeight, background);
        if (i < 2) {
            const int line = y + panelgeo::kRowHeight;
            dc.line(panelgeo::kBodyLeft, line, panelgeo::kBodyLeft + panelgeo::kBodyWidth, line,
                    kWhitePen);
        }
    }
}

void paintLabels(Surface& dc, const PanelSkin& skin, int x, bool bright) {
    for (int i = 0; i < 3; ++i) {
        blit(dc, x, panelgeo::kRowTops[i],
             skin.slot(bright ? kLabelsBright[std::size_t(i)] : kLabelsDim[std::size_t(i)]));
    }
}

// The long Signed/Unsigned toggle of the 32- and 16-bit panels.
SkinSlot longToggleSlot(bool isSigned, bool active, bool hover) {
    if (isSigned) {
        return active ? (hover ? SkinSlot::SignedHover : SkinSlot::SignedBright)
                      : SkinSlot::SignedDim;
    }
    return active ? (hover ? SkinSlot::UnsignedHover : SkinSlot::UnsignedBright)
                  : SkinSlot::UnsignedDim;
}

// The short S/U toggle of the byte panel.
SkinSlot shortToggleSlot(bool isSigned, bool active, bool hover) {
    if (isSigned) {
        return active ? (hover ? SkinSlot::ShortSignedHover : SkinSlot::ShortSignedBright)
                      : SkinSlot::ShortSignedDim;
    }
    return active ? (hover ? SkinSlot::ShortUnsignedHover : SkinSlot::ShortUnsignedBright)
                  : SkinSlot::ShortUnsignedDim;
}

// The decimal row across the whole panel.
void fillDecRow(Surface& dc, Colorref colour) {
    dc.fill(panelgeo::kBodyLeft, panelgeo::kDecRowTop, panelgeo::kBodyWidth,
            panelgeo::kDecRowHeight, colour);
}

} // namespace

void ValuePanel::paint32BitPanel(Surface& s) {
    const PanelSkin& skin = *m_skin;
    const bool active = m_activeColumn != 0;
    headerBlit(s, skin, active ? SkinSlot::Header32Bright : SkinSlot::Header32Dim);
    const Point toggle = panelgeo::togglePos(PanelKind::Bits32, 1);
    blit(s, toggle.x, toggle.y,
         skin.slot(longToggleSlot(isColumnSigned(1), active, m_toggleHover > 0)));
    fillDecRow(s, active ? kActiveDecBackground : kInactiveDecBackground);
    drawBitButtons(s);
    paintRows(s, active ? kActiveRowBackground : kInactiveRowBackground);
    paintLabels(s, skin, panelgeo::labelX(PanelKind::Bits32, 1), active);
}

void ValuePanel::paint16BitPanel(Surface& s) {
    paintColumns(s, SkinSlot::Header16Dim, SkinSlot::Header16Bright, &longToggleSlot);
}

void ValuePanel::paint8BitPanel(Surface& s) {
    paintColumns(s, SkinSlot::Header8Dim, SkinSlot::Header8Bright, &shortToggleSlot);
}

void ValuePanel::paintColumns(Surface& s, SkinSlot dimHeader, SkinSlot brightHeader,
                              SkinSlot (*toggleSlot)(bool, bool, bool)) {
    const PanelSkin& skin = *m_skin;
    const int a = m_activeColumn;
    headerBlit(s, skin, dimHeader);
    for (int c = 1; c <= m_columnCount; ++c) {
        const Point p = panelgeo::togglePos(m_kind, c);
        blit(s, p.x, p.y, skin.slot(toggleSlot(isColumnSigned(c), false, false)));
    }
    fillDecRow(s, kInactiveDecBackground);
    if (a > 0) {
        const auto part = panelgeo::headerBrightSpan(m_kind, a);
        headerPartBlit(s, skin, brightHeader, part.x, part.width);
        const Point p = panelgeo::togglePos(m_kind, a);
        blit(s, p.x, p.y, skin.slot(toggleSlot(isColumnSigned(a), true, m_toggleHover > 0)));
        const auto dec = panelgeo::decRowActiveSpan(m_kind, a);
        s.fill(dec.x, panelgeo::kDecRowTop, dec.width, panelgeo::kDecRowHeight,
               kActiveDecBackground);
    }
    drawBitButtons(s);
    paintRows(s, kInactiveRowBackground);
    for (int c = 1; c <= m_columnCount; ++c) {
        paintLabels(s, skin, panelgeo::labelX(m_kind, c), false);
    }
    if (a > 0) {
        const auto row = panelgeo::rowActiveSpan(m_kind, a);
        for (const int y : panelgeo::kRowTops) {
            s.fill(row.x, y, row.width, panelgeo::kRowHeight, kActiveRowBackground);
        }
        paintLabels(s, skin, panelgeo::labelX(m_kind, a), true);
    }
}

void ValuePanel::paintColorPanel(Surface& s) {
    const PanelSkin& skin = *m_skin;
    const bool active = m_activeColumn != 0;
    headerBlit(s, skin, active ? SkinSlot::HeaderColorBright : SkinSlot::HeaderColorDim);
    for (int c = 1; c <= m_columnCount; ++c) {
        const auto dec = panelgeo::colorDecSpan(c);
        s.fill(dec.x, panelgeo::kDecRowTop, dec.width, panelgeo::kDecRowHeight,
               active ? kActiveDecBackground : kInactiveDecBackground);
    }
    // The lower area is composed off screen and lands in one copy.
    if (m_offscreen.width() != s.width() || m_offscreen.height() != s.height()) {
        m_offscreen = Surface(s.width(), s.height());
    }
    const Rect lower = panelgeo::kColorLowerArea;
    m_offscreen.fill(lower, active ? kActiveRowBackground : kInactiveRowBackground);
    // From the first paint on the pictures may be drawn on their own.
    m_rectanglesReady = true;
    drawTriCircle(&m_offscreen);
    drawColorBoxes(&m_offscreen);
    blit(m_offscreen, panelgeo::kWebWinLabelPos.x, panelgeo::kWebWinLabelPos.y,
         skin.slot(active ? SkinSlot::WebWinBright : SkinSlot::WebWinDim));
    s.copyFrom(lower.left, lower.top, lower.width(), lower.height(), m_offscreen, lower.left,
               lower.top);
    makeOpaque(s, lower);
    drawChannelSwatches(&s);
    for (const Rect& r : m_swatchRects) {
        makeOpaque(s, r);
    }
}

void ValuePanel::drawBitButtons(Surface& dc) {
    if (m_activeColumn == 0 || !isNumberKind(m_kind)) {
        return;
    }
    const Surface* picture = m_skin->slot(SkinSlot::BitButtons);
    const auto extent = getColumnExtent(m_activeColumn);
    if (!picture || !extent) {
        return;
    }
    const int leftHeight = m_skin->metric(SkinMetric::LeftHeight);
    const int leftWidth = m_skin->metric(SkinMetric::LeftWidth);
    const int rightWidth = m_skin->metric(SkinMetric::RightWidth);
    const int rightHeight = m_skin->metric(SkinMetric::RightHeight);
    const int right = panelgeo::tildeRightEdge(m_kind, m_activeColumn);
    dc.copyFrom(extent->left, panelgeo::kDecRowTop, leftWidth, leftHeight, *picture, 0, 0);
    dc.copyFrom(right - rightWidth, panelgeo::kDecRowTop, rightWidth, rightHeight, *picture,
                leftWidth, 0);
}

} // namespace zarnel
