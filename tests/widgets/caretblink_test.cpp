// The caret of the focused field stops blinking after a while without input, stays shown,
// and blinks again from the next key or mouse event.
#include "app/caretblink.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QStyleHints>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace zarnel {
namespace {

// Counts the timer events of a line edit and its text control, which runs the caret's
// timer: a blinking caret is their only one.
struct TimerCounter : QObject {
    int timers = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Timer) {
            ++timers;
        }
        return false;
    }
};

class CaretBlinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_flashTime = QGuiApplication::styleHints()->cursorFlashTime();
        // A fast blink (a 20 ms timer), so that a blinking caret shows at once.
        QGuiApplication::styleHints()->setCursorFlashTime(40);
        m_edit = new QLineEdit(&m_window);
        m_edit->setFrame(false);
        m_edit->resize(120, 24);
        m_window.resize(140, 40);
        m_window.show();
        m_window.activateWindow();
        m_edit->setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
        ASSERT_TRUE(m_edit->hasFocus());
        m_edit->installEventFilter(&m_counter);
        for (QObject* child : m_edit->findChildren<QObject*>()) {
            child->installEventFilter(&m_counter);
        }
    }
    void TearDown() override { QGuiApplication::styleHints()->setCursorFlashTime(m_flashTime); }

    // The caret of the empty field is the only text-coloured pixel in it.
    bool caretShown() const {
        const QImage image = m_edit->grab().toImage();
        const QRgb text = m_edit->palette().color(QPalette::Text).rgb();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) == text) {
                    return true;
                }
            }
        }
        return false;
    }

    QWidget m_window;
    QLineEdit* m_edit = nullptr;
    TimerCounter m_counter;
    int m_flashTime = 0;
};

TEST_F(CaretBlinkTest, StopsShownAfterTheTimeoutAndBlinksAgainWithInput) {
    // The caret ticks every 20 ms; it stops after 300 ms without input.
    const CaretBlinkTimeout blink(300);
    EXPECT_TRUE(blink.isBlinking());
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_counter.timers > 0; })) << "no blinking";

    ASSERT_TRUE(QTest::qWaitFor([&] { return !blink.isBlinking(); }));
    EXPECT_EQ(QGuiApplication::styleHints()->cursorFlashTime(), 0);
    m_counter.timers = 0;
    for (int look = 0; look < 5; ++look) {
        QTest::qWait(40);
        EXPECT_TRUE(caretShown()) << "look " << look;
    }
    EXPECT_EQ(m_counter.timers, 0) << "the caret's timer still runs";

    struct Input {
        const char* what;
        void (*send)(QLineEdit*);
    };
    const Input inputs[] = {
        {"a key", [](QLineEdit* edit) { QTest::keyClick(edit, Qt::Key_A); }},
        {"a click", [](QLineEdit* edit) { QTest::mouseClick(edit, Qt::LeftButton); }},
        {"a pointer move", [](QLineEdit* edit) { QTest::mouseMove(edit, QPoint(6, 6)); }},
    };
    for (const Input& input : inputs) {
        ASSERT_FALSE(blink.isBlinking()) << input.what;
        input.send(m_edit);
        EXPECT_TRUE(blink.isBlinking()) << input.what;
        EXPECT_EQ(QGuiApplication::styleHints()->cursorFlashTime(), 40) << input.what;
        m_counter.timers = 0;
        EXPECT_TRUE(QTest::qWaitFor([&] { return m_counter.timers > 0; }))
            << input.what << ": no blinking";
        // And it stops again without more.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !blink.isBlinking(); })) << input.what;
    }
}

TEST_F(CaretBlinkTest, TheEndGivesTheFlashTimeBack) {
    {
        const CaretBlinkTimeout blink(20);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !blink.isBlinking(); }));
        EXPECT_EQ(QGuiApplication::styleHints()->cursorFlashTime(), 0);
    }
    EXPECT_EQ(QGuiApplication::styleHints()->cursorFlashTime(), 40);
}

} // namespace
} // namespace zarnel
