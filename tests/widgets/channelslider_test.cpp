// The colour panel's channel sliders in a window of the four panels: positions,
// capture, double clicks, arrow keys, focus and what a move spreads to.
#include "accessibility/interfaces.h"
#include "widgets/fake_panel_host.h"
#include "widgets/panel_rig.h"

#include "controls/channelslider.h"
#include "fields/numberfield.h"
#include "platform/resources.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace zarnel {
namespace {

using testing::PanelRig;
using testing::solidColourOf;
using testing::text;
using Slider = ChannelSlider;

// The low byte of a Colorref is red, so 0x0000FF means full red here, not blue.
Pixel opaque(Colorref c) {
    return pixelFromColorref(c);
}

class SliderTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a window
    // that did not show.
    void SetUp() override { ASSERT_TRUE(rig.show()); }

    ColorPanel& colour() { return rig.colour(); }
    // The index counts from 0 in the order red, green, blue, alpha, while the panel's columns
    // count from 1: slider 2 belongs to column 3.
    Slider& slider(int index) { return *colour().slider(index); }

    // The release ends the drag that the press began, so a later press starts a new one. Row 8
    // lies on the ramp.
    void press(Slider& s, int x) {
        QTest::mousePress(&s, Qt::LeftButton, {}, QPoint(x, 8));
        QTest::mouseRelease(&s, Qt::LeftButton, {}, QPoint(x, 8));
    }

    // Auto-repeat as X11 reports a held key: a release and a press, both marked.
    void key(Slider& s, QEvent::Type type, Qt::Key k, bool autoRepeat) {
        // keyClick offers no auto-repeat flag, so the event is built by hand. sendEvent delivers
        // it before returning, so the new value can be read on the next line.
        QKeyEvent e(type, k, Qt::NoModifier, QString(), autoRepeat);
        QApplication::sendEvent(&s, &e);
    }

    PanelRig rig;
};

TEST_F(SliderTest, PressSetsTheChannelFromTheColumn) {
    // The value is 283 - x, held to 0..255. Column 28 gives 255 and 155 gives 128; column 10 would
    // give 273 and is held at 255, and 300 would give -17 and is held at 0.
    const std::pair<int, int> cases[] = {
        {10, 255}, {28, 255}, {29, 254}, {155, 128}, {283, 0}, {300, 0},
    };
    for (const auto& [x, expected] : cases) {
        // Green starts at 0x33 each time, so a press that did nothing could not pass on the result
        // of the case before it.
        rig.setValue(0x11223344);
        press(slider(1), x); // green
        EXPECT_EQ(slider(1).sliderValue(), expected) << "x " << x;
        // Green is byte 1, so the result is shifted by 8 and the other three bytes must survive:
        // column 155 gives 0x11228044.
        const std::uint32_t value = 0x11220044u | (std::uint32_t(expected) << 8);
        for (int p = 1; p <= 4; ++p) {
            EXPECT_EQ(rig.panel(p).value(), value) << "x " << x << ", panel " << p;
        }
    }
}

TEST_F(SliderTest, ThumbStripMarksTheValueInThePanelsState) {
    // The bitmap holds two markers side by side, each 5 columns by 3 rows: the active one from
    // column 0, the inactive one from column 5.
    const std::optional<Surface> marker = loadBitmapResource(BitmapId::SliderMarkers);
    ASSERT_TRUE(marker);
    auto checkStrip = [&](int value, bool active) {
        const Surface& s = slider(0).surface();
        // Value 0 puts the marker on columns 281 to 285, value 255 on columns 26 to 30, so its
        // middle sits on the ramp column that a press would need for that value.
        const int left = 281 - value; // the marker's middle column at 283 - value
        const Pixel background = opaque(active ? 0x000000 : 0x333333);
        const int sourceX = active ? 0 : 5;
        // The strip is the bottom three rows of the 18-row surface, checked over the full width so
        // that a marker left behind at an old position would show.
        for (int y = 15; y < 18; ++y) {
            for (int x = 0; x < 311; ++x) {
                const Pixel expected = x >= left && x < left + 5
                                           ? marker->pixel(sourceX + x - left, y - 15)
                                           : background;
                // ASSERT in a lambda leaves only the lambda: the first wrong pixel ends this
                // strip, and the caller goes on with the next value.
                ASSERT_EQ(s.pixel(x, y), expected)
                    << "value " << value << (active ? " active" : " inactive") << " at " << x
                    << ", " << y;
            }
        }
    };
    for (const int value : {0, 1, 128, 255}) {
        rig.setValue(std::uint32_t(value));
        checkStrip(value, false);
    }
    // The loop left the value at 255, which is why the active strip is checked for 255 below.
    slider(0).setFocus();
    ASSERT_EQ(colour().activeColumn(), 1);
    slider(0).repaint(); // the panel asked its sliders to repaint when it became active
    checkStrip(255, true);
}

