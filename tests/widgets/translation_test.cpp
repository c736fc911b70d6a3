// Every text that the program shows, or gives to an assistive technology, goes through Qt's
// translation. A translator that marks whatever it is asked for stands in for a language:
// a word left outside every mark was never offered to it.
#include "accessibility/accessibility.h"
#include "accessibility/watcher.h"
#include "app/aboutdialog.h"
#include "app/application.h"
#include "app/imagebutton.h"
#include "app/mainwindow.h"
#include "app/settingsdialog.h"
#include "fields/numberfield.h"
#include "panel_rig.h"
#include "platform/resources.h"
#include "platform/services.h"
#include "platform/settings_store.h"
#include "support/when_shown.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

namespace zarnel {
namespace {

constexpr QChar kOpen = u'\u27E6';
constexpr QChar kClose = u'\u27E7';

// Translates every text into itself between marks. What QString::arg puts in for a
// placeholder stays outside them: it has to bring its own.
class MarkingTranslator final : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char*, const char* sourceText, const char*, int) const override {
        static const QRegularExpression placeholder(QStringLiteral("(%L?[0-9]+)"));
        QString marked = QString::fromUtf8(sourceText);
        marked.replace(placeholder, kClose + QStringLiteral("\\1") + kOpen);
        return kOpen + marked + kClose;
    }
};

// What of `text` lies outside every mark.
QString unmarked(const QString& text) {
    QString outside;
    int depth = 0;
    for (const QChar c : text) {
        if (c == kOpen) {
            ++depth;
        } else if (c == kClose) {
            depth = std::max(0, depth - 1);
        } else if (depth == 0) {
            outside += c;
        }
    }
    return outside;
}

QString withoutMarks(QString text) {
    return text.remove(kOpen).remove(kClose);
}

// Translated words, with at most numbers, spaces and punctuation put in around them.
bool cameThroughTheTranslator(const QString& text) {
    const QString outside = unmarked(text);
    return std::none_of(outside.begin(), outside.end(), [](QChar c) { return c.isLetter(); });
}

// The texts of windows, menus, message boxes and the accessibility tree, each with where it
// was found.
class Texts {
public:
    struct Text {
        std::string where;
        QString text;
    };

    void add(const std::string& where, const QString& text) {
        if (!text.isEmpty()) {
            m_texts.push_back({where, text});
        }
    }

    // A window and every widget in it: title, button and label texts, tooltips, and the
    // names and descriptions set for assistive technologies.
    void addWidgets(QWidget* window) {
        QList<QWidget*> widgets = window->findChildren<QWidget*>();
        widgets.prepend(window);
        for (QWidget* w : widgets) {
            const std::string where = std::string(w->metaObject()->className()) + " '" +
                                      w->objectName().toStdString() + "'";
            if (w->isWindow()) {
                add(where + " title", w->windowTitle());
            }
            add(where + " accessible name", w->accessibleName());
            add(where + " accessible description", w->accessibleDescription());
            add(where + " tooltip", w->toolTip());
            add(where + " what's this", w->whatsThis());
            if (const auto* button = qobject_cast<QAbstractButton*>(w)) {
                add(where + " text", button->text());
            }
            if (const auto* label = qobject_cast<QLabel*>(w)) {
                add(where + " text", label->text());
            }
        }
    }

    // Everything under `iface` as an assistive technology reads it.
    void addAccessible(QAccessibleInterface* iface, const std::string& where) {
        add(where + " name", iface->text(QAccessible::Name));
        add(where + " description", iface->text(QAccessible::Description));
        add(where + " help", iface->text(QAccessible::Help));
        for (int i = 0; i < iface->childCount(); ++i) {
            if (QAccessibleInterface* child = iface->child(i)) {
                addAccessible(child, where + "/" + std::to_string(i));
            }
        }
    }

    void addAccessible(QWidget* window) {
        addAccessible(QAccessible::queryAccessibleInterface(window),
                      window->metaObject()->className());
    }

