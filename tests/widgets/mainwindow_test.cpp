/*
 * Drives the complete main window by keys, mouse, menus and dialogs and checks its geometry and
 * pixels, the one value its panels share, and what reaches the stored settings. A test fills in
 * the fixture's settings, opens the window, acts on it and reads back both the settings and the
 * store. Dialogs and the surface menu hold up the call that opens them, so a test first arms
 * whenShown() or whenModal() with what to do once they appear, and that action has to close them
 * again.
 */
#include "app/mainwindow.h"
#include "app/settingsdialog.h"
#include "fields/numberfield.h"
#include "panel/numberpanel.h"
#include "platform/resources.h"
#include "platform/services.h"
#include "platform/settings_store.h"
#include "support/store_access.h"
#include "support/when_shown.h"

#include <functional>
#include <memory>

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRegion>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#ifdef _WIN32
#include <windows.h>
#endif

#include <gtest/gtest.h>

namespace zarnel {
namespace {

// Panel n (1 to 3) of the window, one of the number panels.
NumberPanel* numbers(MainWindow& window, int n) {
    // The cast gives nullptr when the panel is of another type; callers use the result unchecked,
    // so n must name a number panel.
    return qobject_cast<NumberPanel*>(window.panel(n));
}

using test::whenShown;

// Must be called before the code that opens the dialog, because that code does not return while
// the dialog is open. The action receives the active modal widget and has to end it.
void whenModal(std::function<void(QWidget*)> act) {
    whenShown([] { return QApplication::activeModalWidget(); }, std::move(act));
}

// Holds what outlives a single window: the settings, the store and the window itself. Tests may
// open several windows in turn over the same settings and profile, as a restart of the program
// would.
class MainWindowTest : public ::testing::Test {
protected:
    // The running test's name goes into the profile's name, so no test of this fixture reads
    // values stored by another.
    MainWindowTest()
        : profile(QStringLiteral("Tolvik_Zarnel"),
                  QStringLiteral("MainWindowTest_") +
                      QString::fromLatin1(
                          ::testing::UnitTest::GetInstance()->current_test_info()->name())) {}
    // The same test may have left values behind in an earlier run; tests that expect nothing
    // stored need an empty start.
    void SetUp() override { test::clearStore(profile); }

    // Reads the settings as they are now, so preferences must be set before the call. When a
    // window is already there, the new one is built first and the old one destroyed by the
    // assignment.
    MainWindow& open() {
        dlg = std::make_unique<MainWindow>(settings, profile);
        return *dlg;
    }
    MainWindow& openShown() {
        open();
        dlg->show();
        dlg->activateWindow();
        // A function that returns a value cannot use ASSERT, so a failure is noted here and the
        // test goes on.
        EXPECT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
        return *dlg;
    }
    // A stored value as its text; empty when it is not stored.
    QString stored(const char* name) const { return test::storedText(profile, name); }

