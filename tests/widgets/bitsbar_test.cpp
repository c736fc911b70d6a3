// The bits bar: what it paints for each panel kind and which bit a click flips.
#include "widgets/fake_panel_host.h"
#include "widgets/panel_rig.h"

#include <QMouseEvent>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace zarnel {
namespace {

using testing::cellColour;
using testing::PanelRig;

// The pointer is dereferenced as is, so pass only a panel that has a bar; the tests here use 1
// (32-bit), 2 (16-bit) and 3 (8-bit).
BitsBar& barOf(PanelRig& rig, int panel) {
    return *rig.numbers(panel).bitsBar();
}

// Renders before each sample, so a value or active column set just before already shows in the
// pixel.
Colorref barPixel(BitsBar& bar, int x, int y) {
    bar.render();
    return colorrefFromPixel(bar.surface().pixel(x, y));
}

struct PaintCase {
    const char* name;
    int panel;
    std::uint32_t value;
    bool zeroIndex;
    int x; // bar x of a tile
    // The number expected on the tile: the bit's place within its column, plus one unless
    // zeroIndex is set. Bit 31 is 32 in the 32-bit panel, but 16 in the 16-bit one and 8 in the
    // 8-bit one.
    int tile;
    bool lit;
};

class BitsBarPaint : public ::testing::TestWithParam<PaintCase> {};

TEST_P(BitsBarPaint, TileAndStripOfACell) {
    const PaintCase& c = GetParam();
    PanelRig rig;
    rig.settings().bitsZeroIndex = c.zeroIndex;
    rig.setValue(c.value);
    auto& bar = barOf(rig, c.panel);
    // The two samples are opposite corners of one tile, top left and bottom right, so a tile of
    // the wrong size or offset fails even if one corner matches.
    EXPECT_EQ(barPixel(bar, c.x, 1), cellColour(c.tile, c.lit)) << c.name;
    EXPECT_EQ(barPixel(bar, c.x + 13, 14), cellColour(c.tile, c.lit)) << c.name;
}

// A tile's x is 1 + 15 * cell, with cells counted from the left. Columns run from the low part on
// the left to the high part on the right, while the bits inside a column fall from left to right.
// So bit 8 in the 8-bit panel is place 0 of the second group: cell 15, x 226.
INSTANTIATE_TEST_SUITE_P(
    bitsBar, BitsBarPaint,
    ::testing::Values(
        PaintCase{"32-bit: bit 0 rightmost, shows 1", 1, 1, false, 466, 1, true},
        PaintCase{"32-bit: bit 31 leftmost, shows 32", 1, 1, false, 1, 32, false},
        PaintCase{"32-bit zero index: bit 0 shows 0", 1, 1, true, 466, 0, true},
        PaintCase{"32-bit zero index: bit 31 shows 31", 1, 1, true, 1, 31, false},
        PaintCase{"16-bit: bit 16 rightmost", 2, 0x10000, false, 466, 1, true},
        PaintCase{"16-bit: bit 0 left of the middle", 2, 0x10000, false, 226, 1, false},
        PaintCase{"16-bit: bit 31 right of the middle", 2, 0x10000, false, 241, 16, false},
        PaintCase{"16-bit zero index: bit 15 leftmost", 2, 0x8000, true, 1, 15, true},
        PaintCase{"8-bit: bit 31 leads the last group", 3, 0x80000000, false, 361, 8, true},
        PaintCase{"8-bit: bit 24 ends the last group", 3, 0x80000000, false, 466, 1, false},
        PaintCase{"8-bit: bit 8 ends the second group", 3, 0x100, false, 226, 1, true}),
    [](const ::testing::TestParamInfo<PaintCase>& info) { return testing::rowName(info); });

TEST(bitsBar, BackgroundFollowsTheActiveColumn) {
    PanelRig rig;
    auto& bar = barOf(rig, 3);
    for (const int x : {0, 120, 240, 480}) {
        EXPECT_EQ(barPixel(bar, x, 0), 0x333333u) << x;
    }
    // Column 2 holds cells 8 to 15, and its fill takes in the gaps on both sides, 120 and 240.
    rig.panel(3).setActiveColumn(2);
    const struct {
        int x;
        Colorref fill;
    } cases[] = {{119, 0x333333}, {120, 0x000000}, {135, 0x000000},
                 {240, 0x000000}, {241, 0x333333}, {480, 0x333333}};
    for (const auto& c : cases) {
        // Row 15 lies below the tiles, so even an x under a tile, such as 119 or 135, reads the
        // background.
        EXPECT_EQ(barPixel(bar, c.x, 15), c.fill) << c.x;
    }
    // The 32-bit panel has a single column, so its fill reaches the bar's right edge.
    rig.panel(1).setActiveColumn(1);
    EXPECT_EQ(barPixel(barOf(rig, 1), 480, 0), 0x000000u);
    EXPECT_EQ(barPixel(barOf(rig, 1), 15, 5), 0x000000u); // a gap between tiles
}

struct ClickCase {
    const char* name;
    int panel;
    int x;
    int flippedBit; // -1: none
    int column;     // active afterwards
};

class BitsBarClick : public ::testing::TestWithParam<ClickCase> {};

TEST_P(BitsBarClick, FlipsTheBitUnderTheTile) {
    const ClickCase& c = GetParam();
    PanelRig rig;
    rig.setValue(0);
    auto& bar = barOf(rig, c.panel);
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(c.x, 8));
    // The value starts at 0, so one flip leaves just that bit set. The -1 has to be caught before
    // the shift, and 1u keeps a shift by 31 well defined.
    const std::uint32_t expected = c.flippedBit < 0 ? 0u : 1u << c.flippedBit;
    // The panels share one value, so a click in one bar must show in all four.
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(rig.panel(n).value(), expected) << c.name << ", panel " << n;
    }
    EXPECT_EQ(rig.panel(c.panel).activeColumn(), c.column) << c.name;
}

