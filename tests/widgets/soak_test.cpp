// A long random session with the real main window: a seeded stream of key presses,
// typed characters, clicks, double clicks and drags over the four panels, checked every
// few hundred events against the program's own text table for the value.
//
// ZARNEL_SOAK_SEED and ZARNEL_SOAK_EVENTS choose the seed and the number of events; the
// defaults make a short run. The seed and the count are printed first, and a failure
// names the seed, the event and the last events before it, so that it replays with the
// same two variables. The summary line ends with a trace of the values the session went
// through, equal for two runs of one seed.
//
// Modal dialogs and popup menus are allowed to open (the Settings and About buttons, the
// colour chooser behind the colour sample, a commit's error box, context menus). They
// are closed, not kept out: a 2 ms timer that keeps running inside their event loops
// answers each one once it has the focus, and the session itself answers a field's
// context menu, which does not block. The Settings dialog gets a few boxes flipped and
// OK or Cancel, the colour chooser a colour and OK or Cancel, a menu one of its items or
// Escape; the error box and the About box are closed. The answers come from a second
// generator seeded from the same seed. Escape to the main window, Space (a focused Close
// button would take it) and the Close button end the program and are never sent. Wheel
// events are left out: no part of the window reacts to the wheel.
#include "app/aboutdialog.h"
#include "app/mainwindow.h"
#include "app/settingsdialog.h"
#include "controls/channelslider.h"
#include "controls/colorpictures.h"
#include "core/floatbits.h"
#include "core/printout.h"
#include "fields/numberfield.h"
#include "panel/colorpanel.h"
#include "panel/floatpanel.h"
#include "panel/numberpanel.h"
#include "panel/panelgeometry.h"
#include "platform/settings_store.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QStyleHints>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

namespace zarnel {
namespace {

using Field = NumberField;

constexpr std::uint32_t kDefaultSeed = 20250611;
constexpr long kDefaultEvents = 5000;
constexpr long kCheckEvery = 200;
// panel texts that every check compares: 4 + 2 x 4 + 4 x 4 on the number panels, four
// channel decimals and two colour codes on the colour panel.
constexpr int kTextCount = 34;
// And while the float panel shows (the window's menu switches it), its seven fields.
constexpr int kFloatTextCount = 7;

// A number from the environment, or `fallback` when the variable is not set. A value that
// does not read is reported and gives nothing.
std::optional<std::uint64_t> envNumber(const char* name, std::uint64_t fallback) {
    if (!qEnvironmentVariableIsSet(name)) {
        return fallback;
    }
    bool ok = false;
    const std::uint64_t n = qEnvironmentVariable(name).trimmed().toULongLong(&ok, 0);
    if (!ok) {
        ADD_FAILURE() << name << " is not a number: '" << qEnvironmentVariable(name).toStdString()
                      << "'";
        return std::nullopt;
    }
    return n;
}

// The double-click interval of the session (Qt's default is 400 ms). The events carry
// their own timestamps and make double clicks whatever the interval; only the triple
// click of a line edit goes by the clock, and a session that waited 400 ms after each
// double click on a field would take minutes.
constexpr int kDoubleClickMs = 10;

class ShortDoubleClicks {
public:
    ShortDoubleClicks()
        : m_previous(QGuiApplication::styleHints()->mouseDoubleClickInterval()) {
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(kDoubleClickMs);
    }
    ~ShortDoubleClicks() { QGuiApplication::styleHints()->setMouseDoubleClickInterval(m_previous); }
    ShortDoubleClicks(const ShortDoubleClicks&) = delete;
    ShortDoubleClicks& operator=(const ShortDoubleClicks&) = delete;

private:
    int m_previous;
};

// Drops the offscreen platform's notes on what it cannot do (raise a window, grab the
// keyboard for a menu), which every dialog and menu of a long run would print; every
// other message goes where it went before.
class QuietPlatformNotes {
public:
    QuietPlatformNotes() { s_previous = qInstallMessageHandler(&handle); }
    ~QuietPlatformNotes() { qInstallMessageHandler(s_previous); }
    QuietPlatformNotes(const QuietPlatformNotes&) = delete;
    QuietPlatformNotes& operator=(const QuietPlatformNotes&) = delete;

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (type == QtWarningMsg && text.startsWith(u"This plugin does not support")) {
            return;
        }
        if (s_previous) {
            s_previous(type, context, text);
        }
    }
    static inline QtMessageHandler s_previous = nullptr;
};

// Draws from a generator by plain modulo, so that a seed gives the same session with any
// standard library (the distributions of <random> are free to differ between them).
class Dice {
public:
    explicit Dice(std::uint32_t seed)
        : m_engine(seed) {}
    // 0 to n - 1.
    int below(int n) { return int(m_engine() % std::uint32_t(n)); }
    bool chance(int percent) { return below(100) < percent; }
    // A point inside r (right and bottom exclusive).
    QPoint in(const QRect& r) {
        return {r.left() + below(std::max(1, r.width())), r.top() + below(std::max(1, r.height()))};
    }
    std::uint32_t raw() { return m_engine(); }

private:
    std::mt19937 m_engine;
};

QRect toQRect(const Rect& r) {
    return QRect(r.left, r.top, r.width(), r.height());
}

std::string str(const QString& s) {
    return s.toStdString();
}

std::string name(const QObject* o) {
    if (!o) {
        return "nothing";
    }
    if (const auto* field = qobject_cast<const Field*>(o)) {
        return str(field->accessibleName());
    }
    return std::string(o->metaObject()->className()) + " " + str(o->objectName());
}

// Answers every modal dialog and popup menu that opens while the session runs, from a
// timer that fires inside their own event loops too.
class ModalAnswerer {
public:
    explicit ModalAnswerer(std::uint32_t seed)
        : m_dice(seed) {
        m_timer.setInterval(2);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { answerOpen(); });
        m_timer.start();
    }

