// What the keyboard alone does in a window of the four panels: the fields' context menu and
// its actions, Space on a binary digit, the colour sliders' keys.
#include "panel_rig.h"

#include "controls/channelslider.h"
#include "fields/fieldrules.h"
#include "fields/numberfield.h"

#include <functional>
#include <memory>

#include <QAction>
#include <QContextMenuEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace zarnel {
namespace {

using testing::DialogRecorder;
using testing::PanelRig;
using testing::rowName;
using Slider = ChannelSlider;

// A field of the rig: panel 1-4, column, row (nullopt for the decimal field; the colour
// panel's web code field is column -1).
struct FieldRef {
    int panel;
    int column;
    std::optional<Row> row;

    // The column is tested first, so -1 leads to the web code field whatever the row says. Only a
    // reference with a row goes through numbers(); decimal fields come from the general panel,
    // which is why red on panel 4 works too. The field belongs to the rig and must not outlive it.
    NumberField* in(PanelRig& rig) const {
        if (column < 0) {
            return rig.colour().webCodeField();
        }
        return row ? rig.numbers(panel).rowField(column, *row) : rig.panel(panel).decField(column);
    }
};

// The texts of a menu's items up to the tab that puts a key after them, "-" for a
// separator.
QStringList itemTexts(const QMenu& menu) {
    QStringList texts;
    for (const QAction* a : menu.actions()) {
        // Section 0 is the text before the first tab, or the whole text when there is no tab, so
        // the comparison does not depend on the shortcut shown beside an item.
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text().section(u'\t', 0, 0));
    }
    return texts;
}

// Gives the first item whose text before the tab matches exactly, or nullptr. The action belongs
// to the menu and dies with it.
QAction* actionNamed(QMenu& menu, const QString& text) {
    for (QAction* a : menu.actions()) {
        if (a->text().section(u'\t', 0, 0) == text) {
            return a;
        }
    }
    return nullptr;
}

// --- the context menu -------------------------------------------------------------------------

// The column's section stands at the top, in one order whatever the text and selection
// enable, and the line edit's own items follow it unchanged.
TEST(FieldMenu, TheColumnsSectionTopsTheLineEditsItems) {
    PanelRig rig;
    struct Case {
        const char* what;
        FieldRef field;
        QStringList section;
    };
    const QStringList bits = {QStringLiteral("Clear all bits"), QStringLiteral("Set all bits"),
                              QStringLiteral("Invert all bits")};
    // Two labels depend on the column: 8-bit columns swap nibbles where wider ones swap bytes, and
    // a signed column shifts right arithmetically where an unsigned one shifts logically. The
    // other four are the same everywhere.
    const auto words = [](const char* swap, const char* right) {
        return QStringList{QString::fromUtf8(swap),        QStringLiteral("Shift left"),
                           QString::fromUtf8(right),       QStringLiteral("Rotate left"),
                           QStringLiteral("Rotate right"), QStringLiteral("Copy as")};
    };
    // "Signed" is expected in the decimal fields of the number panels only, while the bit and word
    // operations also stand in the binary and hexadecimal ones. The colour panel's fields get
    // neither, just the chooser and "Copy as".
    const Case cases[] = {
        {"32-bit value, decimal",
         {1, 1, std::nullopt},
         QStringList{QStringLiteral("Signed")} + bits +
             words("Swap bytes", "Shift right, arithmetic")},
        {"high half, bits 17 to 32, hexadecimal",
         {2, 2, Row::Hex},
         bits + words("Swap bytes", "Shift right, arithmetic")},
        {"8-bit binary", {3, 4, Row::Bin}, bits + words("Swap nibbles", "Shift right, logical")},
        {"unsigned 8-bit decimal",
         {3, 1, std::nullopt},
         QStringList{QStringLiteral("Signed")} + bits +
             words("Swap nibbles", "Shift right, logical")},
        {"red, decimal",
         {4, 1, std::nullopt},
         {QStringLiteral("Choose colour..."), QStringLiteral("Copy as")}},
        {"web colour code",
         {4, -1, std::nullopt},
         {QStringLiteral("Choose colour..."), QStringLiteral("Copy as")}},
    };
    for (const Case& c : cases) {
        NumberField* field = c.field.in(rig);
        // The selection changes which of the line edit's own items are usable; the column's
        // section has to be the same in both states.
        for (const bool selected : {false, true}) {
            if (selected) {
                field->selectAll();
            } else {
                field->deselect();
            }
            // What a plain line edit in the same state offers.
            QLineEdit plain(field->text());
            // With nothing selected the length is 0 and the plain edit stays without a selection
            // as well.
            plain.setSelection(field->selectionStart(), int(field->selectedText().size()));
            const std::unique_ptr<QMenu> standard(plain.createStandardContextMenu());
            // Both menus are handed over to the caller, so each is held in a unique_ptr and freed
            // in every round.
            const std::unique_ptr<QMenu> menu(field->createContextMenu());
            EXPECT_EQ(itemTexts(*menu),
                      c.section + QStringList{QStringLiteral("-")} + itemTexts(*standard))
                << c.what << (selected ? ", all selected" : ", nothing selected");
        }
    }
}

