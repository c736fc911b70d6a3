#include "app/zarnelapp.h"
#include "app/zarneldlg.h"
#include "panel/zrshowctrl.h"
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

void RecordMessage(QWidget*, const QString& text) {
    g_messages << text;
}

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_messages.clear();
        SetDialogHooksForTesting({&RecordMessage, nullptr});
        test::ClearStore(IniFileProfile());
    }
    void TearDown() override {
        SetDialogHooksForTesting({});
        SetSocketsStartupResultForTesting(std::nullopt);
    }
    // The store start-up reads: the program's own names, under the test's configuration
    // directory (on Windows in the registry of the test's prefix).
    static void Store(const char* name, int value) {
        test::StoreValue(IniFileProfile(), name, value);
    }
    static QString Stored(const char* name) { return test::StoredText(IniFileProfile(), name); }
};

TEST_F(StartupTest, ScreenDepthBelow24IsRefusedWithTheDepthInTheMessage) {
    struct Case {
        int depth;
        bool runs;
    };
    for (const Case c :
         {Case{8, false}, Case{16, false}, Case{23, false}, Case{24, true}, Case{32, true}}) {
        g_messages.clear();
        EXPECT_EQ(CZarnelApp::CheckScreenColorDepth(c.depth), c.runs) << c.depth;
        EXPECT_EQ(g_messages.size(), c.runs ? 0 : 1) << c.depth;
    }
    CZarnelApp::CheckScreenColorDepth(16);
    EXPECT_EQ(g_messages.value(0),
              QStringLiteral("Screen mode color 16bit detected.\n"
                             "This program analyzes 32bit colors and uses 24bit bitmaps for "
                             "rendering and it cannot run.\n"
                             "Change your screen mode color and try to run the program again."));
}

TEST_F(StartupTest, SocketsFailureShowsItsMessageAndNothingElse) {
    Store("HexUpperCase", 0);
    SetSocketsStartupResultForTesting(false);
    CZarnelApp app;
    EXPECT_FALSE(app.InitInstance());
    EXPECT_EQ(g_messages, QStringList{QStringLiteral("Windows sockets initialization failed.")});
    EXPECT_TRUE(app.settings().HexUpperCase) << "the settings are not loaded";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(StartupTest, LoadsTheSettingsRunsTheMainWindowAndSavesAtClose) {
    Store("DisplayMainDialogLogo", 5);
    Store("16BITSignSet", 2);
    CZarnelApp app;
    bool sawWindow = false;
    QTimer::singleShot(0, qApp, [&] {
        auto* main = qobject_cast<CZarnelDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(main, nullptr);
        sawWindow = main->isVisible();
        EXPECT_TRUE(main->logoShown());
        EXPECT_EQ(main->panel(2)->GetSignSet(), 2u);
        main->panel(3)->ToggleSign(1);
        main->closeButton()->click();
    });
    EXPECT_FALSE(app.InitInstance());
    EXPECT_TRUE(sawWindow);
    EXPECT_TRUE(g_messages.isEmpty());
    EXPECT_EQ(Stored("DisplayMainDialogLogo"), QStringLiteral("1"));
    EXPECT_EQ(Stored("16BITSignSet"), QStringLiteral("2"));
    EXPECT_EQ(Stored("8BITSignSet"), QStringLiteral("1"));
    EXPECT_EQ(Stored("HexUpperCase"), QStringLiteral("1"));
}

} // namespace
} // namespace zarnel