    // How many of each kind were answered, by class name.
    const std::map<std::string, int>& answered() const { return m_answered; }
    int settingsAccepted() const { return m_settingsAccepted; }
    int coloursChosen() const { return m_coloursChosen; }

    // Answers the popup menu or modal dialog that is showing, if any, once it has become
    // the focus window; true when it did. The session calls it after every event too: a
    // field's context menu does not block. Waiting for the focus makes the answer come at
    // the same point of the session whether the timer or the session gives it, so a seed
    // replays exactly. A platform that never gives a popup the focus gets the answer
    // after a while anyway.
    bool answerOpen() {
        QWidget* open = QApplication::activePopupWidget();
        if (!open) {
            open = QApplication::activeModalWidget();
        }
        if (!open || !open->isVisible()) {
            m_waited = 0;
            return false;
        }
        if (m_busy) {
            return false;
        }
        if (QGuiApplication::focusWindow() != open->windowHandle() && ++m_waited < 100) {
            return false;
        }
        m_busy = true;
        m_waited = 0;
        if (open == QApplication::activePopupWidget()) {
            answerPopup(open);
        } else {
            answerModal(open);
        }
        m_busy = false;
        return true;
    }

    // Whether a popup menu or a modal dialog shows.
    static bool anyOpen() {
        return QApplication::activePopupWidget() || QApplication::activeModalWidget();
    }

private:
    void answerPopup(QWidget* popup) {
        ++m_answered[popup->metaObject()->className()];
        auto* menu = qobject_cast<QMenu*>(popup);
        if (!menu) {
            popup->close();
            return;
        }
        std::vector<QAction*> items;
        for (QAction* a : menu->actions()) {
            if (a->isEnabled() && a->isVisible() && !a->isSeparator()) {
                items.push_back(a);
            }
        }
        if (!items.empty() && m_dice.chance(60)) {
            menu->setActiveAction(items[std::size_t(m_dice.below(int(items.size())))]);
            QTest::keyClick(menu, Qt::Key_Return);
        } else {
            QTest::keyClick(menu, Qt::Key_Escape);
        }
    }