TEST_F(SliderTest, FrameFollowsPanelStateAndFocus) {
    // The corner pixel lies outside the ramp and the thumb strip, so it shows which frame bitmap
    // was drawn. repaint() draws at once, where a requested update would wait for the event loop.
    auto frame = [&](int index) {
        slider(index).repaint();
        return slider(index).surface().pixel(0, 0);
    };
    EXPECT_EQ(frame(0), opaque(solidColourOf(BitmapId::SliderFrameOnGrey))) << "inactive panel";

    // Another panel takes the focus first, so that there is an active column for the slider's
    // focus to clear. Column 0 means that a panel has none.
    rig.panel(1).decField(1)->setFocus();
    slider(0).setFocus();
    EXPECT_EQ(colour().activeColumn(), 1);
    EXPECT_EQ(rig.panel(1).activeColumn(), 0) << "the other panels are cleared";
    EXPECT_EQ(frame(0), opaque(solidColourOf(BitmapId::SliderFrameFocusedOnBlack))) << "focused";

    // Focus moves within the same panel, so slider 0 keeps the black background of an active panel
    // and loses only the focus frame.
    slider(3).setFocus();
    EXPECT_EQ(colour().activeColumn(), 4);
    EXPECT_EQ(frame(0), opaque(solidColourOf(BitmapId::SliderFrameOnBlack)))
        << "active panel, focus elsewhere";
    EXPECT_EQ(frame(3), opaque(solidColourOf(BitmapId::SliderFrameFocusedOnBlack)));

    rig.panel(2).decField(1)->setFocus();
    EXPECT_EQ(colour().activeColumn(), 0);
    EXPECT_EQ(frame(3), opaque(solidColourOf(BitmapId::SliderFrameOnGrey)));
    // The ramp always covers the frame's magenta track area.
    EXPECT_EQ(slider(0).surface().pixel(28, 1), opaque(0x0000FF));
    // Column 28 is the ramp's 255 end and column 283 its 0 end, so red runs from full on the left
    // to black on the right.
    EXPECT_EQ(slider(0).surface().pixel(283, 13), opaque(0x000000));
    // What reaches the screen is the surface, pixel for pixel.
    const QImage shown = slider(0).grab().toImage().convertToFormat(QImage::Format_RGB32);
    // A wrong size stops the test before any pixel is compared. With a device pixel ratio other
    // than 1 the grab would not be 311 by 18.
    ASSERT_EQ(shown.size(), QSize(311, 18));
    // One point each from the frame, the ramp's left end, the ramp's middle and the thumb strip.
    for (const QPoint p : {QPoint(0, 0), QPoint(28, 1), QPoint(155, 7), QPoint(155, 16)}) {
        EXPECT_EQ(shown.pixel(p), slider(0).surface().pixel(p.x(), p.y()))
            << p.x() << ", " << p.y();
    }
}

TEST_F(SliderTest, DragKeepsTheCaptureAndClampsBeyondBothEnds) {
    // The events go to the native window and not to the slider, so Qt itself must route the moves
    // to the widget that took the press. The handle exists because the window has been shown.
    QWindow* window = rig.window().windowHandle();
    ASSERT_NE(window, nullptr);
    // Window events carry window coordinates, so slider positions are offset by the slider's top
    // left corner.
    const QPoint origin = slider(0).mapTo(&rig.window(), QPoint(0, 0));
    QSignalSpy spreads(&rig.panel(1), &ValuePanel::refreshed);

    QTest::mousePress(window, Qt::LeftButton, {}, origin + QPoint(100, 8));
    EXPECT_TRUE(slider(0).isDragging());
    // 283 - 100 = 183.
    EXPECT_EQ(slider(0).sliderValue(), 183);
    EXPECT_EQ(spreads.count(), 1);

    // Only x counts. Column 28 + 55 = 83 gives 283 - 83 = 200, however far the pointer is above
    // the track.
    const std::pair<QPoint, int> moves[] = {
        {QPoint(-400, 300), 255}, // far left and below the window
        {QPoint(-900, -50), 255}, // unchanged, but the move is applied again
        {QPoint(1500, 8), 0},         {QPoint(2000, 600), 0},
        {QPoint(28 + 55, -200), 200}, // back over the track, far above it
    };
    // The press has already spread the value once.
    int applied = 1;
    for (const auto& [offset, expected] : moves) {
        QTest::mouseMove(window, origin + offset);
        EXPECT_EQ(slider(0).sliderValue(), expected) << offset.x() << ", " << offset.y();
        EXPECT_EQ(colour().value() & 0xFF, std::uint32_t(expected));
        EXPECT_EQ(spreads.count(), ++applied) << "every move spreads the value";
    }

    QTest::mouseRelease(window, Qt::LeftButton, {}, origin + QPoint(28 + 55, -200));
    EXPECT_FALSE(slider(0).isDragging());
    // Column 40 would set 243 if the drag were still going on.
    QTest::mouseMove(window, origin + QPoint(40, 8));
    EXPECT_EQ(slider(0).sliderValue(), 200) << "a move without the button sets nothing";
    // The count stays at 6, one press and five moves: the release spreads nothing.
    EXPECT_EQ(spreads.count(), applied);
}

