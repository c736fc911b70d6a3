// The fields and the clipboard in a window of the four panels: a paste read in the
// notations programmers write, by every way a paste arrives, and the "Copy as" forms.
#include "panel_rig.h"

#include "accessibility/accessibility.h"
#include "fields/numberfield.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace zarnel {
namespace {

using testing::PanelRig;
using testing::rowName;

// A field of the rig: panel 1-4, column, row (nullopt for the decimal field); on the colour
// panel column -1 is the web code field and -2 the Windows one.
struct FieldRef {
    int panel;
    int column;
    std::optional<Row> row;

    // The negative columns are tested first and ignore panel and row. The rig is passed in and not
    // stored, because the table rows are built before any rig exists.
    NumberField* in(PanelRig& rig) const {
        if (column == -1) {
            return rig.colour().webCodeField();
        }
        if (column == -2) {
            return rig.colour().winCodeField();
        }
        // A row picks one of the number panel's fields in that column; without a row the panel's
        // decimal field is meant, which the colour panel has too.
        return row ? rig.numbers(panel).rowField(column, *row) : rig.panel(panel).decField(column);
    }
};

// The clipboard is shared by the whole process and outlives a rig, so each test puts its own text
// there before it pastes.
void setClipboard(const QString& text) {
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

QString clipboardText() {
    return QGuiApplication::clipboard()->text(QClipboard::Clipboard);
}

// --- paste ------------------------------------------------------------------------------------

struct PasteRow {
    // Becomes part of the test's name by way of rowName.
    const char* name;
    FieldRef field;
    // Set on the whole rig first, so that a paste into one byte or half can be seen to leave the
    // other bits alone.
    std::uint32_t before;
    const char* pasted;
    // What the field shows after the paste; nullptr when the paste is refused.
    const char* shown;
    // The value after Return.
    std::uint32_t after;
};

// Each table row runs as a test of its own with a new rig, so no value, selection or undo history
// passes from one row to the next.
class PasteIntoField : public ::testing::TestWithParam<PasteRow> {};

// Ctrl+V puts the number in the field's own form; it waits for Return, which stores it. A
// paste that is not one number for the field leaves the field and the value as they were
// and is refused as a refused key is.
TEST_P(PasteIntoField, ShowsTheNumberInTheFieldsFormUntilReturn) {
    const PasteRow& row = GetParam();
    PanelRig rig;
    ASSERT_TRUE(rig.show());
    rig.setValue(row.before);
    NumberField* field = row.field.in(rig);
    field->setFocus();
    // With the whole text selected, the refused rows can also check that the selection survives.
    field->selectAll();
    const QString before = field->text();
    // The spy is in place before the paste, so a refusal signalled during the key event is
    // counted.
    QSignalSpy refused(field, &NumberField::inputRefused);
    setClipboard(QString::fromUtf8(row.pasted));
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    // A refused row ends here without Return: text, selection and value must be as before, with
    // exactly one refusal signalled and the field not marked as edited.
    if (!row.shown) {
        EXPECT_EQ(field->text(), before);
        EXPECT_EQ(field->selectedText(), before) << "the selection stays";
        EXPECT_EQ(refused.count(), 1);
        EXPECT_FALSE(field->isEdited());
        EXPECT_EQ(rig.panel(1).value(), row.before);
        return;
    }
    EXPECT_EQ(field->text(), QString::fromUtf8(row.shown));
    EXPECT_EQ(refused.count(), 0);
    // Until Return the number exists only as the field's text, so the panels still hold the old
    // value.
    EXPECT_EQ(rig.panel(1).value(), row.before) << "nothing is stored before Return";
    QTest::keyClick(field, Qt::Key_Return);
    // Return stores the value and spreads it, so the other panels must agree with the one pasted
    // into.
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(rig.panel(n).value(), row.after) << "panel " << n;
    }
    // Storing must not rewrite the text into another form: what the paste showed is already what
    // the field shows for that value.
    EXPECT_EQ(field->text(), QString::fromUtf8(row.shown)) << "the field's own form already";
}

// Rows with nullptr expect a refusal and repeat the old value as the new one. A number takes the
// field's width and sign: 0xFFFF in the signed low half shows -1, and $FF in the high half shows
// 00FF. Colours are stored with red lowest, so #FF800080 has red FF, green 80, blue 00 and alpha
// 80 and becomes 0x800080FF. An alpha of 0.5 is 127.5 of 255 and becomes 0x80. A code without
// alpha keeps the value's own: 0x7F000000 becomes 0x7F0080FF.
INSTANTIATE_TEST_SUITE_P(
    Rows, PasteIntoField,
    ::testing::Values(
        PasteRow{"C hexadecimal into the 32-bit value, decimal field",
                 {1, 1, std::nullopt},
                 7,
                 "0xFF",
                 "255",
                 0xFF},
        PasteRow{"thousands commas into the 32-bit value, decimal field",
                 {1, 1, std::nullopt},
                 0,
                 "1,000",
                 "1000",
                 1000},
        PasteRow{"underscores and a line break", {1, 1, std::nullopt}, 0, "1_000\n", "1000", 1000},
        PasteRow{"a negative number into the signed 32-bit field",
                 {1, 1, std::nullopt},
                 0,
                 "-1",
                 "-1",
                 0xFFFFFFFF},
        PasteRow{"C hexadecimal into the 32-bit value, hexadecimal field",
                 {1, 1, Row::Hex},
                 0,
                 "0xdeadbeef",
                 "DEADBEEF",
                 0xDEADBEEF},
        PasteRow{"a binary literal into the 32-bit value, binary field",
                 {1, 1, Row::Bin},
                 0,
                 "0b1010",
                 "00000000000000000000000000001010",
                 10},
        PasteRow{"an assembler suffix into byte 2's hexadecimal field",
                 {3, 3, Row::Hex},
                 0x11223344,
                 "FFh",
                 "FF",
                 0x11FF3344},
        PasteRow{"a dollar sign into the high half's hexadecimal field",
                 {2, 2, Row::Hex},
                 0,
                 "$FF",
                 "00FF",
                 0x00FF0000},
        PasteRow{
            "an octal suffix into byte 0's octal field", {3, 1, Row::Oct}, 0, "17o", "017", 15},
        PasteRow{"hexadecimal into the signed low half shows it negative",
                 {2, 1, std::nullopt},
                 0,
                 "0xFFFF",
                 "-1",
                 0x0000FFFF},
        PasteRow{"spaces around a number in the 16-bit decimal field",
                 {2, 2, std::nullopt},
                 0,
                 "  42  ",
                 "42",
                 42u << 16},
        PasteRow{"spaces around a number in a byte's decimal field",
                 {3, 4, std::nullopt},
                 0,
                 "  42  ",
                 "42",
                 42u << 24},
        PasteRow{"spaces around a number in the colour's decimal field",
                 {4, 3, std::nullopt},
                 0,
                 "  42  ",
                 "42",
                 42u << 16},
        PasteRow{"two numbers are refused", {1, 1, std::nullopt}, 5, "12 34", nullptr, 5},
        PasteRow{
            "letters no notation explains are refused", {1, 1, std::nullopt}, 5, "abc", nullptr, 5},
        PasteRow{"an empty clipboard is refused", {1, 1, Row::Hex}, 5, "", nullptr, 5},
        PasteRow{"a number past the byte is refused", {3, 1, std::nullopt}, 5, "300", nullptr, 5},
        PasteRow{"a hexadecimal number past the byte is refused",
                 {3, 1, Row::Hex},
                 5,
                 "0x100",
                 nullptr,
                 5},
        PasteRow{"an exponent is refused in decimal", {1, 1, std::nullopt}, 5, "1e3", nullptr, 5},
        PasteRow{"a CSS colour into the web code",
                 {4, -1, std::nullopt},
                 0x80000000,
                 "rgb(255, 128, 0)",
                 "#FF8000",
                 0x800080FF},
        PasteRow{"a web code with alpha sets alpha on Return",
                 {4, -1, std::nullopt},
                 0x11000000,
                 "#FF800080",
                 "#FF8000",
                 0x800080FF},
        PasteRow{"rgba with a fraction sets alpha on Return",
                 {4, -2, std::nullopt},
                 0,
                 "rgba(255, 128, 0, 0.5)",
                 "x0080FF",
                 0x800080FF},
        PasteRow{"the web form into the Windows code",
                 {4, -2, std::nullopt},
                 0x7F000000,
                 "#FF8000",
                 "x0080FF",
                 0x7F0080FF},
        PasteRow{"the Windows form into the web code",
                 {4, -1, std::nullopt},
                 0,
                 "xFF8000",
                 "#0080FF",
                 0x00FF8000},
        PasteRow{"two colours are refused",
                 {4, -1, std::nullopt},
                 0x123456,
                 "#FF8000 #000000",
                 nullptr,
                 0x123456}),
    [](const auto& info) { return rowName(info); });

// Every way a paste arrives reads it alike: the menu's Paste, Ctrl+V, Shift+Insert and an
// assistive technology's paste (Qt's bridge inserts the clipboard's text).
TEST(Paste, EveryWayReadsTheNumber) {
    // Runs once ahead of the loop, so the fields of each rig are built after it.
    installAccessibility();
    struct Way {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing. An ASSERT inside
        // one leaves only that lambda; the loop below goes on and its text checks then fail as
        // well.
        void (*paste)(NumberField*);
    };
    const Way ways[] = {
        {"menu Paste",
         [](NumberField* f) {
             // The caller owns the menu. It is made after the clipboard is filled, because
             // QLineEdit decides whether Paste is enabled from the clipboard's text when it builds
             // the menu.
             const std::unique_ptr<QMenu> menu(f->createContextMenu());
             QAction* paste = nullptr;
             for (QAction* a : menu->actions()) {
                 // An action's text may carry its shortcut after a tab, so only the part before
                 // the tab is compared, with Qt's own translation of the word.
                 paste = a->text().section(u'\t', 0, 0) == QLineEdit::tr("&Paste") ? a : paste;
             }
             ASSERT_NE(paste, nullptr);
             // trigger() does nothing on a disabled action, so the state is checked first.
             EXPECT_TRUE(paste->isEnabled());
             paste->trigger();
         }},
        {"Ctrl+V", [](NumberField* f) { QTest::keyClick(f, Qt::Key_V, Qt::ControlModifier); }},
        {"Shift+Insert",
         [](NumberField* f) { QTest::keyClick(f, Qt::Key_Insert, Qt::ShiftModifier); }},
        {"assistive technology",
         [](NumberField* f) {
             // Qt keeps and owns the interface, so it is not deleted here.
             QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(f);
             ASSERT_NE(iface, nullptr);
             ASSERT_NE(iface->editableTextInterface(), nullptr);
             // The bridge hands over only a position and a text, with no sign that the text comes
             // from the clipboard, and the field must still read it as a paste.
             iface->editableTextInterface()->insertText(f->cursorPosition(), clipboardText());
         }},
    };
    for (const Way& way : ways) {
        // A new rig for each way starts from 0 with an empty undo history, which the Undo check
        // below relies on.
        PanelRig rig;
        ASSERT_TRUE(rig.show());
        // Column 1 of panel 2 is the signed low half: 0x7FFF is its largest positive number,
        // 32767, and 0x10000 needs a 17th bit.
        NumberField* field = rig.panel(2).decField(1);
        field->setFocus();
        // Nothing is selected and the cursor stands before the 0. A plain insertion would give
        // 327670, so the expected 32767 shows that a paste replaces the whole text.
        field->setCursorPosition(0);
        setClipboard(QStringLiteral("0x7FFF"));
        way.paste(field);
        EXPECT_EQ(field->text(), QStringLiteral("32767")) << way.name;
        // As the line edit's own paste: one edit that Undo takes back.
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        // A single Undo must bring back the 0. If the paste were made of two edits, clearing and
        // then inserting, one Undo would stop halfway.
        EXPECT_EQ(field->text(), QStringLiteral("0")) << way.name;
        // Made after the accepted paste and the Undo, so it counts only the paste that follows.
        QSignalSpy refused(field, &NumberField::inputRefused);
        setClipboard(QStringLiteral("0x10000"));
        way.paste(field);
        // The number is too large for 16 bits and is refused whole: it is neither cut to fit nor
        // entered in part.
        EXPECT_EQ(field->text(), QStringLiteral("0")) << way.name;
        EXPECT_EQ(refused.count(), 1) << way.name;
    }
}

// A refused paste is signalled exactly as a refused key; what is typed keeps the field's
// own keystroke rules and is never read as a paste.
TEST(Paste, RefusedAsAKeyIsAndTypingStaysTyping) {
    PanelRig rig;
    ASSERT_TRUE(rig.show());
    NumberField* field = rig.numbers(1).rowField(1, Row::Hex);
    field->setFocus();
    QSignalSpy refused(field, &NumberField::inputRefused);
    // g is no hexadecimal digit, so the field refuses the key itself.
    QTest::keyClicks(field, QStringLiteral("g"));
    EXPECT_EQ(refused.count(), 1) << "a refused key";
    setClipboard(QStringLiteral("ghost"));
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    // The count goes from 1 to 2, so a paste of several refused letters signals once and not once
    // for each letter.
    EXPECT_EQ(refused.count(), 2) << "a refused paste, the same way";
    // Typed, "0x" and "ff" stay the field's keystrokes: the 'x' goes only to the front of
    // the text, the letters come in upper case.
    field->selectAll();
    // The 0 replaces the selected text, the x is then refused because the cursor is no longer at
    // the front, and the two letters follow, which leaves 0FF. Read as a paste, the same
    // characters would be the number 255.
    QTest::keyClicks(field, QStringLiteral("0xff"));
    QTRY_COMPARE(field->text(), QStringLiteral("0FF"));
}

// The alpha of a pasted code goes only with that text: edited first, the code keeps the
// value's alpha, as a typed code does.
TEST(Paste, AlphaGoesOnlyWithThePastedText) {
    PanelRig rig;
    ASSERT_TRUE(rig.show());
    // The starting alpha is FF, so a pasted alpha of 44 that wrongly got through would show in the
    // stored value.
    rig.setValue(0xFF000000);
    NumberField* web = rig.colour().webCodeField();
    web->setFocus();
    setClipboard(QStringLiteral("#11223344"));
    QTest::keyClick(web, Qt::Key_V, Qt::ControlModifier);
    // The field shows six digits, so the pasted alpha 44 is not in the text and must be remembered
    // beside it.
    ASSERT_EQ(web->text(), QStringLiteral("#112233"));
    // Backspace removes the last 3 and the 4 takes its place, giving #112234. The text is no
    // longer the pasted one, so the remembered alpha must be dropped.
    QTest::keyClick(web, Qt::Key_Backspace);
    QTest::keyClicks(web, QStringLiteral("4"));
    QTest::keyClick(web, Qt::Key_Return);
    // Red 11, green 22 and blue 34 are stored with red lowest, under the value's own alpha FF.
    EXPECT_EQ(rig.panel(1).value(), 0xFF342211u);
}

// --- Copy as ----------------------------------------------------------------------------------

struct CopyRow {
    const char* name;
    // Tells which column is copied; the row it names does not limit the forms on offer.
    FieldRef field;
    // Goes into the settings and decides the case of hexadecimal digits in the copied text.
    bool upperCase;
    std::uint32_t value;
    // Each item's words and what it copies.
    std::vector<std::pair<const char*, const char*>> items;
};

class CopyAs : public ::testing::TestWithParam<CopyRow> {};

TEST_P(CopyAs, EachItemCopiesItsFormAsPlainText) {
    const CopyRow& row = GetParam();
    Settings settings;
    settings.hexUpperCase = row.upperCase;
    // The settings are handed over at construction, before the fields exist. The window is not
    // shown, since building a menu and triggering its items needs no visible field.
    PanelRig rig(false, settings);
    rig.setValue(row.value);
    NumberField* field = row.field.in(rig);
    // The menu must outlive the loop below, because the submenu and its actions belong to it.
    const std::unique_ptr<QMenu> menu(field->createContextMenu());
    QMenu* copyAs = nullptr;
    // The submenu is found by its words and not by its position, so other items may move around
    // it.
    for (QAction* a : menu->actions()) {
        if (a->menu() && a->text() == QStringLiteral("Copy as")) {
            copyAs = a->menu();
        }
    }
    ASSERT_NE(copyAs, nullptr);
    // Checked as fatal because the loop indexes the actions by the table's rows, and their order
    // in the menu must be the table's order.
    ASSERT_EQ(copyAs->actions().size(), qsizetype(row.items.size()));
    for (std::size_t i = 0; i < row.items.size(); ++i) {
        QAction* item = copyAs->actions()[qsizetype(i)];
        const QString words = QString::fromUtf8(row.items[i].first);
        const QString copied = QString::fromUtf8(row.items[i].second);
        // The words, then what the item copies.
        EXPECT_EQ(item->text(), words + u'\t' + copied);
        // An item that copied nothing would leave this text behind. It also keeps one item from
        // passing on the previous one's result: for byte 1 the first two items both copy 0xbe.
        setClipboard(QStringLiteral("stale"));
        item->trigger();
        EXPECT_EQ(clipboardText(), copied) << row.items[i].first;
    }
}

// The forms follow the width of the column and not the row of the field: the binary field of the
// 32-bit column offers the same five. Signed decimals wrap at that width, so 3735928559 -
// 4294967296 = -559038737, and byte 1, 0xBE or 190, gives 190 - 256 = -66. A byte is too short for
// a separator. For colours, alpha comes last in the web form and first in the hexadecimal one, and
// 0x80 is 128 of 255, written as 0.5, while FF is written as 1.
INSTANTIATE_TEST_SUITE_P(
    Rows, CopyAs,
    ::testing::Values(CopyRow{"the 32-bit column",
                              {1, 1, Row::Bin},
                              true,
                              0xDEADBEEF,
                              {{"C literal", "0xDEADBEEF"},
                               {"C literal with separators", "0xDEAD_BEEF"},
                               {"Binary literal", "0b11011110101011011011111011101111"},
                               {"Signed decimal", "-559038737"},
                               {"Unsigned decimal", "3735928559"}}},
                      CopyRow{"byte 1 in lower case",
                              {3, 2, std::nullopt},
                              false,
                              0xDEADBEEF,
                              {{"C literal", "0xbe"},
                               {"C literal with separators", "0xbe"},
                               {"Binary literal", "0b10111110"},
                               {"Signed decimal", "-66"},
                               {"Unsigned decimal", "190"}}},
                      CopyRow{"the colour from its web code",
                              {4, -1, std::nullopt},
                              true,
                              0x800080FF,
                              {{"Web colour", "#FF8000"},
                               {"Web colour with alpha", "#FF800080"},
                               {"CSS rgb", "rgb(255, 128, 0)"},
                               {"CSS rgba", "rgba(255, 128, 0, 0.5)"},
                               {"Alpha, red, green, blue in hexadecimal", "0x80FF8000"}}},
                      CopyRow{"the colour from the alpha field",
                              {4, 4, std::nullopt},
                              true,
                              0xFF000000,
                              {{"Web colour", "#000000"},
                               {"Web colour with alpha", "#000000FF"},
                               {"CSS rgb", "rgb(0, 0, 0)"},
                               {"CSS rgba", "rgba(0, 0, 0, 1)"},
                               {"Alpha, red, green, blue in hexadecimal", "0xFF000000"}}}),
    [](const auto& info) { return rowName(info); });

TEST(Copy, CtrlCCopiesExactlyTheSelection) {
    PanelRig rig;
    ASSERT_TRUE(rig.show());
    rig.setValue(0xDEADBEEF);
    NumberField* field = rig.numbers(1).rowField(1, Row::Hex);
    field->setFocus();
    // Three characters from position 2 of DEADBEEF are A, D and B. The selection is copied as it
    // stands, with no prefix and no reading as a number.
    field->setSelection(2, 3);
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboardText(), QStringLiteral("ADB"));
}

} // namespace
} // namespace zarnel
