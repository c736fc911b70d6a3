/*
 * Fills the skin's slots from a loader or the embedded resources and hands out borrowed pointers
 * to them. Those pointers lead into the slot array itself, so a later load or release leaves them
 * unusable.
 */
#include "platform/skin.h"

#include "platform/resources.h"

#include <algorithm>

namespace zarnel {

const Surface* PanelSkin::slot(SkinSlot s) const {
    const int n = static_cast<int>(s);
    if (n < 0 || n >= kSlotCount || !m_slots[std::size_t(n)]) {
        return nullptr;
    }
    return &*m_slots[std::size_t(n)];
}

void PanelSkin::loadSkinBitmaps(const Loader& loader) {
    // The disc mask before the two box labels, as the slots were first filled.
    std::array<std::size_t, kSlotCount> order{};
    for (std::size_t n = 0; n < order.size(); ++n) {
        order[n] = n;
    }
    // The rotation touches slots 38 to 40 only: 38, 39, 40 becomes 40, 38, 39.
    const auto mask = std::size_t(SkinSlot::DiscMask);
    std::rotate(order.begin() + std::ptrdiff_t(SkinSlot::RgbLabel),
                order.begin() + std::ptrdiff_t(mask), order.begin() + std::ptrdiff_t(mask) + 1);
    for (const std::size_t n : order) {
        const BitmapId id = kSlotBitmaps[n];
        std::optional<Surface> bitmap = loader ? loader(id) : loadBitmapResource(id);
        if (bitmap && bitmap->isNull()) {
            bitmap.reset();
        }
        m_slots[n] = std::move(bitmap);
    }
    m_keyColor = kKeyColor;
}

// The key colour stays set, so it cannot tell whether pictures are loaded.
void PanelSkin::release() {
    for (auto it = m_slots.rbegin(); it != m_slots.rend(); ++it) {
        it->reset();
    }
}

} // namespace zarnel