TEST_F(SliderTest, OnlyALeftPressSetsTheValueAndADoubleClickDoesNot) {
    QTest::mouseClick(&slider(2), Qt::RightButton, {}, QPoint(200, 8));
    QTest::mouseClick(&slider(2), Qt::MiddleButton, {}, QPoint(200, 8));
    // Column 200 would give 83 with the left button. The other buttons set no value, take no focus
    // and make no column active.
    EXPECT_EQ(slider(2).sliderValue(), 0);
    EXPECT_FALSE(slider(2).hasFocus());
    EXPECT_EQ(colour().activeColumn(), 0);

    press(slider(2), 200); // blue 83
    EXPECT_TRUE(slider(2).hasFocus());
    ASSERT_EQ(slider(2).sliderValue(), 83);
    // QTest::mouseDClick also sends ordinary presses, which would set the value themselves, so the
    // double click is sent alone. Column 100 would give 183.
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(100, 8), QPointF(100, 8), QPointF(100, 8),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&slider(2), &dbl);
    EXPECT_EQ(slider(2).sliderValue(), 83);
    EXPECT_FALSE(slider(2).isDragging());
    // Had the double click started a drag, this move would set 233.
    QTest::mouseMove(&slider(2), QPoint(50, 8));
    QTest::mouseRelease(&slider(2), Qt::LeftButton, {}, QPoint(50, 8));
    // 83 is 0x53, held in byte 2.
    EXPECT_EQ(colour().value(), 0x00530000u);
    EXPECT_EQ(colour().activeColumn(), 3) << "the panel did not take it as its own click";
}

TEST_F(SliderTest, ArrowKeysStepByOneThenByTenUntilReleased) {
    Slider& red = slider(0);
    red.setFocus();
    QSignalSpy spreads(&rig.panel(3), &ValuePanel::refreshed);

    // One step left reaches 255, so the second key meets the limit. Left raises the value because
    // the ramp's high end is on the left.
    rig.setValue(254);
    // Setting the value may refresh the panel too, so the count starts again before the keys.
    spreads.clear();
    key(red, QEvent::KeyPress, Qt::Key_Left, false);
    EXPECT_EQ(red.sliderValue(), 255);
    key(red, QEvent::KeyRelease, Qt::Key_Left, false);
    key(red, QEvent::KeyPress, Qt::Key_Left, false);
    EXPECT_EQ(red.sliderValue(), 255) << "clamped at MAX";
    EXPECT_EQ(spreads.count(), 2) << "a clamped key still spreads the value";
    key(red, QEvent::KeyRelease, Qt::Key_Left, false);

    // Right held from 200, with the release/press pairs of auto-repeat.
    rig.setValue(200);
    std::vector<int> seen;
    for (int i = 0; i < 32; ++i) {
        // The first press is a real one; the 31 after it each follow a marked release.
        if (i > 0) {
            key(red, QEvent::KeyRelease, Qt::Key_Right, true);
        }
        key(red, QEvent::KeyPress, Qt::Key_Right, i > 0);
        seen.push_back(red.sliderValue());
    }
    // Ten steps of 1 lead from 200 to 190, then nineteen steps of 10 lead to 0, and the last three
    // presses stay there. If a marked release started the count again, the steps would stay at 1.
    const std::vector<int> expected = {199, 198, 197, 196, 195, 194, 193, 192, 191, 190, 180,
                                       170, 160, 150, 140, 130, 120, 110, 100, 90,  80,  70,
                                       60,  50,  40,  30,  20,  10,  0,   0,   0,   0};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(colour().value(), 0u);

    key(red, QEvent::KeyRelease, Qt::Key_Right, false);
    key(red, QEvent::KeyPress, Qt::Key_Left, false);
    EXPECT_EQ(red.sliderValue(), 1) << "a real release starts over with steps of 1";
    EXPECT_EQ(rig.panel(1).value(), 1u);
}

