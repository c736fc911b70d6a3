/*
 * Follows a skin through its life: new, filled through a loader callback, partly filled when the
 * callback fails for some ids, and released. The callback hands back small made-up surfaces, so no
 * real picture is decoded and each test decides which ids succeed.
 */
#include "platform/skin.h"

#include <vector>

#include <gtest/gtest.h>

namespace zarnel {
namespace {

// The cast checks nothing, so it can also form -1 and kSlotCount, the indices just outside the
// slots.
SkinSlot slotAt(int n) {
    return static_cast<SkinSlot>(n);
}

TEST(PanelSkin, NewSkinHasMetricsButNoBitmapsOrKeyColour) {
    const PanelSkin skin;
    std::vector<int> metrics;
    for (const SkinMetric m :
         {SkinMetric::PictureWidth, SkinMetric::LeftHeight, SkinMetric::LeftWidth,
          SkinMetric::ButtonHeight, SkinMetric::RightWidth, SkinMetric::RightHeight}) {
        metrics.push_back(skin.metric(m));
    }
    EXPECT_EQ(metrics, (std::vector<int>{26, 26, 13, 13, 13, 26}));
    for (int n = 0; n < PanelSkin::kSlotCount; ++n)
        EXPECT_EQ(skin.slot(slotAt(n)), nullptr) << n;
    EXPECT_EQ(skin.keyColor(), 0u);
}

TEST(PanelSkin, EverySlotHoldsItsOwnBitmapAndTheKeyColourIsSet) {
    PanelSkin skin;
    skin.loadSkinBitmaps([](BitmapId id) -> std::optional<Surface> {
        Surface s(1, 1);
        // The single pixel carries the resource number, so a bitmap put into the wrong slot shows.
        s.setPixel(0, 0, Pixel(resourceNumber(id)));
        return s;
    });
    for (int n = 0; n < PanelSkin::kSlotCount; ++n) {
        ASSERT_NE(skin.slot(slotAt(n)), nullptr) << n;
        EXPECT_EQ(skin.slot(slotAt(n))->pixel(0, 0),
                  Pixel(resourceNumber(PanelSkin::kSlotBitmaps[std::size_t(n)])));
    }
    // The loop takes its numbers from kSlotBitmaps itself; these two literals pin entries of that
    // table.
    EXPECT_EQ(skin.slot(SkinSlot::DiscMask)->pixel(0, 0), 172u);
    EXPECT_EQ(skin.slot(SkinSlot::BitButtons)->pixel(0, 0), 185u);
    EXPECT_EQ(skin.keyColor(), 0x666666u);
}

TEST(PanelSkin, FailingBitmapLeavesOnlyItsSlotEmpty) {
    PanelSkin skin;
    skin.loadSkinBitmaps([](BitmapId id) -> std::optional<Surface> {
        if (id == BitmapId::Header16Bright)
            return std::nullopt;
        // A null surface inside the optional counts as a failure too, like no value at all.
        if (id == BitmapId::DiscMask)
            return Surface(); // decoded to nothing
        return Surface(2, 2);
    });
    for (int n = 0; n < PanelSkin::kSlotCount; ++n) {
        const bool empty = slotAt(n) == SkinSlot::Header16Bright || slotAt(n) == SkinSlot::DiscMask;
        EXPECT_EQ(skin.slot(slotAt(n)) == nullptr, empty) << n;
    }
    EXPECT_EQ(skin.keyColor(), 0x666666u);
    // Indices outside the slots give null.
    EXPECT_EQ(skin.slot(slotAt(-1)), nullptr);
    EXPECT_EQ(skin.slot(slotAt(PanelSkin::kSlotCount)), nullptr);
}

TEST(PanelSkin, ReleaseEmptiesEverySlot) {
    PanelSkin skin;
    skin.loadSkinBitmaps([](BitmapId) -> std::optional<Surface> { return Surface(1, 1); });
    skin.release();
    for (int n = 0; n < PanelSkin::kSlotCount; ++n)
        EXPECT_EQ(skin.slot(slotAt(n)), nullptr) << n;
}

} // namespace
} // namespace zarnel
