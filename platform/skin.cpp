#include "platform/skin.h"

#include "platform/resources.h"

namespace zarnel {

PanelSkin::PanelSkin()
    : m_metrics{26, 26, 13, 13, 13, 26} {}

const Surface* PanelSkin::slot(int n) const {
    if (n < 0 || n >= kSlotCount || !m_slots[std::size_t(n)]) {
        return nullptr;
    }
    return &*m_slots[std::size_t(n)];
}

std::array<int, PanelSkin::kSlotCount> PanelSkin::LoadSkinBitmaps(const Loader& loader) {
    std::array<int, kSlotCount> order{};
    for (int i = 0; i < 38; ++i) {
        order[std::size_t(i)] = i;
    }
    order[38] = 40;
    order[39] = 38;
    order[40] = 39;
    order[41] = 41;

    for (const int n : order) {
        const int id = kSlotBitmaps[std::size_t(n)];
        std::optional<Surface> bitmap = loader ? loader(id) : LoadBitmapResource(id);
        if (bitmap && bitmap->isNull()) {
            bitmap.reset();
        }
        m_slots[std::size_t(n)] = std::move(bitmap);
    }
    m_keyColor = kKeyColor;
    return order;
}

void PanelSkin::Release() {
    for (int n = kSlotCount - 1; n >= 0; --n) {
        m_slots[std::size_t(n)].reset();
    }
}

} // namespace zarnel
