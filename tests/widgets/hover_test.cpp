// The sign toggle's hover look followed through real pointer events: the hover timer runs
// only while the state can still change, so a still pointer, or one outside the window,
// wakes nothing.
#include "widgets/panel_rig.h"

#include "platform/qt_bridge.h"

#include <QImage>
#include <QTimerEvent>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace zarnel {
namespace {

using testing::PanelRig;
using testing::solidColourOf;

// Timer events that reach one object.
class TimerCounter : public QObject {
public:
    explicit TimerCounter(QObject* watched) { watched->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Timer) {
            ++count;
        }
        return false;
    }
};

// Delivers the hover timer's ticks until it stops; how many it took, or -1 if it keeps
// running.
int settle(NumberPanel& panel) {
    for (int ticks = 0; ticks < 5; ++ticks) {
        if (!panel.hoverTimerActive()) {
            return ticks;
        }
        QTimerEvent tick(panel.hoverTimerEventId());
        QCoreApplication::sendEvent(&panel, &tick);
    }
    return panel.hoverTimerActive() ? -1 : 5;
}

// Settles the three number panels; the most ticks any of them took, or -1.
int settleAll(PanelRig& rig) {
    int most = 0;
    for (int n = 1; n <= 3; ++n) {
        const int ticks = settle(rig.numbers(n));
        most = ticks < 0 || most < 0 ? -1 : std::max(most, ticks);
    }
    return most;
}

// Shows the rig and puts the pointer on the window's own surface, away from the panels,
// with the 32-bit panel's column active and every hover timer settled.
QWindow* prepare(PanelRig& rig) {
    if (!rig.show()) {
        return nullptr;
    }
    QWindow* window = rig.window().windowHandle();
    // Two moves: a move to where the pointer already is counts for nothing.
    QTest::mouseMove(window, QPoint(3, 3));
    QTest::mouseMove(window, QPoint(4, 4));
    rig.panel(1).setActiveColumn(1);
    settleAll(rig);
    return window;
}

// The colour the window shows at a panel point.
Colorref shown(ValuePanel& panel, QPoint p) {
    const QImage image = panel.grab().toImage().convertToFormat(QImage::Format_RGB32);
    return colorrefFromPixel(image.pixel(p));
}

enum class Where { Toggle, Surface, ChildField, Outside };

struct Step {
    const char* name;
    Where where;
    int toggleHover;
    Colorref toggleColour;
};

TEST(PanelHover, FollowsThePointerAndStopsTickingOnceSettled) {
    PanelRig rig; // signed columns: bright toggle 155, blue-lettered 161
    QWindow* window = prepare(rig);
    ASSERT_NE(window, nullptr);
    NumberPanel& word = rig.numbers(1);
    const QPoint toggle(80, 10);
    auto moveTo = [&](Where where) {
        switch (where) {
        case Where::Toggle:
            QTest::mouseMove(window, word.mapTo(&rig.window(), toggle));
            break;
        case Where::Surface:
            QTest::mouseMove(window, word.mapTo(&rig.window(), QPoint(300, 80)));
            break;
        case Where::ChildField:
            QTest::mouseMove(window, word.decField(1)->mapTo(&rig.window(), QPoint(5, 5)));
            break;
        case Where::Outside: {
            // What the window system reports when the pointer leaves the window.
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(window, &leave);
            break;
        }
        }
    };

    const Step steps[] = {
        {"onto the toggle", Where::Toggle, 1, solidColourOf(BitmapId::ToggleSignedHover)},
        {"away over the plain surface", Where::Surface, 0,
         solidColourOf(BitmapId::ToggleSignedBright)},
        {"back onto the toggle", Where::Toggle, 1, solidColourOf(BitmapId::ToggleSignedHover)},
        {"onto a child field", Where::ChildField, 0, solidColourOf(BitmapId::ToggleSignedBright)},
        {"back onto the toggle again", Where::Toggle, 1,
         solidColourOf(BitmapId::ToggleSignedHover)},
        {"out of the window", Where::Outside, 0, solidColourOf(BitmapId::ToggleSignedBright)},
    };
    for (const Step& step : steps) {
        moveTo(step.where);
        const int ticks = settleAll(rig);
        EXPECT_GE(ticks, 0) << step.name << ": the timer keeps running";
        EXPECT_LE(ticks, 3) << step.name;
        EXPECT_EQ(word.toggleHover(), step.toggleHover) << step.name;
        EXPECT_EQ(shown(word, toggle), step.toggleColour) << step.name;
        for (int n = 1; n <= 3; ++n) {
            EXPECT_FALSE(rig.numbers(n).hoverTimerActive()) << step.name << ", panel " << n;
        }
    }
}

TEST(PanelHover, AStillPointerWakesNothing) {
    PanelRig rig;
    QWindow* window = prepare(rig);
    ASSERT_NE(window, nullptr);
    NumberPanel& word = rig.numbers(1);
    QTest::mouseMove(window, word.mapTo(&rig.window(), QPoint(80, 10)));
    settleAll(rig);
    ASSERT_EQ(word.toggleHover(), 1);

    std::vector<std::unique_ptr<TimerCounter>> counters;
    for (int n = 1; n <= 4; ++n) {
        counters.push_back(std::make_unique<TimerCounter>(&rig.panel(n)));
    }
    QTest::qWait(1000);
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(counters[std::size_t(n - 1)]->count, 0) << "panel " << n;
    }
    EXPECT_EQ(word.toggleHover(), 1);
    EXPECT_EQ(shown(word, QPoint(80, 10)), solidColourOf(BitmapId::ToggleSignedHover));

    // A change of the active column under the still pointer is seen all the same.
    word.setActiveColumn(0);
    settle(word);
    EXPECT_EQ(word.toggleHover(), 0);
    word.setActiveColumn(1);
    settle(word);
    EXPECT_EQ(word.toggleHover(), 1);
}

TEST(PanelHover, AClickOnTheToggleShowsTheNewSignAtTheNextTick) {
    PanelRig rig;
    QWindow* window = prepare(rig);
    ASSERT_NE(window, nullptr);
    NumberPanel& word = rig.numbers(1);
    const QPoint at = word.mapTo(&rig.window(), QPoint(80, 10));
    QTest::mouseMove(window, at);
    settle(word);
    QTest::mouseClick(window, Qt::LeftButton, {}, at);
    EXPECT_FALSE(word.isColumnSigned(1));
    settle(word);
    EXPECT_EQ(word.toggleHover(), 1);
    EXPECT_EQ(shown(word, QPoint(80, 10)),
              solidColourOf(BitmapId::ToggleUnsignedHover)); // unsigned, blue-lettered
}

} // namespace
} // namespace zarnel
