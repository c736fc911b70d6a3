// The colour panel's pictures, slider synchronisation and colour chooser.
#include "controls/colorpictures.h"
#include "panel/panelgeometry.h"
#include "panel/valuepanel.h"
#include "platform/services.h"

#include <algorithm>

namespace zarnel {

namespace {

constexpr PanelKind kColorKind = PanelKind::Color;
constexpr std::uint32_t kColorBits = 0x00FFFFFF;

Rect intersected(const Rect& a, const Rect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

} // namespace

void ValuePanel::drawChannelSwatches(Surface* dc) {
    if (m_kind != kColorKind || !m_rectanglesReady) {
        return;
    }
    paintChannelSwatches(dc != nullptr ? *dc : m_surface, m_swatchRects, value());
    if (dc == nullptr) {
        for (const Rect& r : m_swatchRects) {
            showNow(r);
        }
    }
}

void ValuePanel::drawTriCircle(Surface* dc) {
    if (m_kind != kColorKind || !m_rectanglesReady) {
        return;
    }
    const bool applyAlpha = m_settings->applyAlphaOnTriCircle;
    const Point topLeft{m_circleRect.left, m_circleRect.top};
    const Rect picture{topLeft.x, topLeft.y, topLeft.x + kTriCircleSize,
                       topLeft.y + kTriCircleSize};
    auto paint = [&](Surface& target) {
        paintTriCircle(target, topLeft, value(),
                       triCircleBackground(*m_skin, applyAlpha, m_activeColumn != 0),
                       triCircleMask(*m_skin), applyAlpha);
    };
    if (dc != nullptr) {
        paint(*dc);
        return;
    }
    // The WEB:/WIN: label, which a paint lays over the picture's last column, stays on
    // top when the picture is redrawn on its own.
    const Surface* label = m_skin->slot(SkinSlot::WebWinDim);
    const Point at = panelgeo::kWebWinLabelPos;
    const Rect kept = intersected(picture, {at.x, at.y, at.x + (label ? label->width() : 0),
                                            at.y + (label ? label->height() : 0)});
    Surface saved(kept.width(), kept.height());
    saved.copyFrom(0, 0, kept.width(), kept.height(), m_surface, kept.left, kept.top);
    paint(m_surface);
    m_surface.copyFrom(kept.left, kept.top, kept.width(), kept.height(), saved, 0, 0);
    showNow(picture);
}

void ValuePanel::drawColorBoxes(Surface* dc) {
    if (m_kind != kColorKind || !m_rectanglesReady) {
        return;
    }
    setSampleArea(kSampleAreaRect);
    paintColorBoxes(dc != nullptr ? *dc : m_surface, value(), m_skin->slot(SkinSlot::RgbLabel),
                    m_skin->slot(SkinSlot::RgbaLabel));
    if (dc == nullptr) {
        showNow(kSampleAreaRect);
    }
}

void ValuePanel::syncSliders(int column) {
    if (m_kind != kColorKind) {
        return;
    }
    for (int c = 1; c <= 4; ++c) {
        ChannelSlider* s = m_sliders[std::size_t(c - 1)];
        if (s != nullptr && (column == kAllColumns || column == c)) {
            s->syncFromValue();
        }
    }
}

void ValuePanel::invalidateSliders() {
    if (m_kind != kColorKind) {
        return;
    }
    for (ChannelSlider* s : m_sliders) {
        if (s != nullptr) {
            s->invalidate();
        }
    }
}

void ValuePanel::pickColor() {
    if (m_kind != kColorKind) {
        return;
    }
    const std::optional<Colorref> chosen = chooseColor(window(), value() & kColorBits);
    if (!chosen) {
        return;
    }
    // The chooser gives a COLORREF, the layout of the value's low three bytes; alpha stays.
    changeValue((value() & ~kColorBits) | (*chosen & kColorBits), ValueScope::allColumns(),
                ValueInput::ColourChooser);
}

} // namespace zarnel