    // The window writes its changes back into this object, so tests compare it after closing.
    // Being declared before the window, it is destroyed after it.
    Settings settings;
    IniFileProfile profile;
    std::unique_ptr<MainWindow> dlg;
};

// Holds just the numbers that change with the logo strip; heights and vertical positions are fixed
// in expectLayout().
struct Layout {
    int width;
    int panelX;
    int aboutX, settingsX, closeX;
};
// Every number with the logo is 58 more than without it, the width of the strip: 502 becomes 560,
// and the panels move from 10 to 68.
constexpr Layout kWithoutLogo{502, 10, 388, 424, 461};
constexpr Layout kWithLogo{560, 68, 446, 482, 519};

void expectLayout(const MainWindow& d, const Layout& l) {
    EXPECT_EQ(d.size(), QSize(l.width, 579));
    // The panels follow each other every 134 pixels, 124 for the panel and 10 for the gap. The
    // fourth is 130 high and ends at 542, just above the buttons at 544.
    const int tops[] = {10, 144, 278, 412};
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(d.panel(n)->geometry(), QRect(l.panelX, tops[n - 1], 483, n == 4 ? 130 : 124))
            << "panel " << n;
    }
    EXPECT_EQ(d.aboutButton()->geometry(), QRect(l.aboutX, 544, 32, 32));
    EXPECT_EQ(d.settingsButton()->geometry(), QRect(l.settingsX, 544, 32, 32));
    EXPECT_EQ(d.closeButton()->geometry(), QRect(l.closeX, 544, 32, 32));
}

TEST_F(MainWindowTest, DefaultLayoutWithoutLogoStrip) {
    open();
    EXPECT_FALSE(dlg->logoShown());
    expectLayout(*dlg, kWithoutLogo);
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Halvern Zarnel"));
    EXPECT_FALSE(dlg->windowIcon().isNull());
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Halving odd sizes can move the centre by a pixel in each direction, hence the tolerance of
    // 2.
    EXPECT_LE((dlg->frameGeometry().center() - area.center()).manhattanLength(), 2);
}

TEST_F(MainWindowTest, LogoStripAtStartFillsTheLeftEdge) {
    settings.displayMainDialogLogo = true;
    openShown();
    expectLayout(*dlg, kWithLogo);
    const auto logo = loadBitmapResource(MainWindow::kLogoId);
    const auto background = loadBitmapResource(MainWindow::kBackgroundId);
    ASSERT_TRUE(logo && background);
    ASSERT_EQ(dlg->logoWidth(), 58);
    const QImage shown = dlg->grab().toImage();
    // The first row, one in the middle and the last of the 579 rows. In each, column 57 is the
    // last of the logo and column 58 already shows column 0 of the background.
    for (int y : {0, 300, 578}) {
        EXPECT_EQ(shown.pixel(0, y) & 0xFFFFFF, logo->pixel(0, y) & 0xFFFFFF) << y;
        EXPECT_EQ(shown.pixel(57, y) & 0xFFFFFF, logo->pixel(57, y) & 0xFFFFFF) << y;
        EXPECT_EQ(shown.pixel(58, y) & 0xFFFFFF, background->pixel(0, y) & 0xFFFFFF) << y;
    }
}

TEST_F(MainWindowTest, ScaleTwoDrawsEveryPixelAsAWholeBlock) {
    // A scale-2 output (a Wayland output of scale 2, or a scale factor of 2) paints the
    // window at twice the pixels. Bitmaps and drawn surfaces must turn into 2 x 2 blocks of
    // the same colour, never smoothed; only the fields' text is drawn anew, finer.
    settings.displayMainDialogLogo = true;
    // Brings the float panel and the bitmaps below the normal window into the comparison.
    settings.displayFloatPanel = true;
    openShown();
    ASSERT_TRUE(dlg->floatPanelShown());
    const auto renderAt = [this](int scale) {
        QImage image(dlg->size() * scale, QImage::Format_RGB32);
        // Makes the painter work in window coordinates while the image has scale times as many
        // pixels each way.
        image.setDevicePixelRatio(scale);
        // A new QImage has undefined contents; filling it makes both pictures comparable even
        // where nothing is painted.
        image.fill(Qt::magenta);
        dlg->render(&image);
        return image;
    };
    const QImage one = renderAt(1);
    const QImage two = renderAt(2);
    // Collects the visible fields' rectangles in window coordinates, since their text is allowed
    // to differ between the scales.
    QRegion text;
    for (const QLineEdit* field : dlg->findChildren<QLineEdit*>()) {
        if (field->isVisible()) {
            text += QRect(field->mapTo(dlg.get(), QPoint(0, 0)), field->size());
        }
    }
    // An empty region would mean that no field was found and the exclusion below had no effect.
    ASSERT_FALSE(text.isEmpty());
    int differing = 0;
    QPoint first;
    for (int y = 0; y < two.height(); ++y) {
        for (int x = 0; x < two.width(); ++x) {
            // Integer division leads back to the pixel of the single-scale picture: (7, 5) belongs
            // to the block of (3, 2).
            const QPoint at(x / 2, y / 2);
            // The order of the conditions matters: the counter rises only for a differing pixel
            // outside the fields, and just the first of them is kept for the message.
            if (!text.contains(at) && two.pixel(x, y) != one.pixel(at) && differing++ == 0) {
                first = QPoint(x, y);
            }
        }
    }
    EXPECT_EQ(differing, 0) << "first at " << first.x() << "," << first.y();
}

TEST_F(MainWindowTest, ShowLogoMovesPanelsAndButtonsAndResizesToTheRight) {
    open();
    const auto logo = loadBitmapResource(MainWindow::kLogoId);
    const auto background = loadBitmapResource(MainWindow::kBackgroundId);
    ASSERT_TRUE(logo && background);
    // Takes a new picture for each reading, so it shows the window as it is after the latest
    // change.
    auto shownAt = [&](int x, int y) { return dlg->grab().toImage().pixel(x, y) & 0xFFFFFF; };
    const QPoint corner = dlg->pos();
    EXPECT_EQ(shownAt(0, 300), background->pixel(0, 300) & 0xFFFFFF);

    dlg->showLogo(true);
    expectLayout(*dlg, kWithLogo);
    // The window grows and shrinks at its right edge; the corner must not move.
    EXPECT_EQ(dlg->pos(), corner);
    EXPECT_EQ(dlg->backgroundLeft(), 58);
    EXPECT_EQ(shownAt(0, 300), logo->pixel(0, 300) & 0xFFFFFF);
    EXPECT_EQ(shownAt(58, 300), background->pixel(0, 300) & 0xFFFFFF);
    dlg->showLogo(true); // no change asked: nothing moves
    expectLayout(*dlg, kWithLogo);

    dlg->showLogo(false);
    expectLayout(*dlg, kWithoutLogo);
    EXPECT_EQ(dlg->pos(), corner);
    EXPECT_EQ(dlg->backgroundLeft(), 0);
    EXPECT_EQ(shownAt(0, 300), background->pixel(0, 300) & 0xFFFFFF);
    // This is the last pixel of the 502 x 579 window, so the far corner is checked after shrinking
    // too.
    EXPECT_EQ(shownAt(501, 578), background->pixel(501, 578) & 0xFFFFFF);
}

TEST_F(MainWindowTest, StartsWithOneModelValueZeroAndFocusInTheFirstField) {
    openShown();
    // The order counts too: the views are expected in the order of the panels.
    const std::vector<ValueView*> expected{dlg->panel(1), dlg->panel(2), dlg->panel(3),
                                           dlg->panel(4)};
    EXPECT_EQ(dlg->model().views(), expected);
    EXPECT_EQ(dlg->model().value(), 0u);
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(dlg->panel(n)->parentWidget(), dlg.get()) << n;
        // Compares addresses: the panels must share the window's model itself, since equal values
        // in separate models would come apart at the first change.
        EXPECT_EQ(&dlg->panel(n)->model(), &dlg->model()) << n;
    }
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(dlg->panel(n)->decField(1)->text(), QStringLiteral("0")) << n;
    }
    EXPECT_EQ(numbers(*dlg, 2)->rowField(2, Row::Hex)->text(), QStringLiteral("0000"));
    EXPECT_EQ(QApplication::focusWidget(), dlg->panel(1)->decField(1));
}