TEST(FieldMenu, WordOperationsShowTheirKeys) {
    PanelRig rig;
    NumberField* field = rig.numbers(2).rowField(1, Row::Oct);
    const std::unique_ptr<QMenu> menu(field->createContextMenu());
    // Looks up each operation under the text the field itself gives for it, since that text varies
    // with the column's width and sign.
    for (const WordOpKey& k : kWordOpKeys) {
        QAction* item = actionNamed(*menu, field->wordOpText(k.op));
        ASSERT_NE(item, nullptr) << field->wordOpText(k.op).toStdString();
        // Everything after the tab is the key. It is compared in native form because key names are
        // written differently on each platform.
        EXPECT_EQ(item->text().section(u'\t', 1),
                  QKeySequence(k.key).toString(QKeySequence::NativeText));
    }
}

// The values before and after are whole 32-bit values, not the column's part, so a change outside
// the column fails the row too. The name becomes part of the test's name through rowName().
struct MenuRow {
    const char* name;
    FieldRef field;
    const char* action;
    std::uint32_t before;
    std::uint32_t after;
};

class FieldMenuAction : public ::testing::TestWithParam<MenuRow> {};

// Each action takes the mouse's road: every panel shows the result, and the action works
// on the field's own column whichever column was active.
TEST_P(FieldMenuAction, ChangesTheFieldsColumnInEveryPanel) {
    const MenuRow& row = GetParam();
    PanelRig rig;
    ASSERT_TRUE(rig.show());
    rig.setValue(row.before);
    // Makes a column of panel 1 active first. For the rows on other panels, the action must
    // therefore find its column from its own field and not from the focus.
    rig.panel(1).decField(1)->setFocus();
    NumberField* field = row.field.in(rig);
    // The spy has to be connected before the trigger, or the signal would be missed.
    QSignalSpy results(field, &NumberField::actionDone);
    const std::unique_ptr<QMenu> menu(field->createContextMenu());
    QAction* action = actionNamed(*menu, QString::fromUtf8(row.action));
    ASSERT_NE(action, nullptr);
    action->trigger();
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(rig.panel(n).value(), row.after) << "panel " << n;
    }
    // Using the menu also makes the field's column the active one of its panel.
    EXPECT_EQ(rig.panel(row.field.panel).activeColumn(), row.field.column);
    EXPECT_EQ(results.count(), 1) << "said even when nothing changed";
}