    void answerModal(QWidget* modal) {
        ++m_answered[modal->metaObject()->className()];
        if (auto* box = qobject_cast<SettingsDialog*>(modal)) {
            for (const auto& b : SettingsDialog::kBoxes) {
                if (m_dice.chance(20)) {
                    box->checkBox(b.id)->click();
                }
            }
            if (m_dice.chance(70)) {
                ++m_settingsAccepted;
                box->okButton()->click();
            } else {
                box->cancelButton()->click();
            }
        } else if (auto* chooser = qobject_cast<QColorDialog*>(modal)) {
            if (m_dice.chance(70)) {
                ++m_coloursChosen;
                chooser->setCurrentColor(QColor::fromRgb(m_dice.raw() & 0xFFFFFF));
                chooser->accept();
            } else {
                chooser->reject();
            }
        } else if (auto* message = qobject_cast<QMessageBox*>(modal)) {
            message->buttons().front()->click();
        } else if (qobject_cast<AboutDialog*>(modal)) {
            // The About box closes on a release anywhere on it, on Enter and on Escape.
            if (m_dice.chance(50)) {
                QTest::mouseClick(modal, Qt::LeftButton, {}, QPoint(100, 100));
            } else {
                QTest::keyClick(modal, Qt::Key_Return);
            }
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->reject();
        } else {
            modal->close();
        }
    }

    Dice m_dice;
    QTimer m_timer;
    bool m_busy = false;
    int m_waited = 0;
    std::map<std::string, int> m_answered;
    int m_settingsAccepted = 0;
    int m_coloursChosen = 0;
};

// One random session on an open main window.
class Session {
public:
    Session(MainWindow& dlg, Settings& settings, ModalAnswerer& answerer, std::uint32_t seed)
        : m_dlg(dlg)
        , m_answerer(answerer)
        , m_settings(settings)
        , m_seed(seed)
        , m_dice(seed) {}

    // Sends event number `index`.
    void step(long index) {
        m_index = index;
        const std::uint32_t before = m_dlg.panel(1)->value();
        const std::uint32_t signsBefore = signSets();
        const int roll = m_dice.below(1000);
        if (roll < 560) {
            keyboard();
        } else if (roll < 790) {
            click(false);
        } else if (roll < 840) {
            click(true);
        } else if (roll < 920) {
            drag();
        } else if (roll < 935) {
            rightClick();
        } else if (roll < 940) {
            imageButton();
        } else {
            anywhere();
        }
        QCoreApplication::processEvents();
        for (int i = 0; i < 200 && ModalAnswerer::anyOpen(); ++i) {
            m_answerer.answerOpen();
            QCoreApplication::processEvents();
        }
        keepActive();
        if (m_dlg.panel(1)->value() != before) {
            ++m_valueChanges;
            m_values.insert(m_dlg.panel(1)->value());
        }
        if (signSets() != signsBefore) {
            ++m_signChanges;
        }
        // What the session went through, as one number: equal for two runs of a seed.
        for (const std::uint32_t v : {m_dlg.panel(1)->value(), signSets()}) {
            m_trace = (m_trace ^ v) * 0x100000001B3u;
        }
    }