TEST_F(MainWindowTest, SignSetsAppliedAtStartAndSavedAtCloseWithOnlyExistingColumns) {
    // Bit n - 1 of a sign set belongs to column n. The set bits 1 and 2 name columns that the
    // 32-bit panel does not have.
    settings.signSet32 = 6; // bit 0 clear: the one 32-bit column is unsigned
    settings.signSet16 = 2;
    settings.signSet8 = 0xFFFFFFFF;
    openShown();
    EXPECT_FALSE(dlg->panel(1)->isColumnSigned(1));
    EXPECT_FALSE(dlg->panel(2)->isColumnSigned(1));
    EXPECT_TRUE(dlg->panel(2)->isColumnSigned(2));
    EXPECT_TRUE(dlg->panel(3)->isColumnSigned(4));
    dlg->closeButton()->click();
    EXPECT_FALSE(dlg->isVisible());
    // Saving keeps only bits that have a column: 6 & 1 is 0, 2 & 3 is 2, and 0xFFFFFFFF & 15 is
    // 15.
    EXPECT_EQ(stored("32BITSignSet"), QStringLiteral("0"));
    EXPECT_EQ(stored("16BITSignSet"), QStringLiteral("2"));
    EXPECT_EQ(stored("8BITSignSet"), QStringLiteral("15"));
    // The other preferences are written along with the sign sets.
    EXPECT_EQ(stored("HexUpperCase"), QStringLiteral("1"));
}

TEST_F(MainWindowTest, CloseSavesTheSignSetsEscapeDoesNot) {
    struct Case {
        const char* name;
        std::function<void(MainWindow&)> end;
        bool saved;
    };
    const Case cases[] = {
        {"Close button", [](MainWindow& d) { d.closeButton()->click(); }, true},
        {"window close command", [](MainWindow& d) { d.close(); }, true},
        {"Escape", [](MainWindow& d) { QTest::keyClick(&d, Qt::Key_Escape); }, false},
        {"Escape in a field",
         [](MainWindow& d) { QTest::keyClick(d.panel(1)->decField(1), Qt::Key_Escape); }, false},
    };
    for (const Case& c : cases) {
        // Without a fresh store and fresh settings, the value saved by one case would still be
        // there for the Escape cases.
        test::clearStore(profile);
        settings = Settings{};
        // Only column 1 starts signed. Switching column 2 on makes the set 3, which is saved or
        // lost depending on how the window ends.
        settings.signSet16 = 1;
        openShown();
        numbers(*dlg, 2)->toggleSign(2); // the right 16-bit column becomes signed
        c.end(*dlg);
        EXPECT_FALSE(dlg->isVisible()) << c.name;
        // The dialog's result is the same for every way out, so only the store and the settings
        // tell them apart.
        EXPECT_EQ(dlg->result(), QDialog::Rejected) << c.name;
        EXPECT_EQ(stored("16BITSignSet"), c.saved ? QStringLiteral("3") : QString()) << c.name;
        EXPECT_EQ(settings.signSet16, c.saved ? 3u : 1u) << c.name;
    }
}

