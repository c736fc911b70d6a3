#include "platform/skin.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace zarnel {
namespace {

TEST(PanelSkin, NewSkinHasMetricsButNoBitmapsOrKeyColour) {
    const PanelSkin skin;
    const std::vector<int> metrics = {skin.metric(1), skin.metric(2), skin.metric(3),
                                      skin.metric(4), skin.metric(5), skin.metric(6)};
    EXPECT_EQ(metrics, (std::vector<int>{26, 26, 13, 13, 13, 26}));
    for (int n = 0; n < PanelSkin::kSlotCount; ++n)
        EXPECT_EQ(skin.slot(n), nullptr) << n;
    EXPECT_EQ(skin.keyColor(), 0u);
}

TEST(PanelSkin, LoadsEverySlotInOrderAndSetsTheKeyColourAfterwards) {
    PanelSkin skin;
    std::vector<int> requested;
    const auto loader = [&](int id) -> std::optional<Surface> {
        EXPECT_EQ(skin.keyColor(), 0u) << "key colour set before bitmap " << id;
        requested.push_back(id);
        Surface s(1, 1);
        s.setPixel(0, 0, Pixel(id));
        return s;
    };
    const auto order = skin.LoadSkinBitmaps(loader);

    std::vector<int> expectedOrder;
    for (int n = 0; n < 38; ++n)
        expectedOrder.push_back(n);
    expectedOrder.insert(expectedOrder.end(), {40, 38, 39, 41});
    EXPECT_EQ(std::vector<int>(order.begin(), order.end()), expectedOrder);

    std::vector<int> expectedIds;
    for (const int n : expectedOrder)
        expectedIds.push_back(PanelSkin::kSlotBitmaps[std::size_t(n)]);
    EXPECT_EQ(requested, expectedIds);
    EXPECT_EQ(requested[38], 172); // the disc mask comes before the two labels
    EXPECT_EQ(requested[41], 185);

    for (int n = 0; n < PanelSkin::kSlotCount; ++n) {
        ASSERT_NE(skin.slot(n), nullptr) << n;
        EXPECT_EQ(skin.slot(n)->pixel(0, 0), Pixel(PanelSkin::kSlotBitmaps[std::size_t(n)]));
    }
    EXPECT_EQ(skin.keyColor(), 0x666666u);
}

TEST(PanelSkin, FailingBitmapLeavesOnlyItsSlotEmpty) {
    PanelSkin skin;
    skin.LoadSkinBitmaps([](int id) -> std::optional<Surface> {
        if (id == 141)
            return std::nullopt;
        if (id == 172)
            return Surface(); // decoded to nothing
        return Surface(2, 2);
    });
    for (int n = 0; n < PanelSkin::kSlotCount; ++n) {
        const bool empty = n == 2 || n == 40;
        EXPECT_EQ(skin.slot(n) == nullptr, empty) << n;
    }
    EXPECT_EQ(skin.keyColor(), 0x666666u);
    EXPECT_EQ(skin.slot(-1), nullptr);
    EXPECT_EQ(skin.slot(PanelSkin::kSlotCount), nullptr);
}

TEST(PanelSkin, ReleaseEmptiesEverySlot) {
    PanelSkin skin;
    skin.LoadSkinBitmaps([](int) -> std::optional<Surface> { return Surface(1, 1); });
    skin.Release();
    for (int n = 0; n < PanelSkin::kSlotCount; ++n)
        EXPECT_EQ(skin.slot(n), nullptr) << n;
}

} // namespace
} // namespace zarnel