// Column 1 is the lowest part of the value. Inverting byte 0 of 0x12345678 turns 0x78 into 0x87;
// inverting column 4 of the byte panel turns 0x12 into 0xED. The last row leaves the value as it
// is but still has to report one finished action.
INSTANTIATE_TEST_SUITE_P(
    Rows, FieldMenuAction,
    ::testing::Values(
        MenuRow{"set the 32-bit column", {1, 1, std::nullopt}, "Set all bits", 0, 0xFFFFFFFF},
        MenuRow{"clear the high 16 bits from its hex field",
                {2, 2, Row::Hex},
                "Clear all bits",
                0xFFFFFFFF,
                0x0000FFFF},
        MenuRow{"invert byte 0 only", {3, 1, Row::Bin}, "Invert all bits", 0x12345678, 0x12345687},
        MenuRow{"invert byte 3 from its decimal field",
                {3, 4, std::nullopt},
                "Invert all bits",
                0x12345678,
                0xED345678},
        MenuRow{"clearing a clear column changes nothing",
                {2, 1, Row::Oct},
                "Clear all bits",
                0xABCD0000,
                0xABCD0000}),
    [](const auto& info) { return rowName(info); });

TEST(FieldMenu, SignedSwitchesTheColumnAndShowsItsState) {
    PanelRig rig;
    // All 16 low bits set read as -1 in a signed column and as 65535 in an unsigned one, so the
    // text shows which reading is in force.
    rig.setValue(0xFFFF);
    NumberField* low = rig.panel(2).decField(1);
    ASSERT_TRUE(low->isSigned()) << "16-bit columns start signed";
    {
        // The check mark is compared on a menu made for the moment: this one is destroyed at the
        // end of the block, and a new one is made below to see the switched state.
        const std::unique_ptr<QMenu> menu(low->createContextMenu());
        QAction* sign = actionNamed(*menu, QStringLiteral("Signed"));
        ASSERT_NE(sign, nullptr);
        EXPECT_TRUE(sign->isCheckable());
        EXPECT_TRUE(sign->isChecked());
        sign->trigger();
    }
    EXPECT_FALSE(rig.panel(2).isColumnSigned(1));
    EXPECT_EQ(low->text(), QStringLiteral("65535"));
    EXPECT_TRUE(rig.panel(2).isColumnSigned(2)) << "the other column keeps its sign";
    // Switching the sign changes how the column is read, never the bits.
    EXPECT_EQ(rig.panel(1).value(), 0xFFFFu);
    const std::unique_ptr<QMenu> again(low->createContextMenu());
    EXPECT_FALSE(actionNamed(*again, QStringLiteral("Signed"))->isChecked());
}

TEST(FieldMenu, ChooseColourOpensTheChooserOnceTheMenuIsGone) {
    // Stands in for the real dialogs, counting the calls and supplying the answer, so no chooser
    // has to be operated here.
    DialogRecorder dialogs;
    PanelRig rig;
    rig.setValue(0x80000000);
    // Blue sits in bits 16 to 23. Only the low 24 bits come from the chooser, and the top byte
    // 0x80 stays, which gives 0x80FF0000.
    DialogRecorder::chooserAnswer = 0xFF0000;
    NumberField* web = rig.colour().webCodeField();
    {
        const std::unique_ptr<QMenu> menu(web->createContextMenu());
        actionNamed(*menu, QStringLiteral("Choose colour..."))->trigger();
    }
    // The event loop has not run since the trigger, so a call counted here would have come from
    // inside the action. QTRY_COMPARE then runs the loop and lets the postponed call through.
    EXPECT_EQ(DialogRecorder::chooserCalls, 0) << "not from inside the menu's action";
    QTRY_COMPARE(DialogRecorder::chooserCalls, 1);
    EXPECT_EQ(rig.panel(1).value(), 0x80FF0000u) << "blue chosen, alpha kept";
}

// Shift+F10 opens the menu as the Menu key does; opened by a key, the menu starts on its
// first item, so that a screen reader speaks it.
TEST(FieldMenu, OpensFromTheKeyboardOnItsFirstItem) {
    for (const auto& [key, modifiers] :
         {std::pair{Qt::Key_Menu, Qt::NoModifier}, std::pair{Qt::Key_F10, Qt::ShiftModifier}}) {
        // A new rig for each key, so that the second key does not profit from a state left by the
        // first.
        PanelRig rig;
        ASSERT_TRUE(rig.show());
        NumberField* field = rig.panel(2).decField(2);
        field->setFocus();
        QTest::keyClick(field, key, modifiers);
        QMenu* menu = nullptr;
        // The menu may appear only after some events, so the macro polls; the assignment inside
        // the condition keeps the popup it finds.
        QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr);
        ASSERT_NE(menu->activeAction(), nullptr);
        EXPECT_EQ(menu->activeAction(), menu->actions().front());
        EXPECT_EQ(menu->activeAction()->text(), QStringLiteral("Signed"));
        // The arrows go on from there.
        QTest::keyClick(menu, Qt::Key_Down);
        EXPECT_EQ(menu->activeAction()->text(), QStringLiteral("Clear all bits"));
        // An open popup would still be the active one in the next round and be taken for the new
        // menu.
        menu->close();
    }
}