TEST_F(MainWindowTest, EnterNeverClosesTheWindow) {
    openShown();
    auto* field = dlg->panel(3)->decField(2);
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("5"));
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClick(field, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(dlg->isVisible());
    // Column 2 of the byte panel covers bits 8 to 15, so a typed 5 gives 0x500 in the shared
    // value.
    EXPECT_EQ(dlg->panel(1)->value(), 0x500u) << "the field committed instead";

    for (ImageButton* button : {dlg->closeButton(), dlg->settingsButton(), dlg->aboutButton()}) {
        button->setFocus();
        // Enter goes once to the focused button and once to the window itself, where a QDialog
        // would otherwise press a default button.
        QTest::keyClick(button, Qt::Key_Return);
        QTest::keyClick(dlg.get(), Qt::Key_Return);
        EXPECT_TRUE(dlg->isVisible());
    }
    // Closing would have saved the sign sets, so an empty entry is a second sign that no close
    // took place.
    EXPECT_TRUE(stored("16BITSignSet").isEmpty());
}

TEST_F(MainWindowTest, JumpKeysMoveTheFocusAndSelectTheTextAsTabDoes) {
    openShown();
    dlg->panel(1)->decField(1)->setFocus();
    // Puts the field's accessible name and its selection into one string, so each step checks both
    // where the focus went and that the text is selected. The text in brackets makes a lost focus
    // readable in the failure message.
    const auto focused = [] {
        auto* field = qobject_cast<NumberField*>(QApplication::focusWidget());
        return field ? field->accessibleName() + (field->selectedText() == field->text()
                                                      ? QStringLiteral(" (selected)")
                                                      : QString())
                     : QStringLiteral("(no field)");
    };
    // Each step starts where the one before ended, so the order is fixed. F6 changes the panel and
    // keeps the row; going back from panel 1 it wraps round to panel 4.
    const std::pair<std::pair<Qt::Key, Qt::KeyboardModifiers>, const char*> steps[] = {
        {{Qt::Key_Down, Qt::NoModifier}, "32-bit value, hexadecimal (selected)"},
        {{Qt::Key_F6, Qt::NoModifier}, "low half, bits 1 to 16, hexadecimal (selected)"},
        {{Qt::Key_Up, Qt::NoModifier}, "low half, bits 1 to 16, decimal (selected)"},
        // Nothing above the decimal row: the focus stays.
        {{Qt::Key_Up, Qt::NoModifier}, "low half, bits 1 to 16, decimal (selected)"},
        {{Qt::Key_F6, Qt::ShiftModifier}, "32-bit value, decimal (selected)"},
        {{Qt::Key_F6, Qt::ShiftModifier}, "red, decimal (selected)"},
    };
    for (const auto& [key, expected] : steps) {
        // The key goes to whichever widget has the focus by then, as it would for a user.
        QTest::keyClick(QApplication::focusWidget(), key.first, key.second);
        EXPECT_EQ(focused(), QString::fromUtf8(expected));
    }
    EXPECT_TRUE(dlg->isVisible());
}

TEST_F(MainWindowTest, SettingsOkAppliesSavesAndRewritesEveryPanel) {
    openShown();
    // A value with letters is needed to see the change between upper and lower case.
    dlg->showValue(0xAB);
    ASSERT_EQ(numbers(*dlg, 2)->rowField(1, Row::Hex)->text(), QStringLiteral("00AB"));
    const QPoint corner = dlg->pos();
    // Armed first, because onSettings() returns only after the box is closed.
    whenModal([](QWidget* w) {
        auto* box = qobject_cast<SettingsDialog*>(w);
        ASSERT_NE(box, nullptr);
        box->checkBox(1015)->setChecked(true);  // logo
        box->checkBox(1011)->setChecked(false); // upper-case hex
        box->okButton()->click();
    });
    dlg->onSettings();
    EXPECT_TRUE(settings.displayMainDialogLogo);
    EXPECT_FALSE(settings.hexUpperCase);
    expectLayout(*dlg, kWithLogo);
    EXPECT_EQ(dlg->pos(), corner);
    // The value did not change, so the panels must have rewritten their texts for the new
    // preference alone.
    EXPECT_EQ(numbers(*dlg, 2)->rowField(1, Row::Hex)->text(), QStringLiteral("00ab"));
    EXPECT_EQ(numbers(*dlg, 3)->rowField(1, Row::Hex)->text(), QStringLiteral("ab"));
    EXPECT_EQ(stored("DisplayMainDialogLogo"), QStringLiteral("1"));
    EXPECT_EQ(stored("HexUpperCase"), QStringLiteral("0"));
    // OK stores the sign sets as well, with the window still open: 3 means that both 16-bit
    // columns are signed.
    EXPECT_EQ(stored("16BITSignSet"), QStringLiteral("3"));

    // Switched off again: everything moves back.
    whenModal([](QWidget* w) {
        auto* box = qobject_cast<SettingsDialog*>(w);
        ASSERT_NE(box, nullptr);
        box->checkBox(1015)->setChecked(false);
        box->okButton()->click();
    });
    dlg->onSettings();
    expectLayout(*dlg, kWithoutLogo);
}

