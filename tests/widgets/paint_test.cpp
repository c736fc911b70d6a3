// What the value panels paint, read back from their surfaces, with an artwork-free skin
// whose every bitmap is a solid colour of its own.
#include "widgets/panel_rig.h"

#include "platform/qt_bridge.h"

#include <QImage>

#include <gtest/gtest.h>

namespace zarnel {
namespace {

using testing::PanelRig;
using testing::solidColourOf;

// A Colorref keeps its colour in the low three bytes, so a value with the top byte set cannot
// match a painted colour.
constexpr Colorref kTransparent = 0xFF000000; // marks "nothing painted" in the cases below

// Reads the panel's own surface, so no window has to be shown. Painting is brought up to date
// first, so a probe sees state changes made just before it.
Colorref at(ValuePanel& panel, int x, int y) {
    panel.ensurePainted();
    const Pixel p = panel.surface().pixel(x, y);
    // The fourth byte has to be tested before the conversion: an unpainted pixel is all zero, and
    // without this test it would pass for painted black, which is a real row colour here.
    return pixelFourth(p) == 0 ? kTransparent : colorrefFromPixel(p);
}

struct Probe {
    int x;
    int y;
    Colorref colour;
    const char* what;
};

// EXPECT rather than ASSERT, so one wrong pixel does not hide the results of the remaining probes.
void expectPixels(ValuePanel& panel, std::initializer_list<Probe> probes) {
    for (const Probe& p : probes) {
        EXPECT_EQ(at(panel, p.x, p.y), p.colour) << p.what << " at " << p.x << "," << p.y;
    }
}

TEST(PanelPaint, SixteenBitPanelWithoutActiveColumn) {
    PanelRig rig; // both 16-bit columns signed
    // With no active column, every picture is the dim one, the decimal row is grey and the lower
    // rows are 0x333333, not black. The edge probes bound the painted width: x 481 is inside, x 0
    // and x 482 are outside.
    expectPixels(
        rig.panel(2),
        {
            {0, 0, kTransparent, "keyed header corner"},
            {10, 10, solidColourOf(BitmapId::Header16Dim), "dim header"},
            {60, 5, solidColourOf(BitmapId::ToggleSignedDim), "dim Signed toggle, column 1"},
            {300, 5, solidColourOf(BitmapId::ToggleSignedDim), "dim Signed toggle, column 2"},
            {5, 30, 0xCCCCCC, "decimal row"},
            {5, 60, solidColourOf(BitmapId::LabelHexOnGrey), "dim HEX: label"},
            {245, 75, solidColourOf(BitmapId::LabelOctOnGrey), "dim OCT: label column 2"},
            {245, 95, solidColourOf(BitmapId::LabelBinOnGrey), "dim BIN: label column 2"},
            {100, 60, 0x333333, "hex row"},
            {100, 70, 0xFFFFFF, "white line"},
            {481, 89, 0xFFFFFF, "white line end"},
            {100, 106, 0x333333, "binary row"},
            {0, 60, kTransparent, "left edge"},
            {482, 60, kTransparent, "right edge"},
        });
}

TEST(PanelPaint, ByteColumnTwoActive) {
    PanelRig rig; // bytes unsigned
    NumberPanel& bytes = rig.numbers(3);
    bytes.setActiveColumn(2);
    // Many probes sit on both sides of a boundary, so a shift of one pixel fails. The bright
    // header covers x 121 to 240, which is 120 pixels. The button pictures cover 121 to 133 and
    // 229 to 241, 13 pixels each, with white at 134 and 228.
    expectPixels(
        bytes,
        {
            {100, 10, solidColourOf(BitmapId::Header8Dim), "dim header, column 1"},
            {121, 10, solidColourOf(BitmapId::Header8Bright), "bright header from x 121"},
            {240, 10, solidColourOf(BitmapId::Header8Bright), "bright header to x 240"},
            {241, 10, solidColourOf(BitmapId::Header8Dim), "dim header, column 3"},
            {50, 5, solidColourOf(BitmapId::ShortUnsignedDim), "dim U toggle, column 1"},
            {170, 5, solidColourOf(BitmapId::ShortUnsignedBright), "bright U toggle, column 2"},
            {120, 45, 0xCCCCCC, "decimal row, column 1"},
            {150, 45, 0xFFFFFF, "decimal row, column 2"},
            {242, 45, 0xCCCCCC, "decimal row, column 3"},
            {121, 26, solidColourOf(BitmapId::BitButtons), "\"0\"/\"1\" buttons"},
            {133, 51, solidColourOf(BitmapId::BitButtons), "\"0\"/\"1\" buttons"},
            {134, 40, 0xFFFFFF, "between the buttons"},
            {228, 40, 0xFFFFFF, "left of \"~\""},
            {229, 40, solidColourOf(BitmapId::BitButtons), "\"~\" button"},
            {241, 51, solidColourOf(BitmapId::BitButtons), "\"~\" button"},
            {121, 60, solidColourOf(BitmapId::LabelHexOnBlack), "bright HEX: label"},
            {121, 80, solidColourOf(BitmapId::LabelOctOnBlack), "bright OCT: label"},
            {120, 60, 0x333333, "hex row, column 1"},
            {200, 60, 0x000000, "hex row, column 2"},
            {242, 100, solidColourOf(BitmapId::LabelBinOnGrey), "dim BIN: label, column 3"},
            {241, 100, 0x000000, "active row over the next label's first column"},
            {240, 100, 0x000000, "binary row, column 2"},
            {200, 70, 0xFFFFFF, "white line"},
        });
    // The toggle under the pointer turns to its blue-lettered picture.
    bytes.hoverTick(Point{170, 10});
    // The pixel at (170, 5) showed the bright picture above. Reading it repaints the panel first,
    // so no event loop has to run after the hover tick.
    EXPECT_EQ(at(bytes, 170, 5), solidColourOf(BitmapId::ShortUnsignedHover));
}

TEST(PanelPaint, ThirtyTwoBitToggleStates) {
    PanelRig rig; // signed
    NumberPanel& word = rig.numbers(1);
    const struct {
        bool active;
        bool isSigned;
        bool hover;
        BitmapId bitmap;
    } cases[] = {{false, true, false, BitmapId::ToggleSignedDim},
                 {true, true, false, BitmapId::ToggleSignedBright},
                 {true, true, true, BitmapId::ToggleSignedHover},
                 {false, false, false, BitmapId::ToggleUnsignedDim},
                 {true, false, false, BitmapId::ToggleUnsignedBright},
                 {true, false, true, BitmapId::ToggleUnsignedHover}};
    // One panel serves all cases, so each starts in the state the last one left. The order matters
    // for the checks after the loop, which need the column to end up active.
    for (const auto& c : cases) {
        word.setActiveColumn(c.active ? 1 : 0);
        // toggleSign flips rather than sets, so it is called just when the state differs. The rig
        // starts signed, so that happens once, at the fourth case.
        if (word.isColumnSigned(1) != c.isSigned) {
            word.toggleSign(1);
        }
        // This comes after the activation, because a toggle takes the hover when its column is
        // active. The point (300, 80) is off the toggle and clears the hover left by the case
        // before.
        word.hoverTick(c.hover ? Point{80, 10} : Point{300, 80});
        EXPECT_EQ(at(word, 80, 10), solidColourOf(c.bitmap)) << resourceNumber(c.bitmap);
        // The header and the lower row follow the active state alone and must not change with the
        // sign or the hover.
        EXPECT_EQ(at(word, 300, 10),
                  solidColourOf(c.active ? BitmapId::Header32Bright : BitmapId::Header32Dim))
            << resourceNumber(c.bitmap);
        EXPECT_EQ(at(word, 300, 60), c.active ? 0x000000u : 0x333333u) << resourceNumber(c.bitmap);
    }
    // Active: the "~" button at the right edge, x 469 to 481.
    EXPECT_EQ(at(word, 469, 30), solidColourOf(BitmapId::BitButtons));
    // Together with the probes at 469 and 468 this fixes both ends of the button: 13 pixels of
    // picture, then the white decimal row directly to its left.
    EXPECT_EQ(at(word, 481, 30), solidColourOf(BitmapId::BitButtons));
    EXPECT_EQ(at(word, 468, 30), 0xFFFFFFu);
}

TEST(PanelPaint, ColourPanelActiveAndInactive) {
    PanelRig rig;
    ColorPanel& colour = rig.colour();
    for (const bool active : {false, true}) {
        // -1 makes the panel active without picking a channel, and 0 makes it inactive. All four
        // channel columns share the look, so the first and the last are probed.
        colour.setActiveColumn(active ? -1 : 0);
        expectPixels(
            colour,
            {
                {10, 10,
                 solidColourOf(active ? BitmapId::HeaderColorBright : BitmapId::HeaderColorDim),
                 "header"},
                {50, 30, active ? 0xFFFFFFu : 0xCCCCCCu, "channel row 1"},
                {461, 30, active ? 0xFFFFFFu : 0xCCCCCCu, "channel row 4"},
                {170, 60, active ? 0x000000u : 0x333333u, "lower area under sliders"},
                {80, 100,
                 solidColourOf(active ? BitmapId::WebWinLabelOnBlack : BitmapId::WebWinLabelOnGrey),
                 "WEB:/WIN: label"},
                {482, 60, kTransparent, "right edge"},
                {0, 100, kTransparent, "left edge"},
            });
    }
    // The first three swatches are 120 pixels apart, but the fourth starts at 462, not 461. The
    // channel row probe at x 461 above is therefore the last pixel before it.
    const std::array<Rect, 4> swatches = {Rect{101, 26, 121, 52}, Rect{221, 26, 241, 52},
                                          Rect{341, 26, 361, 52}, Rect{462, 26, 482, 52}};
    for (int c = 1; c <= 4; ++c) {
        // Swatches are numbered from 1 and the array from 0, hence the shift by one.
        EXPECT_EQ(panelgeo::swatchRect(c), swatches[std::size_t(c - 1)]) << c;
    }
}

TEST(PanelPaint, UnpaintedPixelsShowTheWindowBehind) {
    PanelRig rig(true); // the real artwork
    ASSERT_TRUE(rig.show());
    NumberPanel& word = rig.numbers(1);
    // The grab draws the window background and then the panels over it, so it shows what the
    // panels let through. Indexing it with word.x() and word.y() relies on the panel being a
    // direct child of the window and on one image pixel per widget unit.
    const QImage shot = rig.window().grab().toImage();
    const QColor behind = rig.window().palette().color(QPalette::Window);
    // The header's key-coloured corner and the panel's left edge below the header.
    EXPECT_EQ(shot.pixelColor(word.x(), word.y()), behind);
    EXPECT_EQ(shot.pixelColor(word.x(), word.y() + 60), behind);
    // A zero pixel in the surface proves that the matching corner colour in the grab came from the
    // window and was not painted by the panel.
    ASSERT_EQ(word.surface().pixel(0, 0), 0u);
    // Inside, the panel's own pixels.
    const QColor row = shot.pixelColor(word.x() + 300, word.y() + 60);
    // Compared with the surface and not with a fixed colour, so the check is about the pixel
    // reaching the window unchanged.
    EXPECT_EQ(colorrefFromQColor(row), colorrefFromPixel(word.surface().pixel(300, 60)));
}

} // namespace
} // namespace zarnel