// A right click opens the menu with nothing chosen, as every menu of the mouse.
TEST(FieldMenu, OpensFromTheMouseWithNothingChosen) {
    PanelRig rig;
    ASSERT_TRUE(rig.show());
    NumberField* field = rig.panel(1).decField(1);
    // The Mouse reason is what sets this apart from opening by key: there the first item is active
    // at once, here none is.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5),
                            field->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(field, &click);
    QMenu* menu = nullptr;
    QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr);
    EXPECT_EQ(menu->activeAction(), nullptr);
    menu->close();
}

// --- Space on a binary digit ----------------------------------------------------------------

struct FlipRow {
    const char* name;
    FieldRef field;
    // Decides whether leading zeros are shown, and so which bit a given caret position stands
    // before.
    bool zeroFill;
    std::uint32_t before;
    // The caret before Space; -1 for the end of the text.
    int caret;
    std::uint32_t after;
    // The bit's number within the column, counted from 0, as the signal reports it. It is -1 where
    // Space must do nothing, and then before and after are equal.
    int flippedBit;
};

class BitFlipKey : public ::testing::TestWithParam<FlipRow> {};

TEST_P(BitFlipKey, FlipsTheBitUnderTheCaretAndKeepsTheCaretThere) {
    const FlipRow& row = GetParam();
    Settings settings;
    settings.zeroFill = row.zeroFill;
    // Focusing must leave a caret and not a selection, since the caret names the bit.
    settings.selectAllOnFocus = false;
    PanelRig rig(false, settings);
    ASSERT_TRUE(rig.show());
    rig.setValue(row.before);
    NumberField* field = row.field.in(rig);
    field->setFocus();
    if (row.caret >= 0) {
        field->setCursorPosition(row.caret);
    }
    // Measured from the end because the text can change its length without zero fill, while the
    // distance from the end names the same bit: 6 digits from the end is bit 5. At the very end
    // the distance is 0 and the lowest bit is meant.
    const int fromEnd = int(field->text().size()) - field->cursorPosition();
    QSignalSpy results(field, &NumberField::actionDone);
    QTest::keyClick(field, Qt::Key_Space);
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(rig.panel(n).value(), row.after) << "panel " << n;
    }
    if (row.flippedBit >= 0) {
        ASSERT_EQ(results.count(), 1);
        // The signal's first argument carries the number of the flipped bit.
        EXPECT_EQ(results.front().front().toInt(), row.flippedBit);
        EXPECT_EQ(int(field->text().size()) - field->cursorPosition(), fromEnd)
            << "the caret stays on the bit";
        // Space again flips it back.
        QTest::keyClick(field, Qt::Key_Space);
        // Works only if the caret stayed in place; otherwise the second Space would hit another
        // bit.
        EXPECT_EQ(rig.panel(1).value(), row.before);
    } else {
        EXPECT_EQ(results.count(), 0);
    }
}