    // Commits what the focused field holds (or, when it does not read, leaves the field,
    // which puts its last text back), then compares all 34 texts with the text table of
    // the value. False, with the differences reported, when anything disagrees.
    bool check(long index) {
        ++m_checks;
        if (auto* field = qobject_cast<Field*>(QApplication::focusWidget());
            field && field->text() != field->lastText()) {
            note("commit " + name(field) + " '" + str(field->text()) + "'");
            commitKey(Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::processEvents();
            if (field->text() != field->lastText()) {
                note("leave " + name(field));
                QTest::keyClick(window(), Qt::Key_Tab);
                QCoreApplication::processEvents();
            }
        }
        std::string problems;
        if (!m_dlg.isVisible()) {
            problems += "  the main window is no longer shown\n";
        }
        if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
            problems +=
                "  a dialog or menu is still open: " + name(QApplication::activeModalWidget()) +
                " / " + name(QApplication::activePopupWidget()) + "\n";
        }
        const std::uint32_t value = m_dlg.panel(1)->value();
        for (int n = 2; n <= 4; ++n) {
            if (m_dlg.panel(n)->value() != value) {
                problems += "  panel " + std::to_string(n) + " holds " +
                            hex(m_dlg.panel(n)->value()) + ", panel 1 " + hex(value) + "\n";
            }
        }
        const auto* floating = qobject_cast<const FloatPanel*>(m_dlg.floatPanel());

        // The table for the value under the settings and the sign states the model has now
        // (the toggles change them; the record takes them only when the window closes).
        Settings shown = m_settings;
        m_dlg.model().storeSignSets(shown);
        const auto groups = printRows(value, shown);
        std::vector<std::pair<Field*, std::wstring>> pairs;
        for (int kind = 1; kind <= 3; ++kind) {
            const auto* panel = qobject_cast<const NumberPanel*>(m_dlg.panel(kind));
            for (int c = 1; c <= panel->columnCount(); ++c) {
                const auto& cells = groups[std::size_t(kind - 1)][std::size_t(c - 1)].cells;
                pairs.emplace_back(panel->decField(c), cells[0]);
                for (const Row row : kRows) {
                    pairs.emplace_back(panel->rowField(c, row), cells[rowIndex(row) + 1]);
                }
            }
        }
        const auto* colour = qobject_cast<const ColorPanel*>(m_dlg.panel(4));
        const auto& colourRows = groups[3];
        for (int c = 1; c <= 4; ++c) {
            pairs.emplace_back(colour->decField(c), colourRows[std::size_t(c - 1)].cells[0]);
        }
        pairs.emplace_back(colour->webCodeField(), colourRows[4].cells[1]);
        pairs.emplace_back(colour->winCodeField(), colourRows[5].cells[1]);
        // The float panel's texts are the --print table's float lines.
        if (floating) {
            ++m_floatChecks;
            const FloatTexts t = floatTexts(value, shown);
            const std::pair<FieldPart, const std::wstring*> parts[] = {
                {FieldPart::FloatDecimal, &t.decimal},
                {FieldPart::FloatHex, &t.hex},
                {FieldPart::FloatSign, &t.sign},
                {FieldPart::FloatExponent, &t.exponent},
                {FieldPart::FloatScale, &t.scale},
                {FieldPart::FloatFractionHex, &t.fractionHex},
                {FieldPart::FloatFractionBin, &t.fractionBin}};
            for (const auto& [part, text] : parts) {
                pairs.emplace_back(floating->field(part), *text);
            }
        }
        const int expected = kTextCount + (floating ? kFloatTextCount : 0);

        // Every field of the window is one of the compared ones, each once.
        const QList<Field*> all = m_dlg.findChildren<Field*>();
        std::set<Field*> compared;
        int count = 0;
        for (const auto& [field, expected] : pairs) {
            if (!field) {
                problems += "  a panel lacks one of its fields\n";
                continue;
            }
            compared.insert(field);
            ++count;
            const QString want = QString::fromStdWString(expected);
            if (field->text() != want && !ownCommitZero(field, want)) {
                problems += "  " + name(field) + ": shows '" + str(field->text()) +
                            "', the table has '" + str(want) + "'\n";
            }
        }
        if (count != expected || int(compared.size()) != expected || all.size() != expected) {
            problems += "  compared " + std::to_string(count) + " texts of " +
                        std::to_string(all.size()) + " fields, not " + std::to_string(expected) +
                        "\n";
        }
        m_compared += count;
        if (problems.empty()) {
            return true;
        }
        std::string last;
        for (const std::string& e : m_recent) {
            last += "    " + e + "\n";
        }
        ADD_FAILURE() << "seed " << m_seed << ", after event " << index << ", value " << hex(value)
                      << ", focus on " << name(QApplication::focusWidget()) << ":\n"
                      << problems << "  last events:\n"
                      << last << "Replay with ZARNEL_SOAK_SEED=" << m_seed
                      << " ZARNEL_SOAK_EVENTS=" << index;
        return false;
    }

    long valueChanges() const { return m_valueChanges; }
    std::size_t distinctValues() const { return m_values.size(); }
    long signChanges() const { return m_signChanges; }
    long checks() const { return m_checks; }
    long compared() const { return m_compared; }
    // The checks that found the float panel shown.
    long floatChecks() const { return m_floatChecks; }
    long reactivations() const { return m_reactivations; }
    long ownCommitZeros() const { return m_ownCommitZeros; }
    std::uint64_t trace() const { return m_trace; }

private:
    QWindow* window() const { return m_dlg.windowHandle(); }