TEST_F(MainWindowTest, SettingsCancelChangesNothing) {
    openShown();
    whenModal([](QWidget* w) {
        auto* box = qobject_cast<SettingsDialog*>(w);
        ASSERT_NE(box, nullptr);
        // Turns every box to its opposite, so a single preference taken over despite Cancel would
        // make the settings differ.
        for (const auto& b : SettingsDialog::kBoxes) {
            box->checkBox(b.id)->setChecked(!box->checkBox(b.id)->isChecked());
        }
        box->cancelButton()->click();
    });
    dlg->onSettings();
    EXPECT_EQ(settings, Settings{});
    // Cancel must not create the store at all, not even with unchanged values.
    EXPECT_FALSE(test::storeExists(profile));
    expectLayout(*dlg, kWithoutLogo);
}

TEST_F(MainWindowTest, DraggingByTheSurfaceOnly) {
    openShown();
    struct Case {
        const char* name;
        QPoint press;
        bool moves;
    };
    // Positions for the layout without logo. Panel 1 ends at y 134 and panel 2 begins at 144, so
    // 138 is in the gap; x 3 is left of the panels at 10; (470, 550) lies on the Close button,
    // which begins at (461, 544).
    const Case cases[] = {
        {"gap between panels 1 and 2", {200, 138}, true}, {"left margin", {3, 300}, true},
        {"strip around the buttons", {100, 560}, true},   {"on a panel", {200, 60}, false},
        {"on the Close button", {470, 550}, false},
    };
    for (const Case& c : cases) {
        const QPoint before = dlg->pos();
        QTest::mousePress(dlg.get(), Qt::LeftButton, {}, c.press);
        QTest::mouseMove(dlg.get(), c.press + QPoint(30, 12));
        QTest::mouseRelease(dlg.get(), Qt::LeftButton, {}, c.press + QPoint(30, 12));
        // Where dragging is allowed the window follows by exactly the pointer's path; elsewhere it
        // must not move at all.
        EXPECT_EQ(dlg->pos() - before, c.moves ? QPoint(30, 12) : QPoint(0, 0)) << c.name;
    }
}

TEST_F(MainWindowTest, SurfaceMenuOpensAbout) {
    openShown();
    QString itemText;
    bool aboutShown = false;
    // Armed before the context menu event, whose handling is held up by the open menu.
    whenShown([] { return QApplication::activePopupWidget(); },
              [&](QWidget* w) {
                  auto* menu = qobject_cast<QMenu*>(w);
                  ASSERT_NE(menu, nullptr);
                  ASSERT_FALSE(menu->actions().isEmpty());
                  itemText = menu->actions().front()->text();
                  // The second action is armed from inside the first, before the item is chosen,
                  // because choosing it opens About.
                  whenModal([&](QWidget* about) {
                      aboutShown = about->windowTitle() == QStringLiteral("About Zarnel");
                      QTest::keyClick(about, Qt::Key_Escape);
                  });
                  menu->setActiveAction(menu->actions().front());
                  // Choosing by key sends the item through the menu as a user would and closes the
                  // menu.
                  QTest::keyClick(menu, Qt::Key_Return);
              });
    // (3, 300) is in the left margin, outside the panels, where the window's own menu belongs.
    QContextMenuEvent onMargin(QContextMenuEvent::Mouse, QPoint(3, 300),
                               dlg->mapToGlobal(QPoint(3, 300)));
    QApplication::sendEvent(dlg.get(), &onMargin);
    EXPECT_EQ(itemText, QStringLiteral("&About Zarnel..."));
    EXPECT_TRUE(aboutShown);
}

