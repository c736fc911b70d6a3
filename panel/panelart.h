#pragma once

// Drawing steps that every panel's render shares.

#include "core/geometry.h"
#include "panel/panelgeometry.h"
#include "platform/skin.h"
#include "platform/surface.h"

#include <algorithm>

namespace zarnel {

// A picture at (x, y), whole; nothing when the skin has none.
inline void blitPicture(Surface& dc, int x, int y, const Surface* picture) {
    if (picture) {
        dc.copyFrom(x, y, picture->width(), picture->height(), *picture, 0, 0);
    }
}

// A header picture across the top, its key-coloured pixels left out.
inline void blitHeader(Surface& dc, const PanelSkin& skin, SkinSlot slot) {
    if (const Surface* header = skin.slot(slot)) {
        dc.copyKeyed(0, 0, header->width(), header->height(), *header, 0, 0, skin.keyColor());
    }
}

// The decimal row across the whole panel.
inline void fillDecRow(Surface& dc, Colorref colour) {
    dc.fill(panelgeo::kBodyLeft, panelgeo::kDecRowTop, panelgeo::kBodyWidth,
            panelgeo::kDecRowHeight, colour);
}

// The three rows under the decimal row with the white lines between them, all in one
// background.
inline void paintRowBands(Surface& dc, Colorref background) {
    constexpr Colorref kWhitePen = 0xFFFFFF;
    for (std::size_t i = 0; i < panelgeo::kRowTops.size(); ++i) {
        const int y = panelgeo::kRowTops[i];
        dc.fill(panelgeo::kBodyLeft, y, panelgeo::kBodyWidth, panelgeo::kRowHeight, background);
        if (i + 1 < panelgeo::kRowTops.size()) {
            const int line = y + panelgeo::kRowHeight;
            dc.line(panelgeo::kBodyLeft, line, panelgeo::kBodyLeft + panelgeo::kBodyWidth, line,
                    kWhitePen);
        }
    }
}

// Marks a rectangle as covered (alpha 0xFF), so the window shows it rather than what lies
// beneath.
inline void makeOpaque(Surface& s, const Rect& r) {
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

} // namespace zarnel