    // The items of a menu and of its submenus; what follows a tab is the shortcut's keys,
    // or the text a "Copy as" item copies.
    void addMenu(const QMenu& menu, const std::string& where) {
        for (const QAction* action : menu.actions()) {
            if (!action->isSeparator()) {
                add(where + " item", action->text().section(u'\t', 0, 0));
            }
            if (const QMenu* sub = action->menu()) {
                addMenu(*sub, where + " submenu");
            }
        }
    }

    const std::vector<Text>& all() const { return m_texts; }
    // Whether `english` was gathered, in whatever marks.
    bool has(const QString& english) const {
        return std::any_of(m_texts.begin(), m_texts.end(),
                           [&](const Text& t) { return withoutMarks(t.text) == english; });
    }

private:
    std::vector<Text> m_texts;
};

using test::whenShown;

// The message box that `show` shows, gathered and closed.
void addMessageBox(Texts& texts, const std::function<void()>& show) {
    bool seen = false;
    whenShown([] { return QApplication::activeModalWidget(); },
              [&](QWidget* w) {
                  seen = true;
                  texts.addWidgets(w);
                  texts.addAccessible(w);
                  if (auto* box = qobject_cast<QMessageBox*>(w)) {
                      box->accept();
                  } else {
                      w->close();
                  }
              });
    show();
    EXPECT_TRUE(seen);
}

void typeAndCommit(NumberField* field, const QString& text) {
    field->setFocus();
    field->setText(text);
    QTest::keyClick(field, Qt::Key_Return);
}

class TranslationTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        installAccessibility();
        // The offscreen platform has no accessibility bridge: the watchers speak to nobody,
        // but they keep the fields' descriptions and the announcements as they would.
        a11y::setEventSinkForTesting([](QAccessibleEvent*) {});
    }

    Settings settings;
    IniFileProfile profile{QStringLiteral("Tolvik_Zarnel"), QStringLiteral("TranslationTest")};
};