TEST_F(MainWindowTest, FloatPanelGrowsTheWindowDownAndLeavesNoTraceOnceHidden) {
    openShown();
    const auto below = loadBitmapResource(BitmapId::BackgroundBelow);
    const auto logoBelow = loadBitmapResource(BitmapId::LogoBelow);
    ASSERT_TRUE(below && logoBelow);
    // Not a field: a caret's blink would tell two pictures of the same window apart.
    dlg->settingsButton()->setFocus();
    // The picture every later switch is measured against at the end.
    const QImage before = dlg->grab().toImage();
    const QPoint corner = dlg->pos();
    for (const bool logo : {false, true}) {
        SCOPED_TRACE(logo ? "with the logo strip" : "without the logo strip");
        dlg->showLogo(logo);
        const Layout& l = logo ? kWithLogo : kWithoutLogo;
        dlg->showFloatPanel(true);
        ValuePanel* floating = dlg->floatPanel();
        ASSERT_NE(floating, nullptr);
        // The window grows by 134, one panel of 124 and a gap of 10, and the buttons move down by
        // the same amount, from 544 to 678.
        EXPECT_EQ(dlg->size(), QSize(l.width, 579 + 134));
        EXPECT_EQ(dlg->pos(), corner);
        EXPECT_EQ(floating->geometry(), QRect(l.panelX, 546, 483, 124));
        EXPECT_EQ(floating->parentWidget(), dlg.get());
        EXPECT_EQ(dlg->aboutButton()->geometry(), QRect(l.aboutX, 678, 32, 32));
        EXPECT_EQ(dlg->settingsButton()->geometry(), QRect(l.settingsX, 678, 32, 32));
        EXPECT_EQ(dlg->closeButton()->geometry(), QRect(l.closeX, 678, 32, 32));
        // The float panel joins the model after the four fixed panels.
        EXPECT_EQ(dlg->model().views().back(), floating);
        // The background and the logo strip go on below their bitmaps.
        const QImage shown = dlg->grab().toImage();
        const int left = logo ? 58 : 0;
        // The lower bitmaps take over at window row 600, so row 650 is their row 50 and the last
        // row, 712, is their row 112.
        EXPECT_EQ(shown.pixel(left + 3, 650) & 0xFFFFFF, below->pixel(3, 50) & 0xFFFFFF);
        EXPECT_EQ(shown.pixel(left + 300, 712) & 0xFFFFFF, below->pixel(300, 112) & 0xFFFFFF);
        if (logo) {
            EXPECT_EQ(shown.pixel(3, 650) & 0xFFFFFF, logoBelow->pixel(3, 50) & 0xFFFFFF);
        }
        // Showing it twice changes nothing; the logo strip moves it with the others.
        dlg->showFloatPanel(true);
        EXPECT_EQ(dlg->floatPanel(), floating);
        dlg->showLogo(!logo);
        // The logo was switched while the float panel was shown, so it has to move along with the
        // fixed panels.
        EXPECT_EQ(floating->x(), dlg->panel(1)->x());
        dlg->showLogo(logo);

        dlg->showFloatPanel(false);
        EXPECT_EQ(dlg->floatPanel(), nullptr);
        // The hidden panel must also leave the model, which would otherwise go on updating it.
        EXPECT_EQ(dlg->model().views().size(), 4u);
        expectLayout(*dlg, l);
    }
    // The last round left the logo strip on, and the first picture was taken without it.
    dlg->showLogo(false);
    const QImage after = dlg->grab().toImage();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_TRUE(after == before) << "the default window differs after the float panel";
}

TEST_F(MainWindowTest, HidingTheFloatPanelGivesItsFocusToTheFirstField) {
    openShown();
    dlg->showFloatPanel(true);
    QWidget* floatField = dlg->floatPanel()->fieldsInCreationOrder().at(3);
    floatField->setFocus();
    ASSERT_TRUE(floatField->hasFocus());
    // Being focused made the field's column active; that mark has to pass to panel 1 together with
    // the focus.
    ASSERT_EQ(dlg->floatPanel()->activeColumn(), 1);
    dlg->showFloatPanel(false);
    EXPECT_EQ(QApplication::focusWidget(), dlg->panel(1)->decField(1));
    EXPECT_EQ(dlg->panel(1)->activeColumn(), 1);
}

TEST_F(MainWindowTest, SurfaceMenuSwitchesTheFloatPanelAndTheSwitchIsSaved) {
    openShown();
    // Opens the surface's menu, checks its last item and chooses it by key. The caller says
    // whether the item should be checked beforehand.
    const auto choose = [this](bool checkedBefore) {
        bool found = false;
        whenShown([] { return QApplication::activePopupWidget(); },
                  [&](QWidget* w) {
                      auto* menu = qobject_cast<QMenu*>(w);
                      ASSERT_NE(menu, nullptr);
                      // After About and the window's other switches.
                      QAction* item = menu->actions().back();
                      // The findings are gathered in one flag and judged after the menu has
                      // closed, so a wrong item still lets the menu be closed.
                      found = item->text() == QStringLiteral("&Float panel") &&
                              item->isCheckable() && item->isChecked() == checkedBefore;
                      menu->setActiveAction(item);
                      QTest::keyClick(menu, Qt::Key_Return);
                  });
        QContextMenuEvent onMargin(QContextMenuEvent::Mouse, QPoint(3, 300),
                                   dlg->mapToGlobal(QPoint(3, 300)));
        QApplication::sendEvent(dlg.get(), &onMargin);
        // The switch acts once the menu is gone.
        QApplication::processEvents();
        EXPECT_TRUE(found) << "checked before: " << checkedBefore;
    };
    choose(false);
    EXPECT_TRUE(dlg->floatPanelShown());
    EXPECT_EQ(dlg->size(), QSize(502, 713));
    EXPECT_EQ(stored("DisplayFloatPanel"), QStringLiteral("1"));
    EXPECT_EQ(stored("DisplayMainDialogLogo"), QStringLiteral("0")) << "the twelve as they were";

    // The next start shows it at once, in the taller window.
    dlg.reset();
    // Default settings filled from the store alone, so what the next window shows can only come
    // from what was saved.
    settings = Settings{};
    settings.load(profile);
    openShown();
    ASSERT_TRUE(dlg->floatPanelShown());
    EXPECT_EQ(dlg->size(), QSize(502, 713));
    EXPECT_EQ(dlg->closeButton()->y(), 678);
    EXPECT_EQ(dlg->floatPanel()->fieldsInCreationOrder().front()->text(), QStringLiteral("0"));

    choose(true);
    EXPECT_FALSE(dlg->floatPanelShown());
    EXPECT_EQ(dlg->size(), QSize(502, 579));
    EXPECT_EQ(stored("DisplayFloatPanel"), QStringLiteral("0"));
}

