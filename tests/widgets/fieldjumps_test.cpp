// The jump keys between fields: Up and Down through a column's rows, F6 and Shift+F6 to
// the same row of the next or previous panel, at the column that holds the same bits.

#include "panel_rig.h"

#include "fields/numberfield.h"
#include "panel/fieldjumps.h"
#include "panel/names.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

namespace zarnel::testing {
namespace {

// Fields are named by their accessible names, the words a screen reader hears, so a change of
// those words has to be made in the table too.
struct JumpCase {
    const char* name;
    const char* from;
    FieldJump jump;
    const char* to; // "" for no jump
};

class FieldJumps : public ::testing::TestWithParam<JumpCase> {};

// Searches the four standard panels and returns the first match, or null. The float panel is not
// searched; its fields are reached by their FieldPart instead.
NumberField* fieldNamed(PanelRig& rig, const QString& name) {
    for (int n = 1; n <= 4; ++n) {
        for (NumberField* field : rig.panel(n).fieldsInCreationOrder()) {
            if (field->accessibleName() == name) {
                return field;
            }
        }
    }
    return nullptr;
}

TEST_P(FieldJumps, LeadToTheFieldOfTheSameBits) {
    PanelRig rig;
    const JumpCase& c = GetParam();
    const NumberField* from = fieldNamed(rig, QString::fromUtf8(c.from));
    // Keeps a mistyped name in the table from passing as a jump that leads nowhere.
    ASSERT_NE(from, nullptr) << c.from;
    std::array<ValuePanel*, 4> panels{&rig.panel(1), &rig.panel(2), &rig.panel(3), &rig.panel(4)};
    const NumberField* to = jumpTarget(panels, from, c.jump);
    // No target counts as an empty name, which is how the rows with "" are met.
    EXPECT_EQ(to ? to->accessibleName() : QString(), QString::fromUtf8(c.to));
}

// A jump to a panel with narrower columns lands on the column where the bits begin: the high half,
// bits 17 to 32, leads to byte 3, bits 17 to 24. The way back goes to the column that contains
// them, so byte 4 returns to the high half. The colour panel has a decimal row and two code rows,
// so a byte's hexadecimal row leads to the web code and the binary row, going back round, to the
// win code.
INSTANTIATE_TEST_SUITE_P(
    Table, FieldJumps,
    ::testing::Values(
        JumpCase{"down a column", "32-bit value, decimal", FieldJump::NextRow,
                 "32-bit value, hexadecimal"},
        JumpCase{"up a column", "byte 3, bits 17 to 24, binary", FieldJump::PreviousRow,
                 "byte 3, bits 17 to 24, octal"},
        JumpCase{"no row below binary", "32-bit value, binary", FieldJump::NextRow, ""},
        JumpCase{"no row above decimal", "high half, bits 17 to 32, decimal",
                 FieldJump::PreviousRow, ""},
        JumpCase{"colour channel down to the web code", "green, decimal", FieldJump::NextRow,
                 "web colour code"},
        JumpCase{"web code down to the win code", "web colour code", FieldJump::NextRow,
                 "win colour code"},
        JumpCase{"32-bit to the low half", "32-bit value, octal", FieldJump::NextPanel,
                 "low half, bits 1 to 16, octal"},
        JumpCase{"high half to byte 3", "high half, bits 17 to 32, binary", FieldJump::NextPanel,
                 "byte 3, bits 17 to 24, binary"},
        JumpCase{"byte 3 to blue", "byte 3, bits 17 to 24, decimal", FieldJump::NextPanel,
                 "blue, decimal"},
        JumpCase{"a byte's hexadecimal to the web code", "byte 2, bits 9 to 16, hexadecimal",
                 FieldJump::NextPanel, "web colour code"},
        JumpCase{"round the window", "alpha, decimal", FieldJump::NextPanel,
                 "32-bit value, decimal"},
        JumpCase{"back round the window", "32-bit value, binary", FieldJump::PreviousPanel,
                 "win colour code"},
        JumpCase{"back from byte 4 to the high half", "byte 4, bits 25 to 32, hexadecimal",
                 FieldJump::PreviousPanel, "high half, bits 17 to 32, hexadecimal"}),
    [](const auto& info) { return rowName(info); });

// With the float panel shown it is the last panel of the round; its rows are entered at
// their first field.
TEST(FieldJumpsWithTheFloatPanel, ItIsTheLastPanelOfTheRound) {
    PanelRig rig;
    FloatPanel& floating = rig.floatPanel();
    // The round follows the panels handed to jumpTarget(). With the fifth one added, the colour
    // panel leads to the float panel instead of back to the 32-bit value.
    std::array<ValuePanel*, 5> panels{&rig.panel(1), &rig.panel(2), &rig.panel(3), &rig.panel(4),
                                      &floating};
    const auto jump = [&](const NumberField* from, FieldJump j) {
        const NumberField* to = jumpTarget(panels, from, j);
        return to ? to->accessibleName() : QString();
    };
    // The row is kept across the change of panel: the web code, second in its panel, leads to the
    // float's hexadecimal row. The binary row, fourth in its panel, leads back to the fraction in
    // hexadecimal.
    EXPECT_EQ(jump(fieldNamed(rig, QStringLiteral("web colour code")), FieldJump::NextPanel),
              QStringLiteral("float, hexadecimal"));
    EXPECT_EQ(jump(floating.field(FieldPart::FloatDecimal), FieldJump::NextPanel),
              QStringLiteral("32-bit value, decimal"));
    EXPECT_EQ(
        jump(fieldNamed(rig, QStringLiteral("32-bit value, binary")), FieldJump::PreviousPanel),
        QStringLiteral("float, fraction hexadecimal"));
    // Down through the rows of the float panel. The scale goes to the fraction's hexadecimal row,
    // and the fraction in binary, the last row, leads nowhere: Up and Down do not wrap round as
    // the panels do.
    EXPECT_EQ(jump(floating.field(FieldPart::FloatHex), FieldJump::NextRow),
              QStringLiteral("float, sign"));
    EXPECT_EQ(jump(floating.field(FieldPart::FloatScale), FieldJump::NextRow),
              QStringLiteral("float, fraction hexadecimal"));
    EXPECT_EQ(jump(floating.field(FieldPart::FloatFractionBin), FieldJump::NextRow), QString());
}

TEST(FieldJumpKeys, AreLeftToTheWindowOnlyUnmodified) {
    // The event is built directly and never sent, so this tests the choice of the jump alone,
    // without a window or a focus.
    const auto jump = [](int key, Qt::KeyboardModifiers mods) {
        const QKeyEvent event(QEvent::KeyPress, key, mods);
        return fieldJumpFor(event);
    };
    EXPECT_EQ(jump(Qt::Key_Down, Qt::NoModifier), FieldJump::NextRow);
    EXPECT_EQ(jump(Qt::Key_Up, Qt::NoModifier), FieldJump::PreviousRow);
    EXPECT_EQ(jump(Qt::Key_F6, Qt::NoModifier), FieldJump::NextPanel);
    // Shift turns F6 round but takes the arrows out of the jumps, so the modifiers have to be
    // judged per key.
    EXPECT_EQ(jump(Qt::Key_F6, Qt::ShiftModifier), FieldJump::PreviousPanel);
    // Shift+Up and Shift+Down select in the line edit; the keypad flag changes nothing.
    EXPECT_FALSE(jump(Qt::Key_Down, Qt::ShiftModifier));
    EXPECT_FALSE(jump(Qt::Key_F6, Qt::ControlModifier));
    EXPECT_EQ(jump(Qt::Key_Up, Qt::KeypadModifier), FieldJump::PreviousRow);
}

} // namespace
} // namespace zarnel::testing
