/*
 * Runs the settings dialog and the about dialog as real widgets and checks their layout, their
 * focus order, how they close and what they leave behind. The settings tests share a fixture that
 * owns a settings record, a profile named after the running test and the dialog built over both. A
 * test opens the dialog, clicks or types, then reads the outcome from the dialog's result, from
 * the record and from the store. The about tests build a dialog of their own, compare its pixels
 * with the bitmap resource, or send it mouse, key and native events and watch whether it stays
 * visible.
 */
#include "app/aboutdialog.h"
#include "app/imagebutton.h"
#include "app/settingsdialog.h"
#include "platform/resources.h"
#include "platform/settings_store.h"
#include "support/store_access.h"

#include <functional>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTest>

#include <QAbstractEventDispatcher>
#include <QCursor>
#include <QWindow>

#ifndef _WIN32
#include <xcb/xinput.h>
#include <xcb/xproto.h>
#endif

#include <gtest/gtest.h>

namespace zarnel {
namespace {

class SettingsDialogTest : public ::testing::Test {
protected:
    // The test's own name is part of the profile name, so no two tests of this fixture share a
    // store. current_test_info() is null outside a running test, but GoogleTest builds a new
    // fixture for each test while that test is current.
    SettingsDialogTest()
        : profile(QStringLiteral("Tolvik_Zarnel"),
                  QStringLiteral("SettingsDialogTest_") +
                      QString::fromLatin1(
                          ::testing::UnitTest::GetInstance()->current_test_info()->name())) {}
    // Clearing beforehand also removes what an interrupted earlier run left. The checks that no
    // store exists after a cancel depend on this start.
    void SetUp() override { test::clearStore(profile); }

    // May be called again within a test: the new dialog is built first, then the assignment
    // destroys the old one. The wait matters because focus and key checks need an active window.
    // It is an EXPECT since an ASSERT returns without a value, which a function returning a
    // reference can't do.
    SettingsDialog& openShown() {
        dialog = std::make_unique<SettingsDialog>(settings, profile);
        dialog->show();
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        return *dialog;
    }
    QString stored(const char* name) const { return test::storedText(profile, name); }