    static std::string hex(std::uint32_t v) {
        char text[16];
        std::snprintf(text, sizeof text, "0x%08X", v);
        return text;
    }

    std::uint32_t signSets() const {
        const ValueModel& model = m_dlg.model();
        return model.signSet(PanelKind::Bits32) | model.signSet(PanelKind::Bits16) << 1 |
               model.signSet(PanelKind::Bits8) << 3;
    }

    // The offscreen platform moves the activation to every popup and modal dialog it
    // shows, and may leave no window active when one closes; a desktop gives it back to
    // the main window (and a popup menu never takes it). Keys reach the focused field of
    // an inactive window all the same, but it hears of no focus change any more, so
    // should the window be left inactive the session activates it, as the window system
    // would.
    void keepActive() {
        if (m_dlg.isActiveWindow()) {
            return;
        }
        ++m_reactivations;
        m_dlg.activateWindow();
        QCoreApplication::processEvents();
        if (!m_dlg.isActiveWindow()) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(&m_dlg)) << "event " << m_index;
        }
    }

    // Return or Enter into whatever has the focus. A field that takes it commits its text;
    // the commit went through when the field shows its last text again.
    void commitKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        auto* field = qobject_cast<Field*>(QApplication::focusWidget());
        QTest::keyClick(window(), key, modifiers);
        if (field && field->text() == field->lastText()) {
            m_lastCommitted = field;
        }
    }

    // The one text that may differ from the table by design: after its own commit a
    // decimal field shows its text through normalizeNumberText, so a signed zero that the
    // table writes '+0' (with the plus sign setting) shows as '0' in the field that was
    // committed, until the next refresh of that field.
    bool ownCommitZero(const Field* field, const QString& want) {
        if (field != m_lastCommitted || !field->isDecimal() || want != u"+0" ||
            field->text() != u"0") {
            return false;
        }
        ++m_ownCommitZeros;
        return true;
    }

    // Keeps the last events for the failure report.
    void note(std::string what) {
        std::string line = "#";
        line += std::to_string(m_index);
        line += ' ';
        line += what;
        m_recent.push_back(std::move(line));
        if (m_recent.size() > 24) {
            m_recent.pop_front();
        }
    }

    std::string focusName() const { return name(QApplication::focusWidget()); }

    // --- keyboard: into whatever has the focus, through the window ----------------------

    void keyboard() {
        static constexpr char kTyped[] = "0123456789012345678901abcdefABCDEF-+-#xXgo.";
        const int roll = m_dice.below(100);
        if (roll < 62) {
            const char c = kTyped[m_dice.below(int(sizeof kTyped) - 1)];
            note(std::string("type '") + c + "' into " + focusName());
            QTest::keyClick(window(), c);
            return;
        }
        struct Key {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            const char* name;
            int weight;
        };
        static constexpr Key kKeys[] = {
            {Qt::Key_Backspace, Qt::NoModifier, "Backspace", 14},
            {Qt::Key_Delete, Qt::NoModifier, "Delete", 6},
            {Qt::Key_Return, Qt::NoModifier, "Return", 20},
            {Qt::Key_Enter, Qt::KeypadModifier, "Enter", 3},
            {Qt::Key_Tab, Qt::NoModifier, "Tab", 12},
            {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab", 5},
            {Qt::Key_Left, Qt::NoModifier, "Left", 8},
            {Qt::Key_Right, Qt::NoModifier, "Right", 8},
            {Qt::Key_Home, Qt::NoModifier, "Home", 3},
            {Qt::Key_End, Qt::NoModifier, "End", 3},
            {Qt::Key_Left, Qt::ShiftModifier, "Shift+Left", 2},
            {Qt::Key_A, Qt::ControlModifier, "Ctrl+A", 2},
            {Qt::Key_C, Qt::ControlModifier, "Ctrl+C", 2},
            {Qt::Key_X, Qt::ControlModifier, "Ctrl+X", 1},
            {Qt::Key_V, Qt::ControlModifier, "Ctrl+V", 2},
            {Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z", 1},
            {Qt::Key_Menu, Qt::NoModifier, "Menu", 1},
        };
        int total = 0;
        for (const Key& k : kKeys) {
            total += k.weight;
        }
        // A held arrow key: key-downs without a release, as auto-repeat sends them, so a
        // focused slider goes on from steps of 1 to steps of 10.
        if (m_dice.chance(3)) {
            const Qt::Key key = m_dice.chance(50) ? Qt::Key_Left : Qt::Key_Right;
            const int downs = 2 + m_dice.below(18);
            note("hold " + std::string(key == Qt::Key_Left ? "Left" : "Right") + " for " +
                 std::to_string(downs) + " key-downs on " + focusName());
            for (int i = 0; i < downs; ++i) {
                QTest::keyPress(window(), key);
            }
            QTest::keyRelease(window(), key);
            return;
        }
        int pick = m_dice.below(total);
        for (const Key& k : kKeys) {
            if (pick < k.weight) {
                note(std::string(k.name) + " on " + focusName());
                if (k.key == Qt::Key_Return || k.key == Qt::Key_Enter) {
                    commitKey(k.key, k.modifiers);
                } else {
                    QTest::keyClick(window(), k.key, k.modifiers);
                }
                return;
            }
            pick -= k.weight;
        }
    }

    // --- mouse --------------------------------------------------------------------------

    // A point (main window coordinates) over something of a random panel that reacts to
    // the mouse, with a description.
    std::pair<QPoint, std::string> target() {
        const int n = 1 + m_dice.below(4);
        ValuePanel* panel = m_dlg.panel(n);
        const std::string where = "panel " + std::to_string(n) + " ";
        const auto inPanel = [&](const QRect& r, std::string what) {
            return std::pair{panel->mapTo(&m_dlg, m_dice.in(r)), where + what};
        };
        const auto onChild = [&](QWidget* child) {
            return std::pair{child->mapTo(&m_dlg, m_dice.in(child->rect())), name(child)};
        };
        const int roll = m_dice.below(100);
        if (roll < 30) {
            const auto& fields = panel->fieldsInCreationOrder();
            return onChild(fields[std::size_t(m_dice.below(int(fields.size())))]);
        }
        if (roll < 36) {
            return inPanel(panel->rect(), "anywhere");
        }
        if (n == 4) {
            // Sliders, channel swatches, the colour disc, the sample (the chooser when a
            // column is active) and the code labels.
            const int what = m_dice.below(100);
            if (what < 55) {
                return onChild(qobject_cast<ColorPanel*>(panel)->slider(m_dice.below(4)));
            }
            if (what < 70) {
                return inPanel(toQRect(panelgeo::swatchRect(1 + m_dice.below(4))), "swatch");
            }
            if (what < 80) {
                return inPanel(toQRect(panelgeo::kCircleRect), "colour disc");
            }
            if (what < 90) {
                return inPanel(toQRect(kSampleAreaRect), "sample");
            }
            return inPanel(
                toQRect(m_dice.chance(50) ? panelgeo::kWebLabelArea : panelgeo::kWinLabelArea),
                "code label");
        }
        const int column = panel->activeColumn() > 0 && m_dice.chance(80)
                               ? panel->activeColumn()
                               : 1 + m_dice.below(panel->columnCount());
        const int what = m_dice.below(100);
        if (what < 30) {
            return inPanel(toQRect(panelgeo::toggleRect(kPanelKinds[std::size_t(n - 1)], column)),
                           "sign toggle " + std::to_string(column));
        }
        if (what < 65 && panel->activeColumn() > 0) {
            const int index = m_dice.below(3);
            const auto* numbers = qobject_cast<const NumberPanel*>(panel);
            return inPanel(toQRect(numbers->getBitButtonRect(kBitButtons[std::size_t(index)])),
                           "bit button " + std::to_string(index + 1));
        }
        return inPanel(toQRect(panelgeo::kBitsBarRect), "bits bar");
    }

    // The pointer goes to p and rests there until the hover timer has seen it. The ticks
    // are given here, at the pointer's place, rather than waited for: whether the 10 ms
    // timer fired in between would depend on the clock, and what the panels learn from
    // enter and leave events on the offscreen platform depends on when its own enter
    // events after a popup arrive. Either would keep a seed from replaying. A panel sees
    // the pointer only over its own surface, not over a child. Two ticks settle it
    // (leaving a toggle takes one to clear it, one more to find a bit button).
    void moveTo(QPoint p) {
        QTest::mouseMove(window(), p);
        QCoreApplication::processEvents();
        for (int n = 1; n <= 3; ++n) {
            auto* panel = qobject_cast<NumberPanel*>(m_dlg.panel(n));
            const QPoint local = panel->mapFrom(&m_dlg, p);
            const bool onSurface = panel->rect().contains(local) && !panel->childAt(local);
            const Point seen = onSurface ? Point{local.x(), local.y()} : Point{-1, -1};
            panel->hoverTick(seen);
            panel->hoverTick(seen);
        }
    }

    // A drag goes on past a slider's ends and over other parts, but stays in the window,
    // which is all the offscreen platform delivers events for.
    QPoint inWindow(QPoint p) const {
        return {std::clamp(p.x(), 0, m_dlg.width() - 1), std::clamp(p.y(), 0, m_dlg.height() - 1)};
    }

    // Never on the Close button, nor a drag that starts there.
    bool onCloseButton(QPoint p) const { return m_dlg.closeButton()->geometry().contains(p); }

    void click(bool twice) {
        const auto [p, what] = target();
        note(std::string(twice ? "double click " : "click ") + what + " at " + at(p));
        moveTo(p);
        if (twice) {
            QTest::mouseDClick(window(), Qt::LeftButton, {}, p);
            // A line edit takes a press soon after a double click, at the same place, as a
            // triple click. Soon means on the clock, so the session lets that time pass.
            if (qobject_cast<Field*>(m_dlg.childAt(p))) {
                QTest::qWait(kDoubleClickMs + 5);
                QCoreApplication::processEvents();
            }
        } else {
            QTest::mouseClick(window(), Qt::LeftButton, {}, p);
        }
    }

    void drag() {
        auto [p, what] = target();
        const bool slider = what.find("Slider") != std::string::npos;
        const int moves = 1 + m_dice.below(6);
        note("drag " + what + " from " + at(p) + " in " + std::to_string(moves) + " moves");
        moveTo(p);
        QTest::mousePress(window(), Qt::LeftButton, {}, p);
        for (int i = 0; i < moves; ++i) {
            p = inWindow(p + (slider ? QPoint(m_dice.below(241) - 120, m_dice.below(9) - 4)
                                     : QPoint(m_dice.below(81) - 40, m_dice.below(41) - 20)));
            QTest::mouseMove(window(), p);
            QCoreApplication::processEvents();
        }
        QTest::mouseRelease(window(), Qt::LeftButton, {}, p);
    }

    void rightClick() {
        const QPoint p = m_dice.chance(50) ? target().first : m_dice.in(m_dlg.rect());
        if (onCloseButton(p)) {
            return;
        }
        note("right click at " + at(p));
        moveTo(p);
        QTest::mouseClick(window(), Qt::RightButton, {}, p);
    }

    void imageButton() {
        QWidget* button = m_dice.chance(75) ? static_cast<QWidget*>(m_dlg.settingsButton())
                                            : static_cast<QWidget*>(m_dlg.aboutButton());
        const QPoint p = button->geometry().center();
        note("click " + std::string(button == m_dlg.settingsButton() ? "Settings" : "About"));
        moveTo(p);
        QTest::mouseClick(window(), Qt::LeftButton, {}, p);
    }

    // A press anywhere on the window: a panel, the margins that drag the window, the
    // About and Settings buttons.
    void anywhere() {
        QPoint p = m_dice.in(m_dlg.rect());
        if (onCloseButton(p)) {
            return;
        }
        const bool dragging = m_dice.chance(40);
        note(std::string(dragging ? "drag the window at " : "click anywhere at ") + at(p));
        moveTo(p);
        if (!dragging) {
            QTest::mouseClick(window(), Qt::LeftButton, {}, p);
            return;
        }
        QTest::mousePress(window(), Qt::LeftButton, {}, p);
        p = inWindow(p + QPoint(m_dice.below(61) - 30, m_dice.below(61) - 30));
        QTest::mouseMove(window(), p);
        QTest::mouseRelease(window(), Qt::LeftButton, {}, p);
    }

    static std::string at(QPoint p) {
        std::string text = "(";
        text += std::to_string(p.x());
        text += ',';
        text += std::to_string(p.y());
        text += ')';
        return text;
    }

    MainWindow& m_dlg;
    ModalAnswerer& m_answerer;
    Settings& m_settings;
    std::uint32_t m_seed;
    Dice m_dice;
    long m_index = 0;
    std::deque<std::string> m_recent;
    long m_valueChanges = 0;
    std::set<std::uint32_t> m_values;
    long m_signChanges = 0;
    long m_checks = 0;
    long m_compared = 0;
    long m_floatChecks = 0;
    long m_reactivations = 0;
    const Field* m_lastCommitted = nullptr;
    long m_ownCommitZeros = 0;
    std::uint64_t m_trace = 0xCBF29CE484222325u;
};

TEST(Soak, RandomSessionKeepsTheFourPanelsInStep) {
    const auto seed = envNumber("ZARNEL_SOAK_SEED", kDefaultSeed);
    const auto events = envNumber("ZARNEL_SOAK_EVENTS", kDefaultEvents);
    ASSERT_TRUE(seed && events);
    ASSERT_LE(*seed, 0xFFFFFFFFu) << "the seed is a 32-bit number";
    const auto seed32 = std::uint32_t(*seed);
    const long count = long(*events);
    std::printf("soak: seed %u, %ld events (ZARNEL_SOAK_SEED, ZARNEL_SOAK_EVENTS)\n", seed32,
                count);
    std::fflush(stdout);

    const QuietPlatformNotes quiet;
    const ShortDoubleClicks shortDoubleClicks;
    IniFileProfile profile(QStringLiteral("Tolvik_Zarnel"), QStringLiteral("SoakTest"));
    QFile::remove(profile.fileName());
    Settings settings;
    MainWindow dlg(settings, profile);
    dlg.show();
    dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    const QPointer<MainWindow> alive(&dlg);

    // The answers to dialogs draw from their own generator: how often the timer ticks
    // before a dialog shows must not shift the event stream.
    ModalAnswerer answerer(seed32 ^ 0x9E3779B9u);
    Session session(dlg, settings, answerer, seed32);
    QElapsedTimer clock;
    clock.start();
    bool ok = session.check(0);
    for (long i = 1; ok && i <= count; ++i) {
        session.step(i);
        if (i % kCheckEvery == 0 || i == count) {
            ok = session.check(i);
        }
    }
    ASSERT_TRUE(alive);
    ASSERT_TRUE(ok);

    std::string dialogs;
    for (const auto& [name, n] : answerer.answered()) {
        dialogs += " " + name + " " + std::to_string(n);
    }
    std::printf("soak: %ld events in %lld ms; %ld checks of %d texts, %ld of them with the %d "
                "of the float panel; the value changed %ld times "
                "(%zu distinct values), the sign states %ld times; settings accepted %d, colours "
                "chosen %d; window reactivated %ld times; '0' for '+0' after a commit %ld times; "
                "answered:%s; trace %016llx\n",
                count, static_cast<long long>(clock.elapsed()), session.checks(), kTextCount,
                session.floatChecks(), kFloatTextCount, session.valueChanges(),
                session.distinctValues(), session.signChanges(), answerer.settingsAccepted(),
                answerer.coloursChosen(), session.reactivations(), session.ownCommitZeros(),
                dialogs.c_str(), static_cast<unsigned long long>(session.trace()));
    std::fflush(stdout);

    // The checks compared something real: every check saw all 34 texts (41 with the float
    // panel), and the session moved the value (and the sign states) between them again and
    // again.
    EXPECT_EQ(session.compared(),
              session.checks() * kTextCount + session.floatChecks() * kFloatTextCount);
    EXPECT_GE(session.checks(), 1 + count / kCheckEvery);
    EXPECT_GE(session.valueChanges(), count / 20);
    EXPECT_GE(long(session.distinctValues()), count / 40);
    EXPECT_GE(session.signChanges(), count / 500);
    QFile::remove(profile.fileName());
}

} // namespace
} // namespace zarnel