// For x 346 in the 8-bit panel, (346 - 1) / 15 is cell 23, the last of byte 2, hence bit 16 and
// column 3. A gap flips nothing but still activates a column: 360 goes to the column on its right,
// and 480, past the last tile, to the last one.
INSTANTIATE_TEST_SUITE_P(
    bitsBar, BitsBarClick,
    ::testing::Values(ClickCase{"32-bit first tile", 1, 1, 31, 1},
                      ClickCase{"32-bit first tile, right edge", 1, 14, 31, 1},
                      ClickCase{"32-bit last tile", 1, 466, 0, 1},
                      ClickCase{"32-bit last tile, right edge", 1, 479, 0, 1},
                      ClickCase{"32-bit gap at 0", 1, 0, -1, 1},
                      ClickCase{"32-bit gap at 15", 1, 15, -1, 1},
                      ClickCase{"32-bit gap at 480", 1, 480, -1, 1},
                      ClickCase{"16-bit low half, bit 0", 2, 226, 0, 1},
                      ClickCase{"16-bit low half, bit 0, right edge", 2, 239, 0, 1},
                      ClickCase{"16-bit high half, bit 15", 2, 241, 31, 2},
                      ClickCase{"8-bit byte 2, bit 0", 3, 346, 16, 3},
                      ClickCase{"8-bit byte 3, bit 7", 3, 361, 31, 4},
                      ClickCase{"8-bit byte 0, bit 0", 3, 119, 0, 1},
                      ClickCase{"8-bit byte 1, bit 7", 3, 121, 15, 2},
                      ClickCase{"8-bit gap at 360", 3, 360, -1, 4}),
    [](const ::testing::TestParamInfo<ClickCase>& info) { return testing::rowName(info); });