TEST_F(MainWindowTest, DialogsAndMenuStandOverTheMainWindow) {
    // A compositor keeps a dialog over the main window, and places a menu by it, only
    // when the main window is their transient parent.
    openShown();
    // Pairs each way of opening with the way to find what it opened, since a menu is a popup and
    // not a modal widget.
    struct Case {
        const char* name;
        std::function<void()> open;
        std::function<QWidget*()> find;
    };
    const auto modal = [] { return QApplication::activeModalWidget(); };
    const Case cases[] = {
        {"Settings", [this] { dlg->onSettings(); }, modal},
        {"About", [this] { dlg->onAbout(); }, modal},
        {"surface menu",
         [this] {
             QContextMenuEvent onMargin(QContextMenuEvent::Mouse, QPoint(3, 300),
                                        dlg->mapToGlobal(QPoint(3, 300)));
             QApplication::sendEvent(dlg.get(), &onMargin);
         },
         [] { return QApplication::activePopupWidget(); }},
    };
    for (const Case& c : cases) {
        QWindow* parent = nullptr;
        bool seen = false;
        whenShown(c.find, [&](QWidget* w) {
            seen = true;
            // Read while the dialog or menu is still shown; Escape then closes it and lets open()
            // return.
            parent = w->windowHandle()->transientParent();
            QTest::keyClick(w, Qt::Key_Escape);
        });
        c.open();
        // Tells a window that never appeared from one with the wrong parent, as the parent stays
        // nullptr in the first case.
        EXPECT_TRUE(seen) << c.name;
        EXPECT_EQ(parent, dlg->windowHandle()) << c.name;
    }
}

