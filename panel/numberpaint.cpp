// What a number panel looks like: its render from the skin's pictures and the kind's
// layout (panelgeo::numberLayout).
#include "panel/numberpanel.h"

#include "panel/panelart.h"

namespace zarnel {

namespace {

// HEX:, OCT:, BIN: by row, bright and dim.
constexpr std::array<SkinSlot, 3> kLabelsBright = {
    SkinSlot::LabelHexBright, SkinSlot::LabelOctBright, SkinSlot::LabelBinBright};
// Must keep the row order of kLabelsBright and panelgeo::kRowTops: paintLabels() uses one index
// for all three.
constexpr std::array<SkinSlot, 3> kLabelsDim = {SkinSlot::LabelHexDim, SkinSlot::LabelOctDim,
                                                SkinSlot::LabelBinDim};

// Source and target share the same x, so the strip lands exactly over its counterpart in the
// header already drawn. If the skin lacks the picture, that header simply stays.
void headerPartBlit(Surface& dc, const PanelSkin& skin, SkinSlot slot, int x, int width) {
    if (const Surface* header = skin.slot(slot)) {
        dc.copyKeyed(x, 0, width, header->height(), *header, x, 0, skin.keyColor());
    }
}

void paintLabels(Surface& dc, const PanelSkin& skin, int x, bool bright) {
    for (std::size_t i = 0; i < 3; ++i) {
        blitPicture(dc, x, panelgeo::kRowTops[i],
                    skin.slot(bright ? kLabelsBright[i] : kLabelsDim[i]));
    }
}

} // namespace

// The caller says whether the column counts as active, which lets renderColumns() ask for the dim
// picture of the active column too. Hover needs no comparison with the column, since hoverTick()
// sets m_toggleHover to the active column only.
SkinSlot NumberPanel::toggleSlot(int column, bool active) const {
    const bool hover = active && m_toggleHover > 0;
    const bool isSigned = isColumnSigned(column);
    if (m_layout.toggle == panelgeo::ToggleShape::Long) {
        if (isSigned) {
            return active ? (hover ? SkinSlot::SignedHover : SkinSlot::SignedBright)
                          : SkinSlot::SignedDim;
        }
        return active ? (hover ? SkinSlot::UnsignedHover : SkinSlot::UnsignedBright)
                      : SkinSlot::UnsignedDim;
    }
    if (isSigned) {
        return active ? (hover ? SkinSlot::ShortSignedHover : SkinSlot::ShortSignedBright)
                      : SkinSlot::ShortSignedDim;
    }
    return active ? (hover ? SkinSlot::ShortUnsignedHover : SkinSlot::ShortUnsignedBright)
                  : SkinSlot::ShortUnsignedDim;
}

void NumberPanel::render(Surface& s) {
    // showActiveColumn() makes the same choice when it invalidates: the whole panel here, the old
    // and new columns otherwise. The two must agree, or a change of column leaves stale parts on
    // screen.
    if (m_layout.wholePanel) {
        renderWhole(s);
    } else {
        renderColumns(s);
    }
}

void NumberPanel::renderWhole(Surface& s) const {
    const PanelSkin& art = skin();
    const bool active = activeColumn() != 0;
    blitHeader(s, art, active ? m_layout.brightHeader : m_layout.dimHeader);
    const Point toggle = panelgeo::togglePos(kind(), 1);
    blitPicture(s, toggle.x, toggle.y, art.slot(toggleSlot(1, active)));
    // Filled before the bit buttons, which are drawn into this row and would be covered by a later
    // fill. The row bands come before their labels for the same reason.
    fillDecRow(s, active ? kActiveDecBackground : kInactiveDecBackground);
    drawBitButtons(s);
    paintRowBands(s, active ? kActiveRowBackground : kInactiveRowBackground);
    paintLabels(s, art, panelgeo::labelX(kind(), 1), active);
}

// Paints every column dim first, then goes over the active one with its bright parts, so each
// bright step must follow its dim one.
void NumberPanel::renderColumns(Surface& s) const {
    const PanelSkin& art = skin();
    const int a = activeColumn();
    blitHeader(s, art, m_layout.dimHeader);
    for (int c = 1; c <= columnCount(); ++c) {
        const Point p = panelgeo::togglePos(kind(), c);
        blitPicture(s, p.x, p.y, art.slot(toggleSlot(c, false)));
    }
    fillDecRow(s, kInactiveDecBackground);
    if (a > 0) {
        const auto part = panelgeo::headerBrightSpan(kind(), a);
        headerPartBlit(s, art, m_layout.brightHeader, part.x, part.width);
        const Point p = panelgeo::togglePos(kind(), a);
        blitPicture(s, p.x, p.y, art.slot(toggleSlot(a, true)));
        const auto dec = panelgeo::decRowActiveSpan(kind(), a);
        s.fill(dec.x, panelgeo::kDecRowTop, dec.width, panelgeo::kDecRowHeight,
               kActiveDecBackground);
    }
    // Waits until both decimal row fills are done, the dim one and the active column's.
    drawBitButtons(s);
    paintRowBands(s, kInactiveRowBackground);
    for (int c = 1; c <= columnCount(); ++c) {
        paintLabels(s, art, panelgeo::labelX(kind(), c), false);
    }
    // The active band is filled over the dim one, so this column's labels are painted again
    // afterwards, now bright.
    if (a > 0) {
        const auto row = panelgeo::rowActiveSpan(kind(), a);
        for (const int y : panelgeo::kRowTops) {
            s.fill(row.x, y, row.width, panelgeo::kRowHeight, kActiveRowBackground);
        }
        paintLabels(s, art, panelgeo::labelX(kind(), a), true);
    }
}

void NumberPanel::drawBitButtons(Surface& s) const {
    const int a = activeColumn();
    const Surface* picture = skin().slot(SkinSlot::BitButtons);
    const auto extent = panelgeo::columnExtentOf(kind(), a);
    // Both are tested because either can be absent: the skin may have no picture, and the extent
    // is an optional.
    if (!picture || !extent) {
        return;
    }
    const PanelSkin& art = skin();
    // getBitButtonRect() takes its widths from the same skin metrics, so the pictures and the
    // areas that react to the pointer must be changed together.
    const int leftHeight = art.metric(SkinMetric::LeftHeight);
    const int leftWidth = art.metric(SkinMetric::LeftWidth);
    const int rightWidth = art.metric(SkinMetric::RightWidth);
    const int rightHeight = art.metric(SkinMetric::RightHeight);
    const int right = panelgeo::tildeRightEdge(kind(), a);
    // One picture holds both pieces, the right one starting at x = leftWidth. The left piece
    // starts at the column's left edge; the right one is placed by its end, so an edge of 100 and
    // a width of 20 put it at 80.
    s.copyFrom(extent->left, panelgeo::kDecRowTop, leftWidth, leftHeight, *picture, 0, 0);
    s.copyFrom(right - rightWidth, panelgeo::kDecRowTop, rightWidth, rightHeight, *picture,
               leftWidth, 0);
}

} // namespace zarnel
