/*
 * Checks program start-up, from the refusal of a low colour depth to the settings saved when the
 * main window closes. Message texts are caught in a shared list, and the tests put values in the
 * settings store before start-up, then judge the outcome by the list, the settings or the store.
 * Hooks and the forced sockets result are set through free functions, so the fixture undoes them
 * after each test.
 */
#include "app/application.h"
#include "app/mainwindow.h"
#include "panel/numberpanel.h"
#include "platform/services.h"
#include "platform/settings_store.h"
#include "support/store_access.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace zarnel {
namespace {

QStringList g_messages;

void recordMessage(QWidget*, const QString& text) {
    g_messages << text;
}

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_messages.clear();
        setDialogHooksForTesting({&recordMessage, nullptr});
        test::clearStore(IniFileProfile());
    }
    void TearDown() override {
        setDialogHooksForTesting({});
        // Runs after a failed expectation too, so a forced result cannot reach the next test.
        setSocketsStartupResultForTesting(std::nullopt);
    }
    // The store start-up reads: the program's own names, under the test's configuration
    // directory (on Windows in the registry of the test's prefix).
    static void store(const char* name, int value) {
        test::storeValue(IniFileProfile(), name, value);
    }
    static QString storedText(const char* name) { return test::storedText(IniFileProfile(), name); }
};

TEST_F(StartupTest, ScreenDepthBelow24IsRefusedWithTheDepthInTheMessage) {
    struct Case {
        int depth;
        bool runs;
    };
    // 23 and 24 sit on either side of the limit.
    for (const Case c :
         {Case{8, false}, Case{16, false}, Case{23, false}, Case{24, true}, Case{32, true}}) {
        // Without this, the message for 8 would still be counted at 16.
        g_messages.clear();
        EXPECT_EQ(Application::checkScreenColorDepth(c.depth), c.runs) << c.depth;
        EXPECT_EQ(g_messages.size(), c.runs ? 0 : 1) << c.depth;
    }
    // The last pass, with 32, left the list empty, so entry 0 comes from this call.
    Application::checkScreenColorDepth(16);
    EXPECT_EQ(g_messages.value(0),
              QStringLiteral("Screen mode color 16bit detected.\n"
                             "This program analyzes 32bit colors and uses 24bit bitmaps for "
                             "rendering and it cannot run.\n"
                             "Change your screen mode color and try to run the program again."));
}

TEST_F(StartupTest, SocketsFailureShowsItsMessageAndNothingElse) {
    // The opposite of the value expected below: had start-up read the store, hexUpperCase would be
    // false.
    store("HexUpperCase", 0);
    setSocketsStartupResultForTesting(false);
    Application app;
    EXPECT_FALSE(app.initInstance());
    EXPECT_EQ(g_messages, QStringList{QStringLiteral("Windows sockets initialization failed.")});
    EXPECT_TRUE(app.settings().hexUpperCase) << "the settings are not loaded";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(StartupTest, LoadsTheSettingsRunsTheMainWindowAndSavesAtClose) {
    store("DisplayMainDialogLogo", 5);
    store("16BITSignSet", 2);
    Application app;
    bool sawWindow = false;
    // Queued before initInstance, which returns only after the window closes; the timer fires in
    // the event loop that runs meanwhile.
    QTimer::singleShot(0, qApp, [&] {
        auto* main = qobject_cast<MainWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(main, nullptr);
        sawWindow = main->isVisible();
        EXPECT_TRUE(main->logoShown());
        EXPECT_EQ(main->model().signSet(PanelKind::Bits16), 2u);
        // With no stored 8-bit set, this takes it from 0 to 1.
        qobject_cast<NumberPanel*>(main->panel(3))->toggleSign(1);
        main->closeButton()->click();
    });
    EXPECT_FALSE(app.initInstance());
    EXPECT_TRUE(sawWindow);
    EXPECT_TRUE(g_messages.isEmpty());
    // The stored 5 counts as true and is written back as 1.
    EXPECT_EQ(storedText("DisplayMainDialogLogo"), QStringLiteral("1"));
    EXPECT_EQ(storedText("16BITSignSet"), QStringLiteral("2"));
    EXPECT_EQ(storedText("8BITSignSet"), QStringLiteral("1"));
    // Never stored by this test, so the 1 is the default being saved.
    EXPECT_EQ(storedText("HexUpperCase"), QStringLiteral("1"));
}

} // namespace
} // namespace zarnel
