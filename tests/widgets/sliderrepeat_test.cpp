// A held arrow key on a colour slider as X11 may report it: auto-repeats as release/press
// pairs that Qt does not always mark, told from a real release by their time stamps.
#include "panel_rig.h"

#include "controls/channelslider.h"

#include <QApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

namespace zarnel {
namespace {

using testing::PanelRig;
using Slider = ChannelSlider;

class SliderRepeatTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(rig.show());
        red().setFocus();
    }
    Slider& red() { return *rig.colour().slider(0); }

    void send(QEvent::Type type, Qt::Key key, unsigned long timestamp) {
        QKeyEvent e(type, key, Qt::NoModifier);
        e.setTimestamp(timestamp);
        QApplication::sendEvent(&red(), &e);
    }

    PanelRig rig;
};

TEST_F(SliderRepeatTest, UnmarkedPairsWithOneTimeStampAreRepeats) {
    struct Case {
        const char* what;
        Qt::Key released;
        unsigned long releaseTime;
        unsigned long pressTime;
        bool repeat;
    };
    const Case cases[] = {
        {"release and press stamped alike", Qt::Key_Right, 5000, 5000, true},
        {"the server's clock ticked between them", Qt::Key_Right, 5000, 5001, true},
        {"10 ms apart", Qt::Key_Right, 5000, 5010, true},
        {"a finger's 40 ms apart: a real release", Qt::Key_Right, 5000, 5040, false},
        {"another key released", Qt::Key_Shift, 5000, 5000, false},
        {"events without time stamps", Qt::Key_Right, 0, 0, false},
    };
    for (const Case& c : cases) {
        // A fresh hold from 200: ten key-downs of 1 in unmarked pairs 100 ms apart.
        send(QEvent::KeyRelease, Qt::Key_Right, 0);
        rig.setValue(200);
        unsigned long t = 1000;
        send(QEvent::KeyPress, Qt::Key_Right, t);
        for (int i = 1; i < 10; ++i) {
            t += 100;
            send(QEvent::KeyRelease, Qt::Key_Right, t);
            send(QEvent::KeyPress, Qt::Key_Right, t);
        }
        ASSERT_EQ(red().sliderValue(), 190) << c.what;
        // The pair under test, then the eleventh key-down.
        send(QEvent::KeyRelease, c.released, c.releaseTime);
        send(QEvent::KeyPress, Qt::Key_Right, c.pressTime);
        EXPECT_EQ(red().sliderValue(), c.repeat ? 180 : 189) << c.what;
    }
}

TEST_F(SliderRepeatTest, HeldKeyReportedAsUnmarkedPairsStepsByTenAfterTen) {
    rig.setValue(200);
    unsigned long t = 70000;
    send(QEvent::KeyPress, Qt::Key_Right, t);
    for (int i = 1; i < 24; ++i) {
        t += 100;
        send(QEvent::KeyRelease, Qt::Key_Right, t);
        send(QEvent::KeyPress, Qt::Key_Right, t);
    }
    EXPECT_EQ(red().sliderValue(), 50) << "24 key-downs: 10 of 1, 14 of 10";
    send(QEvent::KeyRelease, Qt::Key_Right, t + 30);
    send(QEvent::KeyPress, Qt::Key_Left, t + 300);
    EXPECT_EQ(red().sliderValue(), 51) << "after a real release, steps of 1 again";
}

} // namespace
} // namespace zarnel
