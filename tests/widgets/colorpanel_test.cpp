// The colour panel's pictures, slider synchronisation and colour chooser in a window of
// the four panels built from an artwork-free skin, where every bitmap is one solid
// colour that names it.
#include "panel_rig.h"

#include "controls/channelslider.h"
#include "controls/colorpictures.h"
#include "core/value.h"
#include "fields/numberfield.h"
#include "platform/resources.h"

#include <QScreen>
#include <QSignalSpy>

#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace zarnel {
namespace {

using testing::DialogRecorder;
using testing::PanelRig;
using testing::solidColourOf;

Pixel opaque(Colorref c) {
    return pixelFromColorref(c);
}

// Spot pixels of the pictures, panel coordinates.
constexpr Point kRedSwatch{101, 26};
constexpr Point kBlueSwatch{360, 51};
constexpr Point kAlphaSwatch{462, 26};  // grey square of its checkerboard
constexpr Point kCircleCorner{3, 55};   // background, never under a disc
constexpr Point kRgbBox{150, 65};       // right of the "RGB" label
constexpr Point kRgbaBoxWhite{154, 80}; // a white square of its checkerboard
constexpr Point kBoxOutline{79, 74};    // the row both outlines share

Pixel at(ValuePanel& panel, Point p) {
    return panel.surface().pixel(p.x, p.y);
}

// The first pixel where two surfaces of one size differ, for a readable failure.
std::string firstDifference(const Surface& a, const Surface& b) {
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

TEST(ColorPanelPictures, TheFirstRenderShowsTheValueBeforeThePanelIsShown) {
    PanelRig rig;
    ColorPanel& colour = rig.colour();
    rig.setValue(0xFFFFFFFF);
    EXPECT_EQ(at(colour, kRgbBox), opaque(0xFFFFFF));
    EXPECT_EQ(at(colour, kRedSwatch), opaque(0x0000FF));
    EXPECT_EQ(colour.webCodeField()->text(), QStringLiteral("#FFFFFF"));
}

TEST(ColorPanelPictures, EveryRefreshRedrawsThemAtOnce) {
    PanelRig rig;
    ASSERT_TRUE(rig.show());
    ColorPanel& colour = rig.colour();

    // Changed through the 32-bit panel; no event is processed before the pixels are read.
    rig.panel(1).changeValue(0x80F08040, ValueScope::allColumns(), ValueInput::FieldCommit);
    EXPECT_EQ(at(colour, kRedSwatch), opaque(0x000040));
    EXPECT_EQ(at(colour, kBlueSwatch), opaque(0xF00000));
    EXPECT_EQ(at(colour, kAlphaSwatch), opaque(makeColorref(121, 153, 210)));
    EXPECT_EQ(at(colour, kRgbBox), opaque(0xF08040));
    EXPECT_EQ(at(colour, kRgbaBoxWhite), opaque(makeColorref(159, 191, 247)));
    EXPECT_EQ(at(colour, kBoxOutline), opaque(0x999999));
    EXPECT_EQ(at(colour, kCircleCorner), opaque(solidColourOf(BitmapId::CheckerDiscOnGrey)));

    // A later full paint gives the same pixels.
    const Surface quick = colour.surface();
    colour.update();
    colour.repaint();
    EXPECT_EQ(firstDifference(colour.surface(), quick), "none");
}

TEST(ColorPanelPictures, TriCircleBackgroundBySettingAndPanelState) {
    PanelRig rig;
    ASSERT_TRUE(rig.show());
    ColorPanel& colour = rig.colour();
    struct Case {
        bool applyAlpha;
        int activeColumn;
        BitmapId bitmap;
    };
    const Case cases[] = {{true, 2, BitmapId::CheckerDiscOnBlack},
                          {true, 0, BitmapId::CheckerDiscOnGrey},
                          {false, -1, BitmapId::WhiteDiscOnBlack},
                          {false, 0, BitmapId::WhiteDiscOnGrey},
                          {true, -1, BitmapId::CheckerDiscOnBlack}};
    for (const Case& c : cases) {
        rig.settings().applyAlphaOnTriCircle = c.applyAlpha;
        colour.setActiveColumn(c.activeColumn);
        // The setting counts from the next refresh on (the Settings dialog's).
        rig.setValue(0);
        EXPECT_EQ(at(colour, kCircleCorner), opaque(solidColourOf(c.bitmap)))
            << "setting " << c.applyAlpha << ", active column " << c.activeColumn;
    }
}

TEST(ColorPanelSliders, SyncMovesOnlyTheNamedChannel) {
    PanelRig rig;
    ColorPanel& colour = rig.colour();
    // As the alpha slider would put it in: the sliders stand where they stood.
    rig.model().change(0x44332211, ValueScope::channel(4),
                       ValueOrigin{PanelKind::Color, ValueInput::Slider});
    ASSERT_EQ(colour.slider(1)->sliderValue(), 0);
    colour.syncSliders(2);
    EXPECT_EQ(colour.slider(0)->sliderValue(), 0);
    EXPECT_EQ(colour.slider(1)->sliderValue(), 0x22);
    EXPECT_EQ(colour.slider(3)->sliderValue(), 0);
    colour.syncSliders(kAllColumns);
    EXPECT_EQ(colour.slider(0)->sliderValue(), 0x11);
    EXPECT_EQ(colour.slider(2)->sliderValue(), 0x33);
    EXPECT_EQ(colour.slider(3)->sliderValue(), 0x44);
}

// What the window system was given for the window: the backing store's pixels. Unlike
// QWidget::grab(), which paints every widget afresh from its current state, this shows a
// part of the window that was never repainted as it was.
QImage windowOnScreen(QWidget& window) {
    return window.screen()->grabWindow(window.winId()).toImage();
}

void settle() {
    QApplication::processEvents();
}

// Focus first and let the repaints that the panel's new look asks for happen, so that only
// the change itself can bring the sliders up to date.
void typeAndCommit(NumberField* field, const char* text) {
    field->setFocus(Qt::OtherFocusReason);
    settle();
    field->setText(QString::fromLatin1(text));
    QTest::keyClick(field, Qt::Key_Return);
}

struct ScreenRoute {
    const char* name;
    std::uint32_t before;
    std::function<void(PanelRig&)> change;
    std::uint32_t after;
};

void PrintTo(const ScreenRoute& c, std::ostream* os) {
    *os << c.name;
}

class SlidersOnScreen : public ::testing::TestWithParam<ScreenRoute> {};

// Every way the value changes reaches the window: the four thumb markers stand at the new
// channel values and the alpha ramp shows the new colour.
TEST_P(SlidersOnScreen, FollowEveryChange) {
    const ScreenRoute& c = GetParam();
    DialogRecorder dialogs;
    PanelRig rig;
    rig.setValue(c.before);
    ASSERT_TRUE(rig.show());
    settle();
    ColorPanel& colour = rig.colour();
    const std::optional<Surface> marker = loadBitmapResource(BitmapId::SliderMarkers);
    ASSERT_TRUE(marker);

    c.change(rig);
    ASSERT_EQ(colour.value(), c.after);

    const bool active = colour.activeColumn() != 0;
    const Pixel background = opaque(active ? 0x000000 : 0x333333);
    const Surface ramp = buildSliderRamp(kSelectorByte3, c.after);
    auto checkWindow = [&](const char* when) {
        const QImage shot = windowOnScreen(rig.window());
        ASSERT_FALSE(shot.isNull());
        auto shown = [&](const ChannelSlider& slider, int x, int y) {
            return Pixel(shot.pixel(slider.mapTo(&rig.window(), QPoint(x, y)))) & 0xFFFFFF;
        };
        for (int i = 0; i < 4; ++i) {
            const auto& slider = *colour.slider(i);
            const int channel = int((c.after >> (8 * i)) & 0xFF);
            const int left = 281 - channel; // the marker's middle column at 283 - channel
            for (int y = 15; y < 18; ++y) {
                for (int x = 0; x < 311; ++x) {
                    const bool onMarker = x >= left && x < left + 5;
                    const Pixel expected =
                        onMarker ? marker->pixel((active ? 0 : 5) + x - left, y - 15) : background;
                    ASSERT_EQ(shown(slider, x, y), expected & 0xFFFFFF)
                        << when << ": slider " << i << " at " << x << ", " << y;
                }
            }
        }
        for (int y = 0; y < 13; ++y) {
            for (int x = 0; x < 256; ++x) {
                ASSERT_EQ(shown(*colour.alphaSlider(), 28 + x, 1 + y), ramp.pixel(x, y) & 0xFFFFFF)
                    << when << ": alpha ramp at " << x << ", " << y;
            }
        }
    };
    checkWindow("at once");
    settle();
    checkWindow("after the events");
}

QPoint centre(const Rect& r) {
    return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

INSTANTIATE_TEST_SUITE_P(
    ColorPanel, SlidersOnScreen,
    ::testing::Values(
        ScreenRoute{
            "32-bit hex field", 0x00000000,
            [](PanelRig& rig) { typeAndCommit(rig.numbers(1).rowField(1, Row::Hex), "FFFFFFFF"); },
            0xFFFFFFFF},
        ScreenRoute{
            "32-bit hex field, colour with alpha", 0x00000000,
            [](PanelRig& rig) { typeAndCommit(rig.numbers(1).rowField(1, Row::Hex), "80FF8000"); },
            0x80FF8000},
        ScreenRoute{"colour panel red field", 0x80FF8000,
                    [](PanelRig& rig) { typeAndCommit(rig.panel(4).decField(1), "200"); },
                    0x80FF80C8},
        ScreenRoute{"colour panel web code field", 0x80000000,
                    [](PanelRig& rig) { typeAndCommit(rig.colour().webCodeField(), "#102030"); },
                    0x80302010},
        ScreenRoute{"32-bit panel \"1\" button", 0x00000000,
                    [](PanelRig& rig) {
                        NumberPanel& word = rig.numbers(1);
                        word.decField(1)->setFocus(Qt::OtherFocusReason);
                        settle();
                        const QPoint p = centre(word.getBitButtonRect(BitButton::Set));
                        word.hoverTick(Point{p.x(), p.y()});
                        QTest::mouseClick(&word, Qt::LeftButton, {}, p);
                    },
                    0xFFFFFFFF},
        ScreenRoute{"8-bit panel bit cell", 0x80FF8000,
                    [](PanelRig& rig) {
                        NumberPanel& bytes = rig.numbers(3);
                        bytes.decField(1)->setFocus(Qt::OtherFocusReason);
                        settle();
                        // The leftmost cell: bit 7, the top bit of red.
                        QTest::mouseClick(bytes.bitsBar(), Qt::LeftButton, {}, QPoint(7, 8));
                    },
                    0x80FF8080},
        ScreenRoute{"colour chooser", 0x80000000,
                    [](PanelRig& rig) {
                        ColorPanel& colour = rig.colour();
                        colour.decField(1)->setFocus(Qt::OtherFocusReason);
                        settle();
                        DialogRecorder::chooserAnswer = 0x00FF00;
                        QTest::mouseClick(&colour, Qt::LeftButton, {}, QPoint(100, 60));
                    },
                    0x8000FF00},
        ScreenRoute{"red slider drag", 0x80FF8000,
                    [](PanelRig& rig) {
                        auto* red = rig.colour().slider(0);
                        red->setFocus(Qt::OtherFocusReason);
                        settle();
                        QTest::mousePress(red, Qt::LeftButton, {}, QPoint(28 + 255 - 0x40, 8));
                        QTest::mouseMove(red, QPoint(28 + 255 - 0x60, 8));
                        QTest::mouseRelease(red, Qt::LeftButton, {}, QPoint(28 + 255 - 0x60, 8));
                    },
                    0x80FF8060}),
    [](const ::testing::TestParamInfo<ScreenRoute>& info) { return testing::rowName(info); });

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
        setDialogHooksForTesting(hooks);
    }
    ~ChooserHook() { setDialogHooksForTesting({}); }
};

TEST(ColorPanelChooser, OkReplacesTheColourAndKeepsAlpha) {
    PanelRig rig;
    ChooserHook hook;
    rig.setValue(0x80336699);
    QSignalSpy refreshed(&rig.panel(2), &ValuePanel::refreshed);
    ChooserHook::answer = 0xFF0000; // pure blue
    rig.colour().pickColor();
    EXPECT_EQ(ChooserHook::calls, 1);
    EXPECT_EQ(ChooserHook::initial, 0x336699u) << "the low 24 bits, alpha left out";
    EXPECT_EQ(ChooserHook::owner, &rig.window());
    for (int p = 1; p <= 4; ++p) {
        EXPECT_EQ(rig.panel(p).value(), 0x80FF0000u) << "panel " << p;
    }
    EXPECT_EQ(refreshed.count(), 1);
    EXPECT_EQ(rig.colour().webCodeField()->text(), QStringLiteral("#0000FF"));
    EXPECT_EQ(rig.colour().slider(2)->sliderValue(), 255);
}

TEST(ColorPanelChooser, CancelChangesNothing) {
    PanelRig rig;
    ChooserHook hook;
    rig.setValue(0x80336699);
    QSignalSpy refreshed(&rig.panel(1), &ValuePanel::refreshed);
    rig.colour().pickColor(); // no answer: cancelled
    EXPECT_EQ(ChooserHook::calls, 1);
    EXPECT_EQ(ChooserHook::calls, 1);
    EXPECT_EQ(rig.panel(1).value(), 0x80336699u);
    EXPECT_EQ(rig.panel(4).value(), 0x80336699u);
    EXPECT_EQ(refreshed.count(), 0);
}

TEST(ColorPanelChooser, SampleAreaOpensItOnceThePanelIsActive) {
    PanelRig rig;
    ChooserHook hook;
    ASSERT_TRUE(rig.show());
    ColorPanel& colour = rig.colour();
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
    ColorPanel& colour = rig.colour();
    struct Case {
        const char* name;
        std::function<void()> change;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {"web code", [&] { colour.webCodeField()->commit(QStringLiteral("#FFFFFF")); }, 0x80FFFFFF},
        {"windows code", [&] { colour.winCodeField()->commit(QStringLiteral("x0000FF")); },
         0x800000FF},
        {"short web code", [&] { colour.webCodeField()->commit(QStringLiteral("#F")); },
         0x800000F0},
        {"chooser",
         [&] {
             ChooserHook::answer = 0x00FF00;
             colour.pickColor();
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