TEST_F(TranslationTest, EveryTextShownOrReadOutComesThroughTheTranslator) {
    MarkingTranslator translator;
    ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
    struct Uninstall {
        QTranslator* translator;
        ~Uninstall() { QCoreApplication::removeTranslator(translator); }
    } uninstall{&translator};
    Texts texts;

    MainWindow window(settings, profile);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    texts.addAccessible(&window); // makes the panels' watchers
    QCoreApplication::processEvents();

    // Words that only an action brings: the announcement of a flipped bit, the messages
    // of commits that do not read, and the field menus of each kind.
    NumberField* bin = testing::numbersOf(window.panel(1))->rowField(1, Row::Bin);
    bin->setFocus();
    bin->setCursorPosition(26);
    QTest::keyClick(bin, Qt::Key_Space);
    {
        const testing::DialogRecorder recorder;
        typeAndCommit(window.panel(1)->decField(1), QStringLiteral("1x"));
        typeAndCommit(testing::numbersOf(window.panel(2))->rowField(1, Row::Hex),
                      QStringLiteral("123456789"));
        typeAndCommit(testing::colourOf(window.panel(4))->webCodeField(), QStringLiteral("12G"));
        Application::checkScreenColorDepth(16);
        setSocketsStartupResultForTesting(false);
        Application().initInstance();
        setSocketsStartupResultForTesting(std::nullopt);
        for (const QString& message : testing::DialogRecorder::messages) {
            texts.add("message", message);
        }
    }
    bin->setFocus();
    const std::pair<const char*, NumberField*> menus[] = {
        {"decimal field menu", window.panel(3)->decField(2)},
        {"hexadecimal field menu", testing::numbersOf(window.panel(2))->rowField(1, Row::Hex)},
        {"colour decimal field menu", window.panel(4)->decField(1)},
        {"colour code field menu", testing::colourOf(window.panel(4))->webCodeField()},
    };
    for (const auto& [where, field] : menus) {
        const std::unique_ptr<QMenu> menu(field->createContextMenu());
        texts.addMenu(*menu, where);
    }
#ifdef _WIN32
    // Windows shows the About item in the window's system menu.
    texts.add("system menu item", loadStringResource(StringId::AboutItem));
#else
    whenShown([] { return QApplication::activePopupWidget(); },
              [&](QWidget* w) {
                  if (const auto* menu = qobject_cast<QMenu*>(w)) {
                      texts.addMenu(*menu, "surface menu");
                  }
                  w->close();
              });
    QContextMenuEvent onMargin(QContextMenuEvent::Mouse, QPoint(3, 300),
                               window.mapToGlobal(QPoint(3, 300)));
    QApplication::sendEvent(&window, &onMargin);
#endif
    texts.addWidgets(&window);
    texts.addAccessible(&window);

    {
        SettingsDialog dialog(settings, profile, &window);
        dialog.show();
        texts.addWidgets(&dialog);
        texts.addAccessible(&dialog);
    }
    {
        AboutDialog dialog(&window);
        dialog.show();
        texts.addWidgets(&dialog);
        texts.addAccessible(&dialog);
    }
    addMessageBox(texts, [] { Application::checkScreenColorDepth(16); });

    for (const Texts::Text& t : texts.all()) {
        EXPECT_TRUE(cameThroughTheTranslator(t.text)) << t.where << ": " << t.text.toStdString();
    }
    // The gathering reached every place: a few texts from each.
    const char* const expected[] = {
        "Halvern Zarnel",
        "Settings",
        "16-bit values",
        "byte 2, bits 9 to 16, signed",
        "Invert all bits, no column of 8-bit values",
        "high half, bits 17 to 32, octal",
        "unsigned",
        "low half, bits 1 to 16, hexadecimal takes 0 to 65535", // the last commit refused
        "bit 3 of byte 3",
        "16-bit bit cells",
        "alpha",
        "Choose colour",
        "Number error",
        "Common number error",
        "SetHexRGBA error",
        "Windows sockets initialization failed.",
        "Screen mode color 16bit detected.\n"
        "This program analyzes 32bit colors and uses 24bit bitmaps for rendering and it "
        "cannot run.\n"
        "Change your screen mode color and try to run the program again.",
        "Signed",
        "Clear all bits",
        "Choose colour...",
        "&About Zarnel...",
        "Zarnel Settings",
        "Bits bar zero indexed",
        "Cancel",
        "About Zarnel",
        "Zarnel", // the message box's caption
    };
    for (const char* text : expected) {
        EXPECT_TRUE(texts.has(QString::fromUtf8(text))) << text;
    }
}

// Without a translator the words are the English ones, as the other tests read them; here
// those that no other test reads whole.
TEST_F(TranslationTest, WithoutATranslatorTheWordsAreTheEnglishOnes) {
    MainWindow window(settings, profile);
    EXPECT_EQ(window.settingsButton()->accessibleName(), QStringLiteral("Settings"));
    EXPECT_EQ(window.closeButton()->accessibleName(), QStringLiteral("Close"));
    EXPECT_EQ(window.aboutButton()->accessibleName(), QStringLiteral("About"));
    SettingsDialog settingsDialog(settings, profile);
    EXPECT_EQ(settingsDialog.okButton()->accessibleName(), QStringLiteral("OK"));
    EXPECT_EQ(settingsDialog.cancelButton()->accessibleName(), QStringLiteral("Cancel"));
    AboutDialog about;
    EXPECT_EQ(about.okButton()->accessibleName(), QStringLiteral("OK"));
    const QRegularExpression aboutText(
        QStringLiteral("^Halvern Zarnel [0-9]+(\\.[0-9]+)*") +
        QRegularExpression::escape(QStringLiteral(
            ". Copyright \u00A9 2025\u20132026 Tolvik. All rights reserved. The Zarnel "
            "developers <zarnel@example.org>. https://www.example.org/zarnel")) +
        QStringLiteral("$"));
    EXPECT_TRUE(aboutText.match(about.textLabel()->text()).hasMatch())
        << about.textLabel()->text().toStdString();
}

} // namespace
} // namespace zarnel