TEST(bitsBar, DoubleClickFlipsTwiceWithARefreshEach) {
    PanelRig rig;
    rig.setValue(0x00F0);
    auto& bar = barOf(rig, 3);
    // Created after setValue, so it counts only the refreshes the clicks cause.
    QSignalSpy refreshes(&rig.panel(3), &ValuePanel::refreshed);
    const QPointF p(1, 8); // bit 7 of byte 0
    const QPointF global = bar.mapToGlobal(p);
    // Qt delivers the second press of a double click as MouseButtonDblClick, not as another press,
    // so the bar has to flip on both types. Bit 7 goes off, then on again.
    const struct {
        QEvent::Type type;
        std::uint32_t valueAfter;
    } sequence[] = {{QEvent::MouseButtonPress, 0x0070},
                    {QEvent::MouseButtonRelease, 0x0070},
                    {QEvent::MouseButtonDblClick, 0x00F0},
                    {QEvent::MouseButtonRelease, 0x00F0}};
    for (const auto& step : sequence) {
        QMouseEvent e(step.type, p, global, Qt::LeftButton,
                      step.type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(&bar, &e);
        EXPECT_EQ(rig.panel(1).value(), step.valueAfter);
    }
    EXPECT_EQ(refreshes.size(), 2);
}

TEST(bitsBar, ClicksPassedOnToThePanelMoveTheFocusByRow) {
    PanelRig rig;
    ASSERT_TRUE(rig.show());
    NumberPanel& halves = rig.numbers(2);
    auto& bar = barOf(rig, 2);

    // An inactive column: it becomes active with its decimal field focused.
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(301, 8));
    EXPECT_EQ(halves.activeColumn(), 2);
    EXPECT_TRUE(halves.decField(2)->hasFocus());

    // The active column: the focus stays where it is.
    halves.rowField(2, Row::Oct)->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(301, 8));
    EXPECT_TRUE(halves.rowField(2, Row::Oct)->hasFocus());

    // The bar's top row lies in the binary row.
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(20, 0));
    // Row 0 is above the tiles, yet the click still flips: x 20 is in cell 1, bit 14 of the low
    // half.
    EXPECT_EQ(halves.activeColumn(), 1);
    EXPECT_TRUE(halves.rowField(1, Row::Bin)->hasFocus());
    EXPECT_EQ(halves.value(), 0x00004000u); // bit 27 flipped twice, then bit 14
}

// --- the bar on its own, with a recording host ------------------------------------------------

TEST(bitsBarOnItsOwn, AClickPassesThePressOnThenAsksForExactlyOneFlipOfTheActiveColumn) {
    // Bytes 1 and 2 are both F0, so the result tells which one was flipped: byte 2 gives
    // 0x0070F000, byte 1 would give 0x00F07000.
    testing::FakePanelHost host(PanelKind::Bits8);
    host.setValue(0x00F0F000);
    // Column 3 (byte 2) active; the host, unlike a panel, leaves it so whatever is pressed.
    host.setActiveColumn(3);
    auto& bar = *new BitsBar(); // the host's window owns it
    bar.setOwner(&host);
    bar.setParent(host.hostWidget());
    bar.setGeometry(1, 108, BitsBar::kWidth, BitsBar::kHeight);
    // Cell 9 leads byte 1's group: it shows place 7, which is bit 23 in byte 2.
    bar.click(Point{1 + BitsBar::kPitch * 8 + 7, 8});
    EXPECT_EQ(host.presses.size(), 1u);
    // The press arrives in the host's coordinates: the bar's own point plus its offset of (1,
    // 108).
    EXPECT_EQ(host.presses.at(0), (Point{1 + 1 + BitsBar::kPitch * 8 + 7, 108 + 8}));
    EXPECT_EQ(host.changes, (std::vector<testing::FakePanelHost::Change>{
                                {0x0070F000, ValueScope::allColumns(), ValueInput::BitCell}}));

    host.clearRecords();
    // 0 stands for no active column. The click is on a tile, so only the missing column can hold
    // back the flip.
    host.setActiveColumn(0);
    bar.click(Point{7, 8});
    EXPECT_EQ(host.presses.size(), 1u);
    EXPECT_TRUE(host.changes.empty()) << "no active column, no flip";
    // With a column active again, only the gap can hold back the flip. The press is still passed
    // on, the second since the records were cleared.
    host.setActiveColumn(1);
    bar.click(Point{15, 8}); // the gap between the first two tiles
    EXPECT_EQ(host.presses.size(), 2u);
    EXPECT_TRUE(host.changes.empty());
}

} // namespace
} // namespace zarnel
