// The colour panel's pictures, slider synchronisation and colour chooser in a window of
// four linked panels built from an artwork-free skin, where every bitmap is one solid
// colour that names it.
#include "panel_rig.h"

#include "controls/clrslider.h"
#include "fields/edits.h"

#include <QSignalSpy>

#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace zarnel {
namespace {

using testing::PanelRig;
using testing::SolidColourOf;

Pixel Opaque(Colorref c) {
    return PixelFromColorref(c);
}

// Spot pixels of the pictures, panel coordinates.
constexpr Point kRedSwatch{101, 26};
constexpr Point kBlueSwatch{360, 51};
constexpr Point kAlphaSwatch{462, 26};  // grey square of its checkerboard
constexpr Point kCircleCorner{3, 55};   // background, never under a disc
constexpr Point kRgbBox{150, 65};       // right of the "RGB" label
constexpr Point kRgbaBoxWhite{154, 80}; // a white square of its checkerboard
constexpr Point kBoxOutline{79, 74};    // the row both outlines share

Pixel At(const CZRShowCtrl& panel, Point p) {
    return panel.surface().pixel(p.x, p.y);
}

// The first pixel where two surfaces of one size differ, for a readable failure.
std::string FirstDifference(const Surface& a, const Surface& b) {
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                return std::to_string(x) + ", " + std::to_string(y) + ": " +
                       std::to_string(a.pixel(x, y)) + " vs " + std::to_string(b.pixel(x, y));
            }
        }
    }
    return a.width() == b.width() && a.height() == b.height() ? "none" : "size";
}

TEST(ColorPanelPictures, NothingIsDrawnBeforeTheFirstPaint) {
    PanelRig rig;
    CZRShowCtrl& colour = rig.panel(4);
    ASSERT_FALSE(colour.rectanglesReady());
    const Surface before = colour.surface();
    rig.setValue(0xFFFFFFFF);
    colour.DrawTriCircle();
    colour.DrawColorBoxes();
    colour.DrawChannelSwatches();
    EXPECT_EQ(colour.surface(), before);
    EXPECT_TRUE(colour.sampleArea().isEmpty());
    EXPECT_EQ(colour.webCodeField()->text(), QStringLiteral("#FFFFFF")) << "fields do follow";
}

TEST(ColorPanelPictures, EveryRefreshRedrawsThemAtOnce) {
    PanelRig rig;
    ASSERT_TRUE(rig.show());
    CZRShowCtrl& colour = rig.panel(4);
    ASSERT_TRUE(colour.rectanglesReady());
    EXPECT_EQ(colour.sampleArea(), (Rect{79, 55, 163, 94}));

    // Changed through the 32-bit panel; no event is processed before the pixels are read.
    rig.panel(1).setValue(0x80F08040);
    rig.panel(1).Refresh(0);
    rig.panel(1).PropagateValue();
    EXPECT_EQ(At(colour, kRedSwatch), Opaque(0x000040));
    EXPECT_EQ(At(colour, kBlueSwatch), Opaque(0xF00000));
    EXPECT_EQ(At(colour, kAlphaSwatch), Opaque(MakeColorref(121, 153, 210)));
    EXPECT_EQ(At(colour, kRgbBox), Opaque(0xF08040));
    EXPECT_EQ(At(colour, kRgbaBoxWhite), Opaque(MakeColorref(159, 191, 247)));
    EXPECT_EQ(At(colour, kBoxOutline), Opaque(0x999999));
    EXPECT_EQ(At(colour, kCircleCorner), Opaque(SolidColourOf(171)));

    // A later full paint gives the same pixels.
    const Surface quick = colour.surface();
    colour.invalidateAll();
    colour.repaint();
    EXPECT_EQ(FirstDifference(colour.surface(), quick), "none");
}

TEST(ColorPanelPictures, TriCircleBackgroundBySettingAndPanelState) {
    PanelRig rig;
    ASSERT_TRUE(rig.show());
    CZRShowCtrl& colour = rig.panel(4);
    struct Case {
        bool applyAlpha;
        int activeColumn;
        int bitmap;
    };
    const Case cases[] = {
        {true, 2, 170}, {true, 0, 171}, {false, -1, 177}, {false, 0, 176}, {true, -1, 170}};
    for (const Case& c : cases) {
        rig.settings().ApplyAlphaOnTriCircle = c.applyAlpha;
        colour.SetActiveColumn(c.activeColumn);
        colour.DrawTriCircle(); // the setting counts from the next drawing on
        EXPECT_EQ(At(colour, kCircleCorner), Opaque(SolidColourOf(c.bitmap)))
            << "setting " << c.applyAlpha << ", active column " << c.activeColumn;
    }
}

TEST(ColorPanelPictures, GivenSurfaceOnlyAndColourPanelOnly) {
    PanelRig rig;
    ASSERT_TRUE(rig.show());
    rig.setValue(0xFF0000FF);
    CZRShowCtrl& colour = rig.panel(4);
    const Surface panelBefore = colour.surface();
    Surface dc(483, 130);
    colour.DrawColorBoxes(&dc);
    colour.DrawChannelSwatches(&dc);
    EXPECT_EQ(colour.surface(), panelBefore);
    EXPECT_EQ(dc.pixel(kRgbBox.x, kRgbBox.y), Opaque(0x0000FF));
    EXPECT_EQ(dc.pixel(kRedSwatch.x, kRedSwatch.y), Opaque(0x0000FF));
    EXPECT_EQ(dc.pixel(0, 0), Pixel(0));

    // The number panels have no pictures and no sliders.
    CZRShowCtrl& bytes = rig.panel(3);
    Surface other(483, 130);
    bytes.DrawTriCircle(&other);
    bytes.DrawColorBoxes(&other);
    bytes.DrawChannelSwatches(&other);
    bytes.SyncSliders(0);
    bytes.InvalidateSliders();
    EXPECT_EQ(other, Surface(483, 130));
    EXPECT_TRUE(bytes.sampleArea().isEmpty());
}