    Settings settings;
    IniFileProfile profile;
    // Declared after the record and the profile it is built from, so it is destroyed before them.
    std::unique_ptr<SettingsDialog> dialog;
};

TEST_F(SettingsDialogTest, BoxesShowTheRecordAtTheirPlaces) {
    struct Expected {
        int id;
        const char* text;
        QRect rect;
        bool checkedByDefault;
    };
    // The order of the rows matters as well as their contents: the walk along the focus chain at
    // the end of the test expects the boxes in this order.
    const Expected boxes[] = {
        {1007, "Apply Alpha on RGB circle", {27, 24, 180, 20}, true},
        {1008, "Add Win color sign (x)", {27, 76, 180, 20}, true},
        {1009, "Add Web color sign (#)", {27, 50, 180, 20}, true},
        {1010, "Bits bar zero indexed", {27, 102, 180, 20}, false},
        {1011, "All hex to UPPERCASE", {222, 24, 191, 20}, true},
        {1012, "Select all text on focus", {222, 50, 191, 20}, true},
        {1013, "Show plus sign on decimals", {222, 76, 191, 20}, false},
        {1014, "Zero fill values", {222, 102, 191, 20}, true},
        {1015, "Display main window logo", {27, 128, 180, 20}, false},
    };
    openShown();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Zarnel Settings"));
    EXPECT_EQ(dialog->size(), QSize(417, 226));
    EXPECT_EQ(dialog->okButton()->geometry(), QRect(177, 184, 32, 32));
    EXPECT_EQ(dialog->cancelButton()->geometry(), QRect(213, 184, 32, 32));
    EXPECT_TRUE(dialog->okButton()->hasFocus());
    EXPECT_TRUE(dialog->okButton()->showsHighlighted());
    for (const Expected& e : boxes) {
        QCheckBox* box = dialog->checkBox(e.id);
        // An ASSERT, because the checks below dereference the box; an unknown id ends the test
        // here.
        ASSERT_NE(box, nullptr) << e.id;
        EXPECT_EQ(box->text(), QString::fromLatin1(e.text)) << e.id;
        EXPECT_EQ(box->geometry(), e.rect) << e.id;
        EXPECT_EQ(box->isChecked(), e.checkedByDefault) << e.id;
    }

    // Tab order: OK, Cancel, then the boxes in template order.
    QWidget* w = dialog->okButton();
    // The focus chain also holds widgets that take no focus, so an extra child placed between two
    // of these would fail the walk, not just a wrong order.
    w = w->nextInFocusChain();
    EXPECT_EQ(w, dialog->cancelButton());
    for (const Expected& e : boxes) {
        w = w->nextInFocusChain();
        EXPECT_EQ(w, dialog->checkBox(e.id));
    }
}

TEST_F(SettingsDialogTest, EachBoxStartsFromItsOwnFlag) {
    for (const auto& box : SettingsDialog::kBoxes) {
        // Each pass starts again from the defaults and inverts one flag, so exactly one box should
        // differ from its usual state. A box tied to another box's flag then shows up twice: it
        // misses its own change and follows a foreign one.
        settings = Settings{};
        settings.*box.flag = !(settings.*box.flag);
        SettingsDialog d(settings, profile);
        for (const auto& other : SettingsDialog::kBoxes) {
            EXPECT_EQ(d.checkBox(other.id)->isChecked(), settings.*other.flag)
                << "flag of " << box.id << ", box " << other.id;
        }
    }
}

TEST_F(SettingsDialogTest, OkCopiesEveryBoxAndSavesAllTwelveValues) {
    // These two have no box in the dialog. Values other than the defaults show that OK saves what
    // the record holds for them; the 16-bit one is left at its default, 3.
    settings.signSet32 = 0;
    settings.signSet8 = 9;
    openShown();
    for (const auto& box : SettingsDialog::kBoxes) {
        // Each box is inverted from what it shows, so after OK each flag must be the opposite of
        // its default, whatever that default is.
        dialog->checkBox(box.id)->setChecked(!dialog->checkBox(box.id)->isChecked());
    }
    dialog->okButton()->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->isVisible());
    const Settings defaults;
    for (const auto& box : SettingsDialog::kBoxes) {
        EXPECT_EQ(settings.*box.flag, !(defaults.*box.flag)) << box.id;
    }
    // Starts from the defaults, so it can equal the changed record only if load() finds the
    // changed values in the store. The raw texts below pin the stored form too, such as "1" for a
    // set flag.
    Settings reread;
    reread.load(profile);
    EXPECT_EQ(reread, settings);
    EXPECT_EQ(stored("32BITSignSet"), QStringLiteral("0"));
    EXPECT_EQ(stored("16BITSignSet"), QStringLiteral("3"));
    EXPECT_EQ(stored("8BITSignSet"), QStringLiteral("9"));
    EXPECT_EQ(stored("BitsZeroIndex"), QStringLiteral("1"));
}

TEST_F(SettingsDialogTest, EnterConfirmsUnlessCancelHasTheFocus) {
    openShown();
    // The focus sits on a check box, not on OK, so the Return key has to reach OK from elsewhere
    // in the dialog.
    dialog->checkBox(1010)->setFocus();
    QTest::keyClick(dialog->checkBox(1010), Qt::Key_Return);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(stored("BitsZeroIndex"), QStringLiteral("0")) << "saved even without a change";

    // The first half saved a store, which would make the last check of this test fail. The record
    // needs no reset, since the first half changed no box and bitsZeroIndex is still false.
    test::clearStore(profile);
    openShown();
    dialog->checkBox(1010)->setChecked(true);
    dialog->cancelButton()->setFocus();
    QTest::keyClick(dialog->cancelButton(), Qt::Key_Return);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(settings.bitsZeroIndex);
    EXPECT_FALSE(test::storeExists(profile));
}

TEST_F(SettingsDialogTest, CancelAndEscapeTouchNothing) {
    // Both rounds use the same record and profile, so the second one also relies on the first
    // having left them alone.
    for (const bool escape : {false, true}) {
        openShown();
        for (const auto& box : SettingsDialog::kBoxes) {
            dialog->checkBox(box.id)->setChecked(!dialog->checkBox(box.id)->isChecked());
        }
        if (escape) {
            // Sent to the dialog itself, so the result does not depend on which child has the
            // focus.
            QTest::keyClick(dialog.get(), Qt::Key_Escape);
        } else {
            dialog->cancelButton()->click();
        }
        EXPECT_FALSE(dialog->isVisible()) << escape;
        EXPECT_EQ(dialog->result(), QDialog::Rejected) << escape;
        EXPECT_EQ(settings, Settings{}) << escape;
        EXPECT_FALSE(test::storeExists(profile)) << escape;
    }
}

TEST_F(SettingsDialogTest, BlackBandBehindTheButtons) {
    openShown();
    // The dialog is 417 by 226, so (0, 173) and (416, 225) are opposite corners of the band and
    // (100, 200) lies inside it. Row 172 is the last one above it. The mask drops the alpha byte
    // and leaves the colour to compare.
    const QImage shown = dialog->grab().toImage();
    for (const QPoint p : {QPoint(0, 173), QPoint(416, 225), QPoint(100, 200)}) {
        EXPECT_EQ(shown.pixel(p) & 0xFFFFFF, 0x000000u) << p.x() << "," << p.y();
    }
    EXPECT_NE(shown.pixel(0, 172) & 0xFFFFFF, 0x000000u);
    // The buttons blend over black: a transparent corner pixel stays black.
    EXPECT_EQ(shown.pixel(177, 184) & 0xFFFFFF, 0x000000u);
}

// Its OK button and its words are there for the keyboard and a screen reader, yet every
// pixel is the picture's (or the black column beside it).
TEST(AboutDialog, PictureOnBlackWithAButtonAndWordsThatDrawNothing) {
    AboutDialog about;
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About Zarnel"));
    EXPECT_EQ(about.size(), QSize(422, 263));
    EXPECT_TRUE(about.okButton()->isVisible());
    EXPECT_FALSE(about.okButton()->geometry().isEmpty());
    EXPECT_TRUE(about.textLabel()->isVisible());
    EXPECT_TRUE(about.textLabel()->text().contains(QStringLiteral("All rights reserved")));
    const auto picture = loadBitmapResource(AboutDialog::kPictureId);
    // Both ASSERTs guard the loop below, which reads picture columns 0 to 420. The dialog is one
    // pixel wider, and its column 421 is the black one.
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width(), 421);
    const QImage shown = about.grab().toImage();
    // Counted rather than checked one by one: the area has 422 x 263 = 110986 pixels, and a wrong
    // picture would otherwise print a failure for each of them.
    int differing = 0;
    for (int y = 0; y < 263; ++y) {
        for (int x = 0; x < 422; ++x) {
            const std::uint32_t expected = x < 421 ? picture->pixel(x, y) & 0xFFFFFF : 0;
            differing += (shown.pixel(x, y) & 0xFFFFFF) != expected ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST(AboutDialog, ClosesOnReleaseEnterAndEscape) {
    struct Case {
        const char* name;
        std::function<void(AboutDialog&)> act;
        int result;
    };
    const Case cases[] = {
        {"left button released on the picture",
         [](AboutDialog& d) { QTest::mouseClick(&d, Qt::LeftButton, {}, QPoint(300, 200)); },
         QDialog::Accepted},
        {"Enter", [](AboutDialog& d) { QTest::keyClick(&d, Qt::Key_Return); }, QDialog::Accepted},
        {"Escape", [](AboutDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, QDialog::Rejected},
    };
    for (const Case& c : cases) {
        AboutDialog about;
        // A new QDialog already has the result 0, which is Rejected, so without this the Escape
        // row would pass even if closing set no result.
        about.setResult(-1);
        about.show();
        c.act(about);
        EXPECT_FALSE(about.isVisible()) << c.name;
        EXPECT_EQ(about.result(), c.result) << c.name;
    }
    // A fresh dialog, as those of the loop are closed by now. Place and event type match the first
    // row; only the button differs.
    AboutDialog about;
    about.show();
    QTest::mouseClick(&about, Qt::RightButton, {}, QPoint(300, 200));
    EXPECT_TRUE(about.isVisible()) << "only the left button closes it";
}

// The dialog closes when the left button comes up on it, wherever it went down: a press on
// it released elsewhere keeps it open, and a press elsewhere released on it closes it. On
// X11 that release goes to the window that took the press, so the dialog hears it from the
// window system with its place on the screen.
TEST(AboutDialog, ClosesWhereTheLeftButtonComesUpNotWhereItWentDown) {
    {
        AboutDialog about;
        about.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
        // The events go to the native window rather than to the widget, so they take Qt's own
        // mouse routing. The press makes the dialog the grabber, and it therefore gets the release
        // even at (500, 200), beyond its width of 422, or at y = -5.
        QWindow* window = about.windowHandle();
        QTest::mousePress(window, Qt::LeftButton, {}, QPoint(300, 200));
        QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(500, 200));
        EXPECT_TRUE(about.isVisible()) << "pressed on it, released beside it";
        QTest::mousePress(window, Qt::LeftButton, {}, QPoint(300, 200));
        QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(300, -5));
        EXPECT_TRUE(about.isVisible()) << "pressed on it, released above it";
    }
    {
        AboutDialog about;
        about.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
        // The position is in screen coordinates. The dialog may close later than this call
        // returns, so the event loop runs once before it is held to be still open, and the second
        // case polls until it has gone.
        about.leftReleasedElsewhere(about.mapToGlobal(QPoint(-3, 100)));
        QCoreApplication::processEvents();
        EXPECT_TRUE(about.isVisible()) << "a release elsewhere, beside it";
        about.leftReleasedElsewhere(about.mapToGlobal(QPoint(10, 100)));
        QTRY_VERIFY(!about.isVisible());
        EXPECT_EQ(about.result(), QDialog::Accepted);
    }
}

#ifndef _WIN32
// What X11 sends for a release over the dialog after a press on another window of the
// program: a ButtonRelease for that other window, through XInput 2 where the server has it
// (Qt's usual case) or the core protocol. The dialog takes the pointer's place from Qt.
TEST(AboutDialog, HearsAnX11ReleaseThatWentToAnotherWindow) {
    constexpr xcb_window_t kMainWindow = 0x4200001; // not the dialog's
    // Hands the event to the filters installed on the dispatcher, as Qt's X11 platform code does
    // with what it reads from the server. The type name tells a filter how to read the pointer.
    const auto core = [](std::uint8_t button) {
        xcb_button_release_event_t e{};
        e.response_type = XCB_BUTTON_RELEASE;
        e.detail = button;
        e.event = kMainWindow;
        qintptr result = 0;
        QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", &e, &result);
    };
    // Extension events share one response type, XCB_GE_GENERIC, and are told apart by event_type,
    // so a filter that looks at the response type alone would miss this form.
    const auto xi2 = [](std::uint8_t button) {
        xcb_input_button_release_event_t e{};
        e.response_type = XCB_GE_GENERIC;
        e.event_type = XCB_INPUT_BUTTON_RELEASE;
        e.detail = button;
        e.event = kMainWindow;
        qintptr result = 0;
        QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", &e, &result);
    };
    // The two lambdas have different types, and a braced list needs a single one, hence the
    // std::function wrappers.
    for (const auto& send :
         {std::function<void(std::uint8_t)>(core), std::function<void(std::uint8_t)>(xi2)}) {
        AboutDialog about;
        about.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
        // The dialog is 263 high, so y = 300 is below it and y = 100 is on it. The cases that must
        // keep it open come first: the left button (1) off the dialog, then the right button (3)
        // on it. The last send differs from each in one respect only.
        QCursor::setPos(about.mapToGlobal(QPoint(200, 300)));
        send(1);
        QCoreApplication::processEvents();
        EXPECT_TRUE(about.isVisible()) << "below the dialog";
        QCursor::setPos(about.mapToGlobal(QPoint(200, 100)));
        send(3);
        QCoreApplication::processEvents();
        EXPECT_TRUE(about.isVisible()) << "the right button";
        send(1);
        QTRY_VERIFY(!about.isVisible());
        EXPECT_EQ(about.result(), QDialog::Accepted);
    }
}
#endif

} // namespace
} // namespace zarnel
