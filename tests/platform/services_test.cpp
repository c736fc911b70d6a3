/*
 * Drives the real Qt dialogs and window helpers and checks what the user would see. showAppMessage
 * and chooseColor block in a modal event loop, so a test first registers an action with
 * whenModalShows and then makes the call; the action answers the dialog from inside that loop and
 * copies out what is checked afterwards. The Services fixture supplies a visible window whose
 * fields own the dialogs and get the focus back, and it clears the test hooks and the forced
 * sockets result, which would otherwise carry over into later tests. The window system checks take
 * the platform as a value, so X11 and Wayland rules are both tested on one platform.
 */
#include "platform/services.h"

#include <functional>

#include <QApplication>
#include <QColorDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace zarnel {
namespace {

// Runs `act` on the modal dialog once it is up, from inside its own event loop. A dialog
// that never appears is reported, and one left open is closed, so a fault cannot hang.
void whenModalShows(std::function<void(QWidget*)> act) {
    auto* poll = new QTimer(qApp);
    poll->setInterval(10);
    // The counter is shared because this function returns before the first timeout. At 10 ms a
    // tick, the limit of 500 tries is about five seconds.
    auto tries = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, qApp, [poll, tries, act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible()) {
            // Not a plain delete: this code runs from the timer's own signal, so the timer has to
            // outlive it.
            poll->deleteLater();
            act(modal);
            // A failed ASSERT inside `act` leaves only `act`, so control still gets here with the
            // dialog up. Closing it lets the blocked call return to the test.
            if (QApplication::activeModalWidget() == modal) {
                ADD_FAILURE() << "the dialog stayed open";
                modal->close();
            }
        } else if (++*tries > 500) {
            poll->deleteLater();
            ADD_FAILURE() << "no modal dialog appeared";
        }
    });
    poll->start();
}

class Services : public ::testing::Test {
protected:
    void SetUp() override {
        m_window.setWindowTitle(QStringLiteral("owner"));
        auto* layout = new QVBoxLayout(&m_window);
        m_other = new QLineEdit(&m_window);
        m_field = new QLineEdit(&m_window);
        layout->addWidget(m_other);
        layout->addWidget(m_field);
        m_window.show();
        m_window.activateWindow();
        // The second field gets the focus, so a later check that focus came back to it cannot be
        // met by focus simply landing on the first field.
        m_field->setFocus();
        // Lets the show and activation events arrive before a test looks at the focus.
        QApplication::processEvents();
    }
    void TearDown() override {
        setDialogHooksForTesting({});
        setSocketsStartupResultForTesting(std::nullopt);
    }

    QWidget m_window;
    QLineEdit* m_other = nullptr;
    QLineEdit* m_field = nullptr;
};

TEST_F(Services, MessageBoxShowsTextWarningAndOkThenGivesFocusBack) {
    // Without this starting point, the focus check at the end would prove nothing.
    ASSERT_EQ(QApplication::focusWidget(), m_field);
    struct Seen {
        QString text, title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        bool ownedByWindow = false;
        bool overWindow = false;
    } seen;
    // Capturing locals by reference works because showAppMessage does not return until the box is
    // closed. The box's properties are copied into `seen`, since the box itself is not available
    // after the call.
    whenModalShows([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        // A compositor keeps a box over its owner only when the owner is its transient
        // parent.
        seen = {box->text(),
                box->windowTitle(),
                box->icon(),
                box->standardButtons(),
                box->parentWidget() && box->parentWidget()->window() == &m_window,
                box->windowHandle()->transientParent() == m_window.windowHandle()};
        box->button(QMessageBox::Ok)->click();
    });
    // The owner passed is a field, not the window, so the checks on ownership also cover finding
    // the top-level window from a child widget.
    showAppMessage(m_field, QStringLiteral("Number error"));

    EXPECT_EQ(seen.text, QStringLiteral("Number error"));
    EXPECT_EQ(seen.title, QStringLiteral("Zarnel"));
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
    EXPECT_EQ(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_TRUE(seen.ownedByWindow);
    EXPECT_TRUE(seen.overWindow);

    // Activation and focus changes arrive as events, so they are processed before the checks.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &m_window);
    EXPECT_EQ(QApplication::focusWidget(), m_field);
}

TEST_F(Services, MessageBoxWithoutOwnerStillShows) {
    QString text;
    whenModalShows([&](QWidget* modal) {
        text = qobject_cast<QMessageBox*>(modal)->text();
        qobject_cast<QMessageBox*>(modal)->accept();
    });
    showAppMessage(nullptr, QStringLiteral("Windows sockets initialization failed."));
    EXPECT_EQ(text, QStringLiteral("Windows sockets initialization failed."));
}

TEST_F(Services, ColourChooserStartsFromTheColourAndReturnsTheChoice) {
    QColor initial;
    bool nonNative = false;
    whenModalShows([&](QWidget* modal) {
        auto* dialog = qobject_cast<QColorDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        // Has to be read before setCurrentColor below replaces it.
        initial = dialog->currentColor();
        nonNative = dialog->testOption(QColorDialog::DontUseNativeDialog);
        dialog->setCurrentColor(QColor(0, 0, 255));
        dialog->accept();
    });
    // The starting value 0x563412 must reach the dialog as red 0x12, green 0x34, blue 0x56, and
    // the blue picked there must return as 0xFF0000.
    EXPECT_EQ(chooseColor(m_field, 0x563412), std::optional<Colorref>(0xFF0000));
    EXPECT_EQ(initial, QColor(0x12, 0x34, 0x56));
    EXPECT_TRUE(nonNative);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), m_field);
}

