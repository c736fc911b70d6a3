// Clicks on the value panels' own surfaces: bit buttons, sign toggles, labels, rows and the
// colour panel's sample and label areas.
#include "widgets/panel_rig.h"

#include "controls/colorpictures.h"
#include "platform/qt_bridge.h"

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace zarnel {
namespace {

using testing::DialogRecorder;
using testing::PanelRig;
using testing::text;

// Integer division drops the half pixel: {79, 55, 163, 94} gives (121, 74), since 149 / 2 is 74.
QPoint centre(const Rect& r) {
    return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// `p` is in the panel's own coordinates, and the event goes straight to the widget, so this also
// works when the rig's window was never shown.
void click(ValuePanel& panel, QPoint p) {
    QTest::mouseClick(&panel, Qt::LeftButton, {}, p);
}

// Columns count from 1 at the low end of the value: setting 16-bit column 2 turns 0x00001234 into
// 0xFFFF1234.
struct BitButtonCase {
    const char* name;
    int panel;
    int column;
    std::uint32_t before;
    BitButton button;
    std::uint32_t after;
};

class BitButtons : public ::testing::TestWithParam<BitButtonCase> {};

// The hover tick comes before the click, and the assertion ends the case if the pointer is not on
// the expected button. A wrong value afterwards then points to the click, not to the geometry.
TEST_P(BitButtons, ChangeTheActiveColumnEverywhere) {
    const BitButtonCase& c = GetParam();
    PanelRig rig;
    rig.setValue(c.before);
    NumberPanel& panel = rig.numbers(c.panel);
    panel.setActiveColumn(c.column);
    const QPoint p = centre(panel.getBitButtonRect(c.button));
    panel.hoverTick(Point{p.x(), p.y()});
    ASSERT_EQ(panel.bitButtonHover(), c.button) << c.name;
    click(panel, p);
    // The click goes to one panel, but all four show the same value, so each must report the
    // result.
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(rig.panel(n).value(), c.after) << c.name << ", panel " << n;
    }
    // The hex text is checked in panel 1 whichever panel was clicked. It is padded to eight
    // digits, so 0x00345678 must read "00345678" and zero "00000000".
    EXPECT_EQ(text(rig.numbers(1).rowField(1, Row::Hex)),
              QStringLiteral("%1").arg(c.after, 8, 16, QLatin1Char('0')).toUpper())
        << c.name;
}

// Bits outside the column must survive. "~" on 8-bit column 1 of 0x12345678 flips 0x78 to 0x87 and
// leaves 0x123456 alone, giving 0x12345687.
INSTANTIATE_TEST_SUITE_P(
    Mouse, BitButtons,
    ::testing::Values(
        BitButtonCase{"32-bit \"0\"", 1, 1, 0x12345678, BitButton::Clear, 0},
        BitButtonCase{"32-bit \"1\"", 1, 1, 0x12345678, BitButton::Set, 0xFFFFFFFF},
        BitButtonCase{"16-bit column 2 \"1\"", 2, 2, 0x00001234, BitButton::Set, 0xFFFF1234},
        BitButtonCase{"16-bit column 1 \"~\"", 2, 1, 0x0000F0F0, BitButton::Invert, 0x00000F0F},
        BitButtonCase{"8-bit column 1 \"~\"", 3, 1, 0x12345678, BitButton::Invert, 0x12345687},
        BitButtonCase{"8-bit column 4 \"0\"", 3, 4, 0x12345678, BitButton::Clear, 0x00345678}),
    [](const ::testing::TestParamInfo<BitButtonCase>& info) { return testing::rowName(info); });

// A fast double click, delivered as the window system does it: a press, a release, then a
// press that Qt turns into a double click, and a release.
void doubleClick(PanelRig& rig, ValuePanel& panel, QPoint p) {
    // The events go to the native window, not to the panel, so Qt does the routing and the
    // double-click detection itself. The rig must be shown first, because windowHandle() is null
    // before the native window exists. mapTo turns the panel point into a window point.
    QTest::mouseDClick(rig.window().windowHandle(), Qt::LeftButton, {},
                       panel.mapTo(&rig.window(), p));
}

// Makes a column active as a click into its decimal field does.
void activate(ValuePanel& panel, int column) {
    // This needs a shown rig: in a window that is not active, setFocus records the field but
    // delivers no focus event.
    panel.decField(column)->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
}

// The pointer rests on the middle of `target`, and the hover timer has seen it there.
QPoint hoverOn(NumberPanel& panel, const Rect& target) {
    // The same point is returned so that the following click lands exactly where the hover was
    // registered.
    const QPoint p = centre(target);
    panel.hoverTick(Point{p.x(), p.y()});
    return p;
}

// In the Invert cases the second value equals `before`. In the Clear and Set cases both values are
// equal, since the second press finds the column already filled.
struct DoubleClickCase {
    const char* name;
    int panel;
    int column;
    std::uint32_t before;
    BitButton button;
    std::array<std::uint32_t, 2> values; // after the first click, after the second
};

// GoogleTest finds this by argument-dependent lookup. Without it, a parameter would be printed as
// raw bytes, including the address of `name`.
void PrintTo(const DoubleClickCase& c, std::ostream* os) {
    *os << c.name;
}

class BitButtonDoubleClick : public ::testing::TestWithParam<DoubleClickCase> {};

// The second press of a double click on a bit button is a click of its own, as on the bits
// bar: each press changes the value and refreshes once.
TEST_P(BitButtonDoubleClick, ActsTwice) {
    const DoubleClickCase& c = GetParam();
    PanelRig rig;
    ASSERT_TRUE(rig.show());
    rig.setValue(c.before);
    NumberPanel& panel = rig.numbers(c.panel);
    activate(panel, c.column);
    const QPoint button = hoverOn(panel, panel.getBitButtonRect(c.button));
    ASSERT_EQ(panel.bitButtonHover(), c.button) << c.name;
    std::vector<std::uint32_t> seen;
    // Connected after setValue and activate, so refreshes from the setup are not recorded.
    // Comparing the whole list then checks the number of refreshes as well as the value at each
    // one.
    QObject::connect(&panel, &ValuePanel::refreshed, &panel,
                     [&] { seen.push_back(panel.value()); });
    doubleClick(rig, panel, button);
    EXPECT_EQ(seen, (std::vector<std::uint32_t>{c.values[0], c.values[1]})) << c.name;
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(rig.panel(n).value(), c.values[1]) << c.name << ", panel " << n;
    }
}

// The Clear and Set rows show that a press which leaves the value as it was still refreshes:
// 0x00001234 has to appear twice, not once.
INSTANTIATE_TEST_SUITE_P(
    Mouse, BitButtonDoubleClick,
    ::testing::Values(
        DoubleClickCase{
            "8-bit column 1 \"~\"", 3, 1, 0x12345678, BitButton::Invert, {0x12345687, 0x12345678}},
        DoubleClickCase{
            "32-bit \"~\"", 1, 1, 0x0F0F00FF, BitButton::Invert, {0xF0F0FF00, 0x0F0F00FF}},
        DoubleClickCase{
            "16-bit column 2 \"0\"", 2, 2, 0xFFFF1234, BitButton::Clear, {0x00001234, 0x00001234}},
        DoubleClickCase{
            "8-bit column 4 \"1\"", 3, 4, 0x00345678, BitButton::Set, {0xFF345678, 0xFF345678}}),
    [](const ::testing::TestParamInfo<DoubleClickCase>& info) { return testing::rowName(info); });

// A double click on the active column's sign toggle switches it twice: the decimal text
// goes to the other form and back.
TEST(Mouse, DoubleClickOnASignToggleSwitchesTwice) {
    PanelRig rig;
    ASSERT_TRUE(rig.show());
    // A mask of 0 makes every column of the kind unsigned, so each case starts from the unsigned
    // text.
    for (const PanelKind kind : {PanelKind::Bits32, PanelKind::Bits16, PanelKind::Bits8}) {
        rig.model().applySignSet(kind, 0);
    }
    // With all bits set, every column reads as its maximum when unsigned and as -1 when signed,
    // whatever its width.
    rig.setValue(0xFFFFFFFF);
    const struct {
        int panel;
        int column;
        const char* unsignedText;
        const char* signedText;
    } cases[] = {
        {1, 1, "4294967295", "-1"},
        {2, 2, "65535", "-1"},
        {3, 3, "255", "-1"},
    };
    for (const auto& c : cases) {
        NumberPanel& panel = rig.numbers(c.panel);
        activate(panel, c.column);
        const QPoint p = hoverOn(panel, panelgeo::toggleRect(panel.kind(), c.column));
        ASSERT_EQ(panel.toggleHover(), c.column) << "panel " << c.panel;
        DecimalField* field = panel.decField(c.column);
        QStringList texts;
        const auto watch = QObject::connect(field, &QLineEdit::textChanged, field,
                                            [&](const QString& t) { texts << t; });
        doubleClick(rig, panel, p);
        // `texts` lives for one pass of the loop, so the lambda holding a reference to it must be
        // disconnected before the pass ends.
        QObject::disconnect(watch);
        // textChanged fires when the text really differs, so a double click that switched once, or
        // not at all, gives a shorter list. For the bytes the expected result is "-1 255".
        EXPECT_EQ(texts.join(QLatin1Char(' ')).toStdString(),
                  std::string(c.signedText) + " " + c.unsignedText)
            << "panel " << c.panel;
        EXPECT_FALSE(panel.isColumnSigned(c.column)) << "panel " << c.panel;
        // The sign setting affects how the bits are shown, never the bits themselves.
        EXPECT_EQ(panel.value(), 0xFFFFFFFFu);
    }
}

TEST(Mouse, SignToggleFirstActivatesThenSwitches) {
    PanelRig rig;
    ASSERT_TRUE(rig.show());
    NumberPanel& halves = rig.numbers(2);
    rig.model().applySignSet(PanelKind::Bits16, 0);
    // Column 1 holds 0xFFFF, which reads 65535 unsigned and -1 signed. Column 2 is zero.
    rig.setValue(0x0000FFFF);
    const QPoint toggle(90, 12); // column 1's toggle

    halves.hoverTick(Point{toggle.x(), toggle.y()}); // inactive column: no hover
    // Column 1 is not active yet, so this click moves the focus there and must leave the sign
    // alone.
    click(halves, toggle);
    EXPECT_EQ(halves.activeColumn(), 1);
    EXPECT_TRUE(halves.decField(1)->hasFocus());
    EXPECT_FALSE(halves.isColumnSigned(1));

    // The pointer has not moved, but the column is now active, so the same point counts as a
    // hover.
    halves.hoverTick(Point{toggle.x(), toggle.y()});
    ASSERT_EQ(halves.toggleHover(), 1);
    // The "?" texts are markers: a refresh that rewrote these fields would replace them. Their
    // survival shows that switching the sign rewrites just the decimal field of its own column.
    rig.panel(2).decField(2)->setText(QStringLiteral("?"));
    rig.panel(3).decField(1)->setText(QStringLiteral("?"));
    click(halves, toggle);
    EXPECT_TRUE(halves.isColumnSigned(1));
    EXPECT_EQ(text(halves.decField(1)), QStringLiteral("-1"));
    EXPECT_EQ(text(halves.decField(2)), QStringLiteral("?"));
    EXPECT_EQ(text(rig.panel(3).decField(1)), QStringLiteral("?"));
    // The click itself drops the hover, with no further tick and no pointer movement.
    EXPECT_EQ(halves.toggleHover(), 0);
    EXPECT_EQ(halves.activeColumn(), 1);
    EXPECT_EQ(halves.value(), 0x0000FFFFu);
}

TEST(Mouse, ClicksFocusTheFieldOfTheirRowAndColumn) {
    PanelRig rig;
    ASSERT_TRUE(rig.show());
    NumberPanel& bytes = rig.numbers(3);
    // The header and the decimal row lead to the decimal field of the column, and the other rows
    // to their own field.
    const struct {
        QPoint p;
        NumberField* field;
        int column;
    } cases[] = {
        {{245, 60}, bytes.rowField(3, Row::Hex), 3},  // HEX: label of column 3
        {{125, 80}, bytes.rowField(2, Row::Oct), 2},  // OCT: label of column 2
        {{470, 100}, bytes.rowField(4, Row::Bin), 4}, // binary row background
        {{60, 10}, bytes.decField(1), 1},             // header
        {{361, 40}, bytes.decField(4), 4},            // decimal row
    };
    for (const auto& c : cases) {
        // Each case starts with the focus in another panel. Otherwise a field still focused from
        // the previous case could pass without the click doing anything, and panel 1 would have no
        // active column to lose.
        rig.panel(1).decField(1)->setFocus(Qt::TabFocusReason);
        click(bytes, c.p);
        EXPECT_TRUE(c.field->hasFocus()) << c.p.x() << "," << c.p.y();
        EXPECT_EQ(bytes.activeColumn(), c.column);
        EXPECT_EQ(rig.panel(1).activeColumn(), 0);
    }
}

TEST(Mouse, ColumnBecomesActiveEvenWhenTheFocusCannotMove) {
    PanelRig rig; // window never shown: no focus events
    NumberPanel& halves = rig.numbers(2);
    // Panel 1 is active beforehand, so the click has to take that state away from it as well as
    // set column 2.
    rig.panel(1).setActiveColumn(1);
    click(halves, QPoint(300, 40));
    EXPECT_EQ(halves.activeColumn(), 2);
    EXPECT_EQ(rig.panel(1).activeColumn(), 0);
    // The white base colour shows that the field's look follows the active column even without a
    // focus event.
    EXPECT_EQ(colorrefFromQColor(halves.decField(2)->palette().color(QPalette::Base)), 0xFFFFFFu);
}

TEST(Mouse, ColourSampleAreaFirstFocusesThenOpensTheChooser) {
    // Declared before the rig, so it is in place for the panels' whole life and is destroyed after
    // them.
    DialogRecorder dialogs;
    PanelRig rig;
    ASSERT_TRUE(rig.show());
    // The top byte is set so that the test can tell whether choosing a colour preserves it.
    rig.setValue(0x80000000);
    ColorPanel& colour = rig.colour();
    // The fixed click points below, (100, 60) and (150, 90), are meaningful as long as they lie
    // inside this rectangle.
    ASSERT_EQ(kSampleAreaRect, (Rect{79, 55, 163, 94}));

    click(colour, QPoint(100, 60));
    EXPECT_EQ(dialogs.chooserCalls, 0);
    EXPECT_TRUE(colour.decField(1)->hasFocus());
    EXPECT_EQ(colour.activeColumn(), 1);

    dialogs.chooserAnswer = 0xFF0000; // pure blue
    click(colour, QPoint(100, 60));
    EXPECT_EQ(dialogs.chooserCalls, 1);
    // The chosen 0xFF0000 replaces the low 24 bits and the top byte stays: 0x80000000 becomes
    // 0x80FF0000 in all panels.
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(rig.panel(n).value(), 0x80FF0000u);
    }

    dialogs.chooserAnswer.reset(); // cancel
    click(colour, QPoint(150, 90));
    // The count shows that the chooser did open, so the unchanged value comes from the cancel and
    // not from a missed click.
    EXPECT_EQ(dialogs.chooserCalls, 2);
    EXPECT_EQ(colour.value(), 0x80FF0000u);
}

TEST(Mouse, WebAndWinLabelsFocusTheCodeFields) {
    PanelRig rig;
    ASSERT_TRUE(rig.show());
    ColorPanel& colour = rig.colour();
    click(colour, QPoint(80, 100));
    EXPECT_TRUE(colour.webCodeField()->hasFocus());
    // -1 means that the panel is active but none of its channel columns is, unlike 0, which means
    // inactive.
    EXPECT_EQ(colour.activeColumn(), -1);
    click(colour, QPoint(80, 120));
    EXPECT_TRUE(colour.winCodeField()->hasFocus());
    click(colour, QPoint(300, 10)); // the header: blue channel
    EXPECT_TRUE(colour.decField(3)->hasFocus());
    EXPECT_EQ(colour.activeColumn(), 3);
}

} // namespace
} // namespace zarnel
