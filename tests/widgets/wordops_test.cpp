// The word operations of a column (swap, shift and rotate by one bit) as a user reaches
// them in a window of the four panels: by their keys in any field of the column and from
// the field's context menu, through the value road.
#include "panel_rig.h"

#include "fields/fieldrules.h"
#include "fields/numberfield.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace zarnel {
namespace {

using testing::PanelRig;
using testing::rowName;

// Hears the model's changes, as the accessibility watcher does.
struct ChangeLog : ValueListener {
    // Unlike a listener that registers itself, this one is added and removed by the test, which
    // can so choose the exact stretch of calls it records.
    std::vector<ValueChange> changes;
    void valueChanged(const ValueChange& change) override { changes.push_back(change); }
};

// A field of the rig: panel 1-4, column, row (nullopt for the decimal field).
struct FieldRef {
    // A description and not a pointer, because the test cases are built before any rig exists and
    // each one is used with two rigs.
    int panel;
    int column;
    std::optional<Row> row;

    // Looks the field up in the given rig. Decimal fields come from the general panel, while the
    // hexadecimal, octal and binary rows are asked of the number panel, so a row makes sense only
    // for panels 1 to 3.
    NumberField* in(PanelRig& rig) const {
        return row ? rig.numbers(panel).rowField(column, *row) : rig.panel(panel).decField(column);
    }
};

// Matches the whole text before the first tab, where a menu item's shortcut text begins. The match
// is exact: "Shift right" does not find "Shift right, logical". Gives null when no item fits, and
// the action stays the menu's.
QAction* itemStartingWith(QMenu& menu, const QString& text) {
    for (QAction* a : menu.actions()) {
        if (a->text().section(u'\t', 0, 0) == text) {
            return a;
        }
    }
    return nullptr;
}

struct OpRow {
    const char* name;
    FieldRef field;
    // The sign of the field's column, when the row sets one.
    std::optional<bool> isSigned;
    WordOp op;
    // Both are whole 32-bit values, not the column's part, so a row also states what must happen
    // to the bits outside the column.
    std::uint32_t before;
    std::uint32_t after;
    // The menu item's words.
    const char* item;
};

class WordOpThroughTheField : public ::testing::TestWithParam<OpRow> {};

// By key and by menu: every panel shows the result, only the column's bits change, the
// model hears one change from a word operation, and the field says it is done once.
TEST_P(WordOpThroughTheField, ChangesTheColumnInEveryPanel) {
    const OpRow& row = GetParam();
    // Each way gets a rig of its own, so the menu starts from the same value and focus as the key
    // did.
    for (const bool byKey : {true, false}) {
        const char* way = byKey ? "key" : "menu";
        PanelRig rig;
        // Keyboard focus needs a shown window; without one the checks below would mean little.
        ASSERT_TRUE(rig.show());
        const PanelKind kind = rig.panel(row.field.panel).kind();
        // Done before the log is added. A row that sets no sign leaves the column as the rig made
        // it, for operations whose result does not depend on it.
        if (row.isSigned) {
            rig.model().setSigned(kind, row.field.column, *row.isSigned);
        }
        rig.setValue(row.before);
        // Puts the focus in a known place first. In the menu way the test never focuses the target
        // field itself, so for a field elsewhere the activeColumn check at the end shows what the
        // operation did.
        rig.panel(1).decField(1)->setFocus();
        NumberField* field = row.field.in(rig);
        ChangeLog log;
        // Added after setValue, so the log holds the word operation's change and not the
        // preparation.
        rig.model().addListener(log);
        QSignalSpy done(field, &NumberField::actionDone);
        if (byKey) {
            field->setFocus();
            // The key is asked of the same table of rules the program uses, so the test follows
            // when a key is changed there.
            const QKeyCombination key = wordOpKey(row.op);
            QTest::keyClick(field, key.key(), key.keyboardModifiers());
        } else {
            // The caller owns the menu, so the unique_ptr deletes it, and its items with it, at
            // the end of this branch; item must not be used after that.
            const std::unique_ptr<QMenu> menu(field->createContextMenu());
            QAction* item = itemStartingWith(*menu, QString::fromUtf8(row.item));
            ASSERT_NE(item, nullptr) << way << ": no item " << row.item;
            // Runs the action directly, with no need to open the menu on the screen.
            item->trigger();
        }
        // ChangeLog does not unregister itself, and it is destroyed before the rig, so it has to
        // be taken off while it still exists.
        rig.model().removeListener(log);
        for (int n = 1; n <= 4; ++n) {
            // Read from all four panels and not from the model, so a panel that missed the change
            // is found and named.
            EXPECT_EQ(rig.panel(n).value(), row.after) << way << ", panel " << n;
        }
        // The model is silent when the result equals the old value, as in the zero column row,
        // where before and after are both 0x0000FFFF.
        ASSERT_EQ(log.changes.size(), row.after != row.before ? 1u : 0u) << way;
        if (!log.changes.empty()) {
            EXPECT_EQ(log.changes.front().origin.input, ValueInput::WordOp) << way;
            EXPECT_EQ(log.changes.front().origin.panel, kind) << way;
        }
        // This signal reports the action and not a change, so it is expected even where the log
        // stays empty.
        EXPECT_EQ(done.count(), 1) << way << ": said once, even when nothing changed";
        EXPECT_EQ(rig.panel(row.field.panel).activeColumn(), row.field.column) << way;
    }
}

// A field is given as panel, column, row, with columns counted from 1 at the low end, so "byte 3"
// is column 4. Bits outside the column are often set to catch a leak: rotating the high half of
// 0x8001FFFF left turns 0x8001 into 0x0003 and leaves 0xFFFF. A right shift depends on the sign:
// 0x8002 becomes 0xC001 when signed and 0x4001 when not, and the menu's words change with it. On a
// byte SwapBytes exchanges the nibbles, 0x56 to 0x65. The names pass through rowName because
// GoogleTest does not accept spaces in test names.
INSTANTIATE_TEST_SUITE_P(Rows, WordOpThroughTheField,
                         ::testing::Values(OpRow{"32-bit swap bytes from its hexadecimal field",
                                                 {1, 1, Row::Hex},
                                                 std::nullopt,
                                                 WordOp::SwapBytes,
                                                 0x12345678,
                                                 0x78563412,
                                                 "Swap bytes"},
                                           OpRow{"32-bit shift left drops the top bit",
                                                 {1, 1, std::nullopt},
                                                 std::nullopt,
                                                 WordOp::ShiftLeft,
                                                 0x80000001,
                                                 0x00000002,
                                                 "Shift left"},
                                           OpRow{"32-bit value, signed shift right keeps the sign",
                                                 {1, 1, Row::Bin},
                                                 true,
                                                 WordOp::ShiftRight,
                                                 0x80000000,
                                                 0xC0000000,
                                                 "Shift right, arithmetic"},
                                           OpRow{"32-bit unsigned shift right brings in a 0",
                                                 {1, 1, Row::Oct},
                                                 false,
                                                 WordOp::ShiftRight,
                                                 0x80000000,
                                                 0x40000000,
                                                 "Shift right, logical"},
                                           OpRow{"32-bit rotate left brings the top bit round",
                                                 {1, 1, std::nullopt},
                                                 std::nullopt,
                                                 WordOp::RotateLeft,
                                                 0x80000001,
                                                 0x00000003,
                                                 "Rotate left"},
                                           OpRow{"32-bit rotate right brings the low bit round",
                                                 {1, 1, Row::Hex},
                                                 std::nullopt,
                                                 WordOp::RotateRight,
                                                 0x00000001,
                                                 0x80000000,
                                                 "Rotate right"},
                                           OpRow{"16-bit high half swap bytes leaves the low half",
                                                 {2, 2, Row::Oct},
                                                 std::nullopt,
                                                 WordOp::SwapBytes,
                                                 0x12345678,
                                                 0x34125678,
                                                 "Swap bytes"},
                                           OpRow{"16-bit signed low half shift right",
                                                 {2, 1, Row::Bin},
                                                 true,
                                                 WordOp::ShiftRight,
                                                 0xABCD8002,
                                                 0xABCDC001,
                                                 "Shift right, arithmetic"},
                                           OpRow{"16-bit unsigned low half shift right",
                                                 {2, 1, std::nullopt},
                                                 false,
                                                 WordOp::ShiftRight,
                                                 0xABCD8002,
                                                 0xABCD4001,
                                                 "Shift right, logical"},
                                           OpRow{"16-bit high half rotate left stays in the half",
                                                 {2, 2, Row::Hex},
                                                 std::nullopt,
                                                 WordOp::RotateLeft,
                                                 0x8001FFFF,
                                                 0x0003FFFF,
                                                 "Rotate left"},
                                           OpRow{
                                               "16-bit low half shift left drops its top bit only",
                                               {2, 1, Row::Hex},
                                               std::nullopt,
                                               WordOp::ShiftLeft,
                                               0x0000C000,
                                               0x00008000,
                                               "Shift left"},
                                           OpRow{"byte 1 swaps its nibbles",
                                                 {3, 2, Row::Hex},
                                                 std::nullopt,
                                                 WordOp::SwapBytes,
                                                 0x12345678,
                                                 0x12346578,
                                                 "Swap nibbles"},
                                           OpRow{"unsigned byte 3 shift right",
                                                 {3, 4, std::nullopt},
                                                 false,
                                                 WordOp::ShiftRight,
                                                 0x80000000,
                                                 0x40000000,
                                                 "Shift right, logical"},
                                           OpRow{"signed byte 3 shift right",
                                                 {3, 4, Row::Bin},
                                                 true,
                                                 WordOp::ShiftRight,
                                                 0x80000000,
                                                 0xC0000000,
                                                 "Shift right, arithmetic"},
                                           OpRow{"byte 0 shift left leaves byte 1",
                                                 {3, 1, Row::Oct},
                                                 std::nullopt,
                                                 WordOp::ShiftLeft,
                                                 0x000001FF,
                                                 0x000001FE,
                                                 "Shift left"},
                                           OpRow{"byte 2 rotate right",
                                                 {3, 3, Row::Bin},
                                                 std::nullopt,
                                                 WordOp::RotateRight,
                                                 0x00010000,
                                                 0x00800000,
                                                 "Rotate right"},
                                           OpRow{"byte 0 rotate left",
                                                 {3, 1, std::nullopt},
                                                 std::nullopt,
                                                 WordOp::RotateLeft,
                                                 0x00000080,
                                                 0x00000001,
                                                 "Rotate left"},
                                           OpRow{"a zero column stays zero and is still said",
                                                 {2, 2, std::nullopt},
                                                 std::nullopt,
                                                 WordOp::ShiftLeft,
                                                 0x0000FFFF,
                                                 0x0000FFFF,
                                                 "Shift left"}),
                         [](const auto& info) { return rowName(info); });

TEST(WordOpKeys, RepeatWhileHeld) {
    PanelRig rig;
    ASSERT_TRUE(rig.show());
    // A single low bit makes the number of shifts readable from its place.
    rig.setValue(0x01);
    NumberField* field = rig.numbers(3).rowField(1, Row::Bin);
    field->setFocus();
    const QKeyCombination key = wordOpKey(WordOp::ShiftLeft);
    // One first press and two auto-repeats with no release between them, as a held key sends them:
    // 0x01 goes to 0x02, 0x04 and 0x08. Ignoring repeats would leave 0x02.
    for (const bool repeat : {false, true, true}) {
        QKeyEvent press(QEvent::KeyPress, key.key(), key.keyboardModifiers(), QString(), repeat);
        // sendEvent delivers at once and does not take the event over, so an event on the stack
        // will do.
        QApplication::sendEvent(field, &press);
    }
    // Read from the 32-bit panel, so the repeats are shown to have gone through the model and not
    // just into the field's text.
    EXPECT_EQ(rig.panel(1).value(), 0x08u);
    // The binary row of a byte keeps its leading zeros, eight digits in all.
    EXPECT_EQ(field->text(), QStringLiteral("00001000"));
}

TEST(WordOpKeys, ColourPanelFieldsHaveNone) {
    PanelRig rig;
    ASSERT_TRUE(rig.show());
    rig.setValue(0x12345678);
    // One decimal field and one code field, since the colour panel has both sorts and neither may
    // take a word operation.
    const std::array<NumberField*, 2> fields = {rig.panel(4).decField(1),
                                                rig.colour().webCodeField()};
    for (NumberField* field : fields) {
        field->setFocus();
        // Sends every key of the table, so an operation added there later is covered here without
        // a change.
        for (const WordOpKey& k : kWordOpKeys) {
            QTest::keyClick(field, k.key.key(), k.key.keyboardModifiers());
        }
        // Asks the field directly as well: false means that the operation was refused, whatever
        // key or menu might lead to it.
        EXPECT_FALSE(field->applyWordOp(WordOp::SwapBytes));
    }
    EXPECT_EQ(rig.panel(1).value(), 0x12345678u);
}

// The keys mean nothing to a line edit: its text, caret and selection stay, and it leaves
// the key to its parent. So a word operation's key never takes an editing key's place.
TEST(WordOpKeys, AreKeysALineEditLeavesAlone) {
    for (const WordOpKey& k : kWordOpKeys) {
        const QString keys = QKeySequence(k.key).toString();
        // Runs once with a bare caret and once with a selection, because a line edit's keys can
        // act differently on the two.
        for (const bool selected : {false, true}) {
            QLineEdit edit(QStringLiteral("12345"));
            edit.setCursorPosition(2);
            if (selected) {
                // Selects three characters from position 1, "234", which moves the caret to the
                // end of the selection, position 4. That is where the 4 in the check below comes
                // from; without a selection it stays at 2.
                edit.setSelection(1, 3);
            }
            // A new key event starts out accepted, so finding it not accepted afterwards shows
            // that the line edit itself turned it down.
            QKeyEvent press(QEvent::KeyPress, k.key.key(), k.key.keyboardModifiers());
            QApplication::sendEvent(&edit, &press);
            // Qt offers a key that a widget ignores to the widget's parent, and this is what lets
            // a key pass through an editing field. The edit here has no parent, so nothing else
            // can answer for it.
            EXPECT_FALSE(press.isAccepted()) << keys.toStdString();
            EXPECT_EQ(edit.text(), QStringLiteral("12345")) << keys.toStdString();
            EXPECT_EQ(edit.cursorPosition(), selected ? 4 : 2) << keys.toStdString();
            EXPECT_EQ(edit.selectedText(), selected ? QStringLiteral("234") : QString())
                << keys.toStdString();
        }
    }
    // None of them is a key the panel's other keys take.
    for (const WordOpKey& k : kWordOpKeys) {
        // Compares the bare key without its modifiers, which is stricter than a clash needs: a
        // word operation on Up together with Ctrl would fail here too.
        for (const Qt::Key taken : {Qt::Key_Up, Qt::Key_Down, Qt::Key_F6, Qt::Key_F10, Qt::Key_Menu,
                                    Qt::Key_Tab, Qt::Key_Return}) {
            EXPECT_NE(k.key.key(), taken);
        }
    }
}

} // namespace
} // namespace zarnel