TEST_F(Services, ColourChooserCancelGivesNothing) {
    QColor initial;
    whenModalShows([&](QWidget* modal) {
        auto* dialog = qobject_cast<QColorDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        initial = dialog->currentColor();
        // The colour is changed before the dialog is rejected, so a chooser that returned the
        // current colour regardless of the answer would fail.
        dialog->setCurrentColor(QColor(9, 9, 9));
        dialog->reject();
    });
    EXPECT_EQ(chooseColor(m_field, 0), std::nullopt);
    EXPECT_EQ(initial, QColor(0, 0, 0));
}

TEST_F(Services, HooksReplaceTheDialogs) {
    static QWidget* hookOwner;
    static QString hookText;
    static Colorref hookInitial;
    // A static keeps its value when the test is repeated in one process, so it is reset.
    hookOwner = nullptr;
    DialogHooks hooks;
    hooks.message = [](QWidget* owner, const QString& text) {
        hookOwner = owner;
        hookText = text;
    };
    hooks.chooseColor = [](QWidget* owner, Colorref initial) -> std::optional<Colorref> {
        hookOwner = owner;
        hookInitial = initial;
        return 0x00FF00;
    };
    setDialogHooksForTesting(hooks);

    showAppMessage(m_field, QStringLiteral("Common number error"));
    EXPECT_EQ(hookOwner, m_field);
    EXPECT_EQ(hookText, QStringLiteral("Common number error"));
    // Uses the other field as owner, so the check below cannot pass on what the message hook
    // stored.
    EXPECT_EQ(chooseColor(m_other, 0x123456), std::optional<Colorref>(0x00FF00));
    EXPECT_EQ(hookOwner, m_other);
    EXPECT_EQ(hookInitial, 0x123456u);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(Services, SocketsStartUnlessForcedToFail) {
    EXPECT_TRUE(startSockets());
    setSocketsStartupResultForTesting(false);
    EXPECT_FALSE(startSockets());
    // std::nullopt lifts the forced result, and startSockets reports its own outcome again.
    setSocketsStartupResultForTesting(std::nullopt);
    EXPECT_TRUE(startSockets());
}

TEST_F(Services, ScreenChecksOffscreen) {
    if (QGuiApplication::platformName() != QStringLiteral("offscreen"))
        GTEST_SKIP() << "screen figures are known for the offscreen platform only";
    EXPECT_EQ(screenColorDepth(), 32);
    EXPECT_EQ(logicalDpiY(), 96);
}

TEST(WindowSystems, DecidedByThePlatformPluginName) {
    struct Case {
        const char* name;
        bool placesTopLevels;
        bool alwaysTrueColor;
    };
    // The empty name is expected to behave like xcb, and "wayland-egl" like "wayland", so
    // comparing for equality with "wayland" alone would not be enough.
    const Case cases[] = {
        {"xcb", true, false},     {"offscreen", true, false},   {"minimal", true, false},
        {"wayland", false, true}, {"wayland-egl", false, true}, {"", true, false},
    };
    for (const Case& c : cases) {
        const WindowSystem system = windowSystemFor(QString::fromLatin1(c.name));
        EXPECT_EQ(system.placesTopLevels, c.placesTopLevels) << c.name;
        EXPECT_EQ(system.alwaysTrueColor, c.alwaysTrueColor) << c.name;
    }
}

TEST(WindowSystems, ScreenDepthAsTheStartUpCheckSeesIt) {
    const WindowSystem x11 = windowSystemFor(u"xcb");
    const WindowSystem wayland = windowSystemFor(u"wayland");
    struct Case {
        const char* name;
        // A reference, so the WindowSystem values above must outlive the table.
        const WindowSystem& system;
        int reported;
        int judged;
    };
    // On Wayland a reported 24 stays 24, while 16 and the unknown depth 0 are judged as 32. On X11
    // the reported depth passes through unchanged.
    const Case cases[] = {
        {"X11 16-bit screen stays 16", x11, 16, 16},
        {"X11 24-bit screen", x11, 24, 24},
        {"X11 32-bit screen", x11, 32, 32},
        {"Wayland 32-bit screen", wayland, 32, 32},
        {"Wayland 24-bit screen", wayland, 24, 24},
        {"Wayland screen reporting 16 is composed in 32", wayland, 16, 32},
        {"Wayland screen not known yet", wayland, 0, 32},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(screenColorDepthFor(c.system, c.reported), c.judged) << c.name;
    }
}

TEST_F(Services, CompositorPlacesAndMovesTheWindowItself) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The fixed size gives the centring arithmetic at the end known numbers.
    m_window.setFixedSize(200, 100);
    m_window.move(area.topLeft() + QPoint(5, 7));
    // Read back rather than assumed, so the next check compares with where the window really went.
    const QPoint placed = m_window.pos();

    centerOnPrimaryScreen(&m_window, windowSystemFor(u"wayland"));
    EXPECT_EQ(m_window.pos(), placed) << "a Wayland window is not positioned";
    // Offscreen, like X11 without a window manager, refuses a system move: Wayland never
    // falls back to moving by hand, X11 does.
    EXPECT_EQ(startSurfaceMove(m_field, windowSystemFor(u"wayland")), SurfaceMove::None);
    EXPECT_EQ(startSurfaceMove(m_field, windowSystemFor(u"xcb")), SurfaceMove::Manual);

    // Comes last because it moves the window, which the Wayland check needs left in place. In an
    // area of 800 by 600, the 200 by 100 window would sit at an offset of (300, 250) from the
    // area's corner.
    centerOnPrimaryScreen(&m_window, windowSystemFor(u"xcb"));
    EXPECT_EQ(m_window.pos(),
              area.topLeft() + QPoint((area.width() - 200) / 2, (area.height() - 100) / 2));
}

} // namespace
} // namespace zarnel
