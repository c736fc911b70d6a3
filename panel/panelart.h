#pragma once

// Drawing steps that every panel's render shares.

#include "core/geometry.h"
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