// "Always on top" stands beside About in the surface's menu, checked as the window is; it
// keeps the window above the others at once and saves the preference at once.
TEST_F(MainWindowTest, AlwaysOnTopFromTheSurfaceMenuIsSavedAtOnce) {
    openShown();
    EXPECT_FALSE(dlg->alwaysOnTop());
    const auto chooseFromMenu = [this](bool expectChecked) {
        bool seen = false;
        whenShown([] { return QApplication::activePopupWidget(); },
                  [&](QWidget* w) {
                      auto* menu = qobject_cast<QMenu*>(w);
                      ASSERT_NE(menu, nullptr);
                      // About, then the window's switches.
                      ASSERT_GE(menu->actions().size(), 2);
                      // The item is found by its position, so the order of the menu is part of
                      // what is checked.
                      QAction* onTop = menu->actions()[1];
                      EXPECT_EQ(onTop->text(), QStringLiteral("Always on top"));
                      EXPECT_TRUE(onTop->isCheckable());
                      EXPECT_EQ(onTop->isChecked(), expectChecked);
                      seen = true;
                      menu->setActiveAction(onTop);
                      QTest::keyClick(menu, Qt::Key_Return);
                  });
        QContextMenuEvent onMargin(QContextMenuEvent::Mouse, QPoint(3, 300),
                                   dlg->mapToGlobal(QPoint(3, 300)));
        QApplication::sendEvent(dlg.get(), &onMargin);
        EXPECT_TRUE(seen);
    };
    // Kept for comparison: changing the flags of a QWidget in the usual way can hide it and make a
    // new native window, which would show as a different handle or an invisible window.
    const QWindow* native = dlg->windowHandle();
    chooseFromMenu(false);
    EXPECT_TRUE(dlg->alwaysOnTop());
    EXPECT_TRUE(dlg->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(dlg->windowHandle(), native) << "the same native window, not made anew";
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(stored("AlwaysOnTop"), QStringLiteral("1"));
    // The second menu must show the item checked, and choosing it takes the window back and saves
    // that too.
    chooseFromMenu(true);
    EXPECT_FALSE(dlg->alwaysOnTop());
    EXPECT_FALSE(dlg->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(stored("AlwaysOnTop"), QStringLiteral("0"));
}

// The stored preference applies at start; every dialog of a window on top opens on top too,
// so that none opens behind it.
TEST_F(MainWindowTest, AlwaysOnTopAtStartAndTheDialogsAboveIt) {
    settings.alwaysOnTop = true;
    openShown();
    EXPECT_TRUE(dlg->alwaysOnTop());
    EXPECT_TRUE(dlg->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    struct Case {
        const char* name;
        std::function<void()> open;
    };
    // The message box and the chooser are opened from a field, so they have to find the main
    // window, and its flag, from a widget deep inside it.
    const Case cases[] = {
        {"Settings", [this] { dlg->onSettings(); }},
        {"About", [this] { dlg->onAbout(); }},
        {"message box",
         [this] { showAppMessage(dlg->panel(1)->decField(1), QStringLiteral("x")); }},
        {"colour chooser", [this] { chooseColor(dlg->panel(4)->decField(1), 0x0000FF); }},
    };
    for (const Case& c : cases) {
        bool onTop = false;
        bool seen = false;
        whenModal([&](QWidget* w) {
            seen = true;
            // The flag is read from the dialog's native window while it is open.
            onTop = w->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
            QTest::keyClick(w, Qt::Key_Escape);
        });
        c.open();
        EXPECT_TRUE(seen) << c.name;
        EXPECT_TRUE(onTop) << c.name;
    }
    // And none of them does while the window is not on top.
    dlg->setAlwaysOnTop(false);
    // Starts as true so that a dialog that never appears fails the check below; in the loop above
    // it starts as false for the same reason.
    bool onTop = true;
    whenModal([&](QWidget* w) {
        onTop = w->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
        QTest::keyClick(w, Qt::Key_Escape);
    });
    dlg->onAbout();
    EXPECT_FALSE(onTop);
}

#ifdef _WIN32
// On Windows the item is in the window's system menu, beside About, checked as the window
// is; the window is a topmost one while it is on.
TEST_F(MainWindowTest, AlwaysOnTopFromTheSystemMenu) {
    openShown();
    const HWND hwnd = reinterpret_cast<HWND>(dlg->winId());
    // With FALSE Windows hands out this window's own copy of the system menu, the one the window's
    // item was added to.
    const HMENU menu = GetSystemMenu(hwnd, FALSE);
    ASSERT_NE(menu, nullptr);
    const auto checked = [menu] {
        // GetMenuState() gives -1 for an unknown item, which has every bit set and would read as
        // checked. The first EXPECT_FALSE below therefore also notices a missing item.
        return (GetMenuState(menu, MainWindow::kAlwaysOnTopSystemCommand, MF_BYCOMMAND) &
                MF_CHECKED) != 0;
    };
    const auto topmost = [hwnd] {
        // Asks Windows itself for the style, independently of what Qt has noted in its flags.
        return (GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    };
    EXPECT_FALSE(checked());
    EXPECT_FALSE(topmost());
    // SendMessageW() returns after the window has handled the command, so the results can be read
    // at once.
    SendMessageW(hwnd, WM_SYSCOMMAND, MainWindow::kAlwaysOnTopSystemCommand, 0);
    EXPECT_TRUE(dlg->alwaysOnTop());
    EXPECT_TRUE(checked());
    EXPECT_TRUE(topmost());
    EXPECT_EQ(stored("AlwaysOnTop"), QStringLiteral("1"));
    SendMessageW(hwnd, WM_SYSCOMMAND, MainWindow::kAlwaysOnTopSystemCommand, 0);
    EXPECT_FALSE(checked());
    EXPECT_FALSE(topmost());
    EXPECT_EQ(stored("AlwaysOnTop"), QStringLiteral("0"));
}
#endif

// Escape in a field's menu closes the menu and nothing else: the window stays, unsaved.
TEST_F(MainWindowTest, EscapeInAFieldsMenuClosesOnlyTheMenu) {
    openShown();
    QLineEdit* field = dlg->panel(1)->decField(1);
    ASSERT_TRUE(field->hasFocus());
    QTest::keyClick(field, Qt::Key_F10, Qt::ShiftModifier);
    QMenu* menu = nullptr;
    // Waits for the menu to appear and keeps it; Escape is then sent to the menu, not to the field
    // behind it.
    QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr);
    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_COMPARE(QApplication::activePopupWidget(), nullptr);
    // The same key pressed in the field itself would close the window, so staying visible shows
    // that the menu used it up.
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->result(), 0);
    EXPECT_TRUE(field->hasFocus());
}

} // namespace
} // namespace zarnel
