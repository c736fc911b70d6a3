#pragma once

#include "platform/surface.h"

#include <array>
#include <functional>
#include <optional>

namespace zarnel {

// The one set of bitmaps and metrics from which every value panel, bits bar, colour
// slider and colour picture draws. The main window owns it; panels borrow it.
class PanelSkin {
public:
    static constexpr int kSlotCount = 42;
    // Resource number of the bitmap in each slot.
    static constexpr std::array<int, kSlotCount> kSlotBitmaps = {
        143, 142, 141, 140, 139, 138, 165, 164, 153, 152, 160, 157, 156, 162,
        155, 154, 161, 137, 158, 163, 149, 148, 151, 150, 145, 144, 184, 183,
        147, 146, 167, 166, 180, 179, 170, 171, 177, 176, 182, 181, 172, 185};
    static constexpr Colorref kKeyColor = 0x666666;

    using Loader = std::function<std::optional<Surface>(int id)>;

    PanelSkin();

    // Metric n, 1 to 6, of the bit-button picture: 26, 26, 13, 13, 13, 26.
    int metric(int n) const { return m_metrics[std::size_t(n - 1)]; }
    // The bitmap in slot n (0 to 41), or nullptr while the slot is empty.
    const Surface* slot(int n) const;
    // 0 until loaded, then 0x666666.
    Colorref keyColor() const { return m_keyColor; }

    // Loads every slot (0 to 37, then 40, 38, 39, 41) from the resources, or from
    // `loader` when given; a bitmap that fails to load leaves its slot empty. Then sets
    // the key colour. Returns the order in which the slots were loaded.
    std::array<int, kSlotCount> LoadSkinBitmaps(const Loader& loader = {});
    // Releases every slot, 41 first and 0 last.
    void Release();

private:
    std::array<int, 6> m_metrics;
    std::array<std::optional<Surface>, kSlotCount> m_slots;
    Colorref m_keyColor = 0;
};

} // namespace zarnel