TEST_F(SliderTest, ArrowKeysNeverReachThePanelOrTheWindow) {
    struct KeyCounter : QObject {
        int keys = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            // Qt passes an unaccepted key, and the ShortcutOverride sent ahead of it, on to the
            // parent widgets. Both must therefore stop at the slider.
            if (e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride) {
                ++keys;
            }
            // The filter only counts; returning true would swallow the event and change what is
            // tested.
            return false;
        }
    } counter;
    colour().installEventFilter(&counter);
    rig.window().installEventFilter(&counter);
    slider(1).setFocus();
    QTest::keyClick(&slider(1), Qt::Key_Left);
    QTest::keyClick(&slider(1), Qt::Key_Right);
    // From 0 the keys lead to 1, back to 0, and then against the limit: a key that changes nothing
    // must be consumed as well.
    QTest::keyClick(&slider(1), Qt::Key_Right);
    EXPECT_EQ(slider(1).sliderValue(), 0);
    EXPECT_EQ(counter.keys, 0);
    EXPECT_TRUE(slider(1).hasFocus());
}

// What one slider move rewrites: its own panel's channel texts and pictures, and in the
// other panels only the column that holds the changed byte.
TEST_F(SliderTest, MoveSpreadsOnlyTheChangedColumn) {
    struct Case {
        const char* name;
        int slider;
        std::uint32_t after;        // from 0x80336699, slider pressed at x 28 + 255 - 0x10
        std::array<int, 3> columns; // refreshed column of panels 1, 2, 3
        const char* web;
        const char* win;
    };
    // Panel 1 has one 32-bit column, panel 2 one for each half, panel 3 one for each byte: green,
    // byte 1, is in columns 1, 1 and 2. The web code lists red first and the Windows code blue
    // first, so 0x80336610 reads #106633 and x336610. Alpha appears in neither.
    const Case cases[] = {
        {"red", 0, 0x80336610, {1, 1, 1}, "#106633", "x336610"},
        {"green", 1, 0x80331099, {1, 1, 2}, "#991033", "x331099"},
        {"blue", 2, 0x80106699, {1, 2, 3}, "#996610", "x106699"},
        {"alpha", 3, 0x10336699, {1, 2, 4}, "#996633", "x336699"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rig.setValue(0x80336699);
        // Texts that a full refresh would overwrite.
        rig.panel(2).decField(c.columns[1] == 1 ? 2 : 1)->setText(QStringLiteral("kept"));
        // The marked field is in a column the move must leave alone: column 2 when column 1
        // changes, otherwise column 1.
        rig.panel(3).decField(c.columns[2] == 1 ? 2 : 1)->setText(QStringLiteral("kept"));
        // The spies are made after setValue, so they count only what the press causes.
        std::array<std::unique_ptr<QSignalSpy>, 4> spies;
        for (int p = 1; p <= 4; ++p) {
            spies[std::size_t(p - 1)] =
                std::make_unique<QSignalSpy>(&rig.panel(p), &ValuePanel::refreshed);
        }
        const Surface alphaRampBefore = slider(3).trackImage();

        press(slider(c.slider), 28 + 255 - 0x10);

        for (int p = 1; p <= 4; ++p) {
            EXPECT_EQ(rig.panel(p).value(), c.after) << "panel " << p;
        }
        // The press sets 0x10, which the decimal field shows as 16.
        EXPECT_EQ(text(colour().decField(c.slider + 1)), QStringLiteral("16"));
        EXPECT_EQ(text(colour().webCodeField()), QString::fromLatin1(c.web));
        EXPECT_EQ(text(colour().winCodeField()), QString::fromLatin1(c.win));
        EXPECT_EQ(spies[3]->count(), 0) << "the slider's own panel is not fully refreshed";
        for (int p = 1; p <= 3; ++p) {
            ASSERT_EQ(spies[std::size_t(p - 1)]->count(), 1) << "panel " << p;
            // The first argument of refreshed is the column that was rewritten.
            EXPECT_EQ(spies[std::size_t(p - 1)]->at(0).at(0).toInt(), c.columns[std::size_t(p - 1)])
                << "panel " << p;
        }
        EXPECT_EQ(text(rig.panel(2).decField(c.columns[1] == 1 ? 2 : 1)), QStringLiteral("kept"));
        EXPECT_EQ(text(rig.panel(3).decField(c.columns[2] == 1 ? 2 : 1)), QStringLiteral("kept"));
        EXPECT_EQ(text(rig.panel(3).decField(c.columns[2])), QStringLiteral("16"));

        // The RGB box, right of its label, shows the new colour at once.
        const Surface& pixels = colour().surface();
        // The top byte is masked off on both sides, so only red, green and blue are compared.
        EXPECT_EQ(pixels.pixel(150, 65) & 0xFFFFFF, pixelFromColorref(c.after) & 0xFFFFFF);
        // The alpha ramp's opaque end follows red, green and blue but not alpha.
        const Pixel rampLeft = slider(3).trackImage().pixel(0, 0) & 0xFFFFFF;
        EXPECT_EQ(rampLeft, pixelFromColorref(c.after) & 0xFFFFFF);
        // Moving alpha must leave its own ramp as it was, pixel for pixel.
        if (c.slider == 3) {
            EXPECT_EQ(slider(3).trackImage(), alphaRampBefore);
        }
    }
}

// This slider has neither host nor window. Each call must return without touching the surface, and
// createSlider must report failure when the host is null.
TEST(SliderWithoutWindow, DrawsAndBuildsNothing) {
    Slider slider;
    slider.buildTrackImage();
    slider.syncFromValue();
    slider.drawTrackImage();
    Surface dc(311, 18);
    const Surface before = dc;
    slider.drawThumb(&dc);
    slider.applyValue();
    EXPECT_TRUE(slider.trackImage().isNull());
    EXPECT_EQ(dc, before);
    EXPECT_FALSE(Slider::createSlider(54, 9, &slider, nullptr, 1407));
}

// --- a slider on its own, with a recording host -----------------------------------------------

using testing::FakePanelHost;

class SliderOnItsOwn : public ::testing::Test {
protected:
    // The value and the active column are set before the slider is created. EXPECT is used because
    // ASSERT cannot be used in a constructor.
    SliderOnItsOwn() {
        host.setValue(0x80336699);
        host.setActiveColumn(2);
        // The host's window owns the slider once it is created.
        EXPECT_TRUE(Slider::createSlider(73, kSelectorByte1, &green, &host, 1408));
        // Drops what creation itself recorded, so the tests count only their own changes.
        host.clearRecords();
    }
    // Builds the change expected for a green value: the other bytes of 0x80336699 stay, so 0x10
    // gives 0x80331099. The scope names column 2, counted from 1.
    static FakePanelHost::Change greenChange(int channel) {
        return {0x80330099u | std::uint32_t(channel) << 8, ValueScope::channel(2),
                ValueInput::Slider};
    }

    FakePanelHost host{PanelKind::Color};
    Slider& green = *new Slider();
};

TEST_F(SliderOnItsOwn, APressAsksForExactlyItsChannel) {
    QTest::mousePress(&green, Qt::LeftButton, {}, QPoint(28 + 255 - 0x10, 8));
    QTest::mouseRelease(&green, Qt::LeftButton, {}, QPoint(28 + 255 - 0x10, 8));
    // One change for a press and a release: the release asks for nothing.
    EXPECT_EQ(host.changes, std::vector<FakePanelHost::Change>{greenChange(0x10)});
    EXPECT_EQ(green.sliderValue(), 0x10);
    EXPECT_EQ(host.shownChildren.size(), 1u) << "the thumb strip, drawn once";
}

TEST_F(SliderOnItsOwn, KeysAndMovesClampAndApplyEachTime) {
    // 300 is held at 255 and -5 at 0, and Home goes to 255.
    green.moveTo(300);
    green.moveTo(-5);
    green.moveTo(0); // the same again: applied, not drawn
    QTest::keyClick(&green, Qt::Key_Home);
    const std::vector<FakePanelHost::Change> expected{greenChange(255), greenChange(0),
                                                      greenChange(0), greenChange(255)};
    EXPECT_EQ(host.changes, expected);
    // Four changes but three drawings, since the repeated 0 leaves the thumb where it is.
    EXPECT_EQ(host.shownChildren.size(), 3u);
}

TEST_F(SliderOnItsOwn, AnAssistiveTechnologysValueTakesTheSlidersOwnRoad) {
    // 1000 is held at 255, and the change carries the same Slider input as a press does.
    a11y::setSliderValue(&green, 1000);
    a11y::setSliderValue(&green, 0x40);
    const std::vector<FakePanelHost::Change> expected{greenChange(255), greenChange(0x40)};
    EXPECT_EQ(host.changes, expected);
    EXPECT_EQ(green.sliderValue(), 0x40);
    // A null slider is ignored, so the count stays at 2.
    a11y::setSliderValue(nullptr, 3);
    EXPECT_EQ(host.changes.size(), 2u);
}

} // namespace
} // namespace zarnel