TEST(ColorPanelSliders, SyncMovesOnlyTheNamedChannel) {
    PanelRig rig;
    CZRShowCtrl& colour = rig.panel(4);
    colour.setValue(0x44332211);
    colour.SyncSliders(2);
    EXPECT_EQ(colour.slider(0)->sliderValue(), 0);
    EXPECT_EQ(colour.slider(1)->sliderValue(), 0x22);
    EXPECT_EQ(colour.slider(3)->sliderValue(), 0);
    colour.SyncSliders(0);
    EXPECT_EQ(colour.slider(0)->sliderValue(), 0x11);
    EXPECT_EQ(colour.slider(2)->sliderValue(), 0x33);
    EXPECT_EQ(colour.slider(3)->sliderValue(), 0x44);
}

// Chooser answers recorded by a hook, with what it was asked.
struct ChooserHook {
    static inline std::optional<Colorref> answer;
    static inline Colorref initial = 0;
    static inline QWidget* owner = nullptr;
    static inline int calls = 0;
    ChooserHook() {
        answer.reset();
        calls = 0;
        DialogHooks hooks;
        hooks.chooseColor = [](QWidget* o, Colorref c) {
            ++calls;
            owner = o;
            initial = c;
            return answer;
        };
        SetDialogHooksForTesting(hooks);
    }
    ~ChooserHook() { SetDialogHooksForTesting({}); }
};

TEST(ColorPanelChooser, OkReplacesTheColourAndKeepsAlpha) {
    PanelRig rig;
    ChooserHook hook;
    rig.setValue(0x80336699);
    QSignalSpy refreshed(&rig.panel(2), &CZRShowCtrl::refreshed);
    ChooserHook::answer = 0xFF0000; // pure blue
    rig.panel(4).PickColor();
    EXPECT_EQ(ChooserHook::calls, 1);
    EXPECT_EQ(ChooserHook::initial, 0x336699u) << "the low 24 bits, alpha left out";
    EXPECT_EQ(ChooserHook::owner, &rig.window());
    for (int p = 1; p <= 4; ++p) {
        EXPECT_EQ(rig.panel(p).value(), 0x80FF0000u) << "panel " << p;
    }
    EXPECT_EQ(refreshed.count(), 1);
    EXPECT_EQ(rig.panel(4).webCodeField()->text(), QStringLiteral("#0000FF"));
    EXPECT_EQ(rig.panel(4).slider(2)->sliderValue(), 255);
}

TEST(ColorPanelChooser, CancelAndOtherPanelsChangeNothing) {
    PanelRig rig;
    ChooserHook hook;
    rig.setValue(0x80336699);
    QSignalSpy refreshed(&rig.panel(1), &CZRShowCtrl::refreshed);
    rig.panel(4).PickColor(); // no answer: cancelled
    EXPECT_EQ(ChooserHook::calls, 1);
    rig.panel(1).PickColor();
    rig.panel(3).PickColor();
    EXPECT_EQ(ChooserHook::calls, 1) << "only the colour panel opens the chooser";
    EXPECT_EQ(rig.panel(1).value(), 0x80336699u);
    EXPECT_EQ(rig.panel(4).value(), 0x80336699u);
    EXPECT_EQ(refreshed.count(), 0);
}

TEST(ColorPanelChooser, SampleAreaOpensItOnceThePanelIsActive) {
    PanelRig rig;
    ChooserHook hook;
    ASSERT_TRUE(rig.show());
    CZRShowCtrl& colour = rig.panel(4);
    QTest::mouseClick(&colour, Qt::LeftButton, {}, QPoint(100, 60));
    EXPECT_EQ(ChooserHook::calls, 0);
    EXPECT_EQ(colour.activeColumn(), 1);
    QTest::mouseClick(&colour, Qt::LeftButton, {}, QPoint(100, 60));
    EXPECT_EQ(ChooserHook::calls, 1);
}

// Every way of choosing a colour replaces red, green and blue and keeps the alpha byte.
TEST(ColorPanelChooser, AlphaSurvivesEveryColourChange) {
    PanelRig rig;
    ChooserHook hook;
    CZRShowCtrl& colour = rig.panel(4);
    struct Case {
        const char* name;
        std::function<void()> change;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {"web code", [&] { colour.webCodeField()->Commit(QStringLiteral("#FFFFFF")); }, 0x80FFFFFF},
        {"windows code", [&] { colour.winCodeField()->Commit(QStringLiteral("x0000FF")); },
         0x800000FF},
        {"short web code", [&] { colour.webCodeField()->Commit(QStringLiteral("#F")); },
         0x800000F0},
        {"chooser",
         [&] {
             ChooserHook::answer = 0x00FF00;
             colour.PickColor();
         },
         0x8000FF00},
    };
    for (const Case& c : cases) {
        rig.setValue(0x80000000);
        c.change();
        for (int p = 1; p <= 4; ++p) {
            EXPECT_EQ(rig.panel(p).value(), c.expected) << c.name << ", panel " << p;
        }
        EXPECT_EQ(colour.alphaSlider()->sliderValue(), 0x80) << c.name;
    }
}

} // namespace
} // namespace zarnel