// The digit right of the caret is flipped. With 32 digits, caret 26 leaves 6 digits and flips bit
// 5, which is 0x20. In the byte row, column 2 holds 0x56, and its bit 7 turns it into 0xD6.
// Without zero fill 5 shows as 101, and caret 1 stands before the middle 0, giving 111.
INSTANTIATE_TEST_SUITE_P(
    Rows, BitFlipKey,
    ::testing::Values(
        FlipRow{"at the end the lowest bit", {1, 1, Row::Bin}, true, 0, -1, 0x1, 0},
        FlipRow{"bit 5 of 32", {1, 1, Row::Bin}, true, 0, 26, 0x20, 5},
        FlipRow{"the first digit is the highest bit", {1, 1, Row::Bin}, true, 0, 0, 0x80000000, 31},
        FlipRow{
            "a byte column's highest bit", {3, 2, Row::Bin}, true, 0x12345678, 0, 0x1234D678, 7},
        FlipRow{"without zero fill the digits shown", {2, 1, Row::Bin}, false, 0x5, 1, 0x7, 1},
        FlipRow{"a hexadecimal field takes no Space", {1, 1, Row::Hex}, true, 0x10, -1, 0x10, -1}),
    [](const auto& info) { return rowName(info); });

TEST(BitFlipKeyWhileTyping, TypedDigitsAreNotOverwritten) {
    Settings settings;
    settings.selectAllOnFocus = false;
    PanelRig rig(false, settings);
    ASSERT_TRUE(rig.show());
    NumberField* field = rig.numbers(3).rowField(1, Row::Bin);
    field->setFocus();
    // Editing makes the text differ from the committed value, and that is the state in which Space
    // must not act.
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, QStringLiteral("1"));
    const QString typed = field->text();
    QTest::keyClick(field, Qt::Key_Space);
    EXPECT_EQ(field->text(), typed);
    // Space neither committed the typed digit nor flipped a bit of the old value behind it.
    EXPECT_EQ(rig.panel(1).value(), 0u);
}

// --- the sliders' keys ------------------------------------------------------------------------

struct SliderKeyRow {
    const char* name;
    Qt::Key key;
    int before;
    int after;
};

class SliderKeys : public ::testing::TestWithParam<SliderKeyRow> {};

TEST_P(SliderKeys, MoveTheChannelThroughThePanels) {
    const SliderKeyRow& row = GetParam();
    PanelRig rig;
    ASSERT_TRUE(rig.show());
    // Red is 0, green 0x22 and the top byte 0x11; the row's number goes into the blue byte. A
    // start of 200 (0xC8) gives 0x11C82200, and Up must give 0x11C92200, so a carry into the top
    // byte or a change in green would show.
    rig.setValue(0x11002200u | std::uint32_t(row.before) << 16);
    Slider& blue = *rig.colour().slider(2);
    blue.setFocus();
    QTest::keyClick(&blue, row.key);
    EXPECT_EQ(blue.sliderValue(), row.after);
    EXPECT_EQ(rig.panel(1).value(), 0x11002200u | std::uint32_t(row.after) << 16)
        << "only the blue byte moves";
    // Up and Down also move the focus between the number fields; on a slider they must change the
    // channel and leave the focus alone.
    EXPECT_TRUE(blue.hasFocus()) << "the key stays with the slider";
}

// Steps that would leave 0 to 255 stop at the limit: 250 + 16 would be 266 and gives 255, 10 - 16
// would be -6 and gives 0. Home goes to the upper end and End to the lower one.
INSTANTIATE_TEST_SUITE_P(
    Rows, SliderKeys,
    ::testing::Values(SliderKeyRow{"Up raises by 1", Qt::Key_Up, 200, 201},
                      SliderKeyRow{"Down lowers by 1", Qt::Key_Down, 200, 199},
                      SliderKeyRow{"Up stops at MAX", Qt::Key_Up, 255, 255},
                      SliderKeyRow{"Page Up by 16", Qt::Key_PageUp, 200, 216},
                      SliderKeyRow{"Page Up clamps", Qt::Key_PageUp, 250, 255},
                      SliderKeyRow{"Page Down by 16", Qt::Key_PageDown, 200, 184},
                      SliderKeyRow{"Page Down clamps", Qt::Key_PageDown, 10, 0},
                      SliderKeyRow{"Home is MAX", Qt::Key_Home, 3, 255},
                      SliderKeyRow{"End is MIN", Qt::Key_End, 200, 0}),
    [](const auto& info) { return rowName(info); });

} // namespace
} // namespace zarnel
