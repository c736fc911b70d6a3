// The float panel: what it shows of the value, what its fields take, how every other panel
// follows an edit in it, its bits bar and its clicks.
#include "core/colorcode.h"
#include "core/floatbits.h"
#include "core/textforms.h"
#include "platform/qt_bridge.h"
#include "widgets/panel_rig.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace zarnel {
namespace {

using testing::cellColour;
using testing::DialogRecorder;
using testing::PanelRig;
using testing::text;

// Each test builds its own rig, whose panels share one 32-bit value, and changes that value
// through the model, through text committed to a field, or through keys and clicks. It then reads
// back the model and the texts or pixels of the panels, so an edit is checked both where it is
// made and where it has to arrive. The tests that send keys or depend on focus show the rig first;
// the others work on hidden panels. Edits of a single part start from a known value, because the
// bits outside that part have to survive.
constexpr std::uint32_t kOne = 0x3F800000u;

QString textOf(FloatPanel& panel, FieldPart part) {
    return text(panel.field(part));
}

// Types `typed` into a field as the user does, over its selected text, and presses Return.
void typeAndCommit(NumberField* field, const QString& typed) {
    field->setFocus();
    // With the old text selected, the first key replaces it. Without this, "128" would be typed
    // into the "127" already there.
    field->selectAll();
    QTest::keyClicks(field, typed);
    QTest::keyClick(field, Qt::Key_Return);
}

TEST(FloatPanel, ShowsEveryPartOfTheValueUnderItsName) {
    PanelRig rig;
    FloatPanel& panel = rig.floatPanel();
    // 0x3DCCCCCD splits into sign 0, exponent 123 and fraction 0x4CCCCD. The scale is 123 - 127 =
    // -4. The hexadecimal float shows 99999a because the 23 fraction bits are moved up by one to
    // fill six hex digits: 0x4CCCCD * 2 = 0x99999A.
    rig.setValue(0x3DCCCCCDu);
    const struct {
        FieldPart part;
        const char* name;
        const char* shown;
    } rows[] = {
        {FieldPart::FloatDecimal, "float, decimal", "0.1"},
        {FieldPart::FloatHex, "float, hexadecimal", "0x1.99999ap-4"},
        {FieldPart::FloatSign, "float, sign", "0"},
        {FieldPart::FloatExponent, "float, exponent", "123"},
        {FieldPart::FloatScale, "float, scale", "2^-4"},
        {FieldPart::FloatFractionHex, "float, fraction hexadecimal", "4CCCCD"},
        {FieldPart::FloatFractionBin, "float, fraction binary", "10011001100110011001101"},
    };
    for (const auto& row : rows) {
        NumberField* field = panel.field(row.part);
        ASSERT_NE(field, nullptr) << row.name;
        EXPECT_EQ(field->accessibleName(), QString::fromLatin1(row.name));
        EXPECT_EQ(field->text(), QString::fromLatin1(row.shown)) << row.name;
    }
    // The fields in tab order, numbered from the panel's id base, then the bits bar.
    std::vector<int> ids;
    for (const NumberField* field : panel.fieldsInCreationOrder()) {
        ids.push_back(field->controlId());
    }
    // Comparing the whole list checks the order and the number of fields as well as their ids, so
    // a field added or created out of turn fails here.
    EXPECT_EQ(ids, (std::vector<int>{1501, 1502, 1503, 1504, 1505, 1506, 1507}));
    EXPECT_EQ(panel.bitsBar()->controlId(), 1508);
}

TEST(FloatPanel, FollowsEveryChangeMadeElsewhere) {
    PanelRig rig;
    FloatPanel& panel = rig.floatPanel();
    // A colour slider's change rewrites only what holds its channel in the other panels:
    // for the float, everything.
    rig.model().change(0x40490FDBu, ValueScope::channel(4),
                       ValueOrigin{PanelKind::Color, ValueInput::Slider});
    EXPECT_EQ(textOf(panel, FieldPart::FloatDecimal), QStringLiteral("3.1415927"));
    // 0x40490FDB has the exponent 128, and 128 - 127 = 1.
    EXPECT_EQ(textOf(panel, FieldPart::FloatScale), QStringLiteral("2^1"));
    // All exponent bits are set and the fraction is 1. The top fraction bit, bit 22, is clear,
    // which makes this NaN a signalling one. The decimal text is a plain "nan", so only the scale
    // tells the two kinds apart.
    ASSERT_TRUE(rig.numbers(1).rowField(1, Row::Hex)->commit(QStringLiteral("7F800001")));
    EXPECT_EQ(textOf(panel, FieldPart::FloatDecimal), QStringLiteral("nan"));
    EXPECT_EQ(textOf(panel, FieldPart::FloatScale), QStringLiteral("signalling NaN"));
}

// One edit: the value is set to `start`, `typed` goes into the field of `part`, and the model must
// then hold `expected`. `start` matters most for the sign, exponent and fraction, which replace
// their own bits and keep the rest: sign 1 typed over 0x3F800000 gives 0xBF800000.
struct CommitCase {
    const char* name;
    FieldPart part;
    std::uint32_t start;
    const char* typed;
    std::uint32_t expected;
};

class FloatCommit : public ::testing::TestWithParam<CommitCase> {};

// Typed through the field's own keys: every character of these texts passes its filter.
TEST_P(FloatCommit, EveryPanelShowsTheNewValue) {
    const CommitCase& c = GetParam();
    // Declared before the rig, so it is destroyed after it and is there for as long as the panels
    // are.
    DialogRecorder dialogs;
    PanelRig rig;
    FloatPanel& panel = rig.floatPanel();
    // Qt gives a widget in a hidden window the focus only once it is shown, so the rig has to be
    // visible before the keys are typed.
    ASSERT_TRUE(rig.show());
    rig.setValue(c.start);
    typeAndCommit(panel.field(c.part), QString::fromLatin1(c.typed));
    EXPECT_TRUE(DialogRecorder::messages.isEmpty())
        << DialogRecorder::messages.join(u'|').toStdString();
    EXPECT_EQ(rig.model().value(), c.expected);
    const Settings& s = rig.settings();
    // The other panels are read in different forms and widths: the whole value in hexadecimal, a
    // decimal column, the top byte in binary and the web colour code. A panel that missed the
    // change would still show the text of `start`.
    EXPECT_EQ(text(rig.numbers(1).rowField(1, Row::Hex)),
              QString::fromStdWString(formatHex(c.expected, kSelectorWhole, s)));
    EXPECT_EQ(text(rig.numbers(2).decField(2)),
              QString::fromStdWString(rig.numbers(2).texts(2).decimal));
    EXPECT_EQ(text(rig.numbers(3).rowField(4, Row::Bin)),
              QString::fromStdWString(formatBin(c.expected, kSelectorByte3, s)));
    EXPECT_EQ(text(rig.colour().webCodeField()),
              QString::fromStdWString(formatColorCode(c.expected, ColorCodeForm::Web, s)));
    // The expected texts are made from the value and not from what was typed, so the edited field
    // must also be rewritten in its standard form. "0x1p-126" typed into the decimal field has to
    // end up as a decimal number.
    const FloatTexts shown = floatTexts(c.expected, s);
    EXPECT_EQ(textOf(panel, FieldPart::FloatDecimal), QString::fromStdWString(shown.decimal));
    EXPECT_EQ(textOf(panel, FieldPart::FloatFractionBin),
              QString::fromStdWString(shown.fractionBin));
}

// 1e-45 is nearest to 2^-149, the lowest bit alone. 16777217 is 2^24 + 1, halfway between the
// floats 2^24 and 2^24 + 2, and goes to the even one, 0x4B800000. A fraction is read as a whole
// number aligned to the right, not as digits after a point: binary "1" sets bit 0 and gives
// 0x3F800001, while hexadecimal "400000" sets bit 22 and gives 1.5.
INSTANTIATE_TEST_SUITE_P(
    floatPanel, FloatCommit,
    ::testing::Values(
        CommitCase{"decimal 0.1", FieldPart::FloatDecimal, 0, "0.1", 0x3DCCCCCDu},
        CommitCase{"decimal with exponent, negative", FieldPart::FloatDecimal, 0, "-1.5E+3",
                   0xC4BB8000u},
        CommitCase{"smallest subnormal", FieldPart::FloatDecimal, 0, "1e-45", 0x00000001u},
        CommitCase{"tie rounds to even", FieldPart::FloatDecimal, 0, "16777217", 0x4B800000u},
        CommitCase{"largest finite", FieldPart::FloatDecimal, 0, "3.4028235e38", 0x7F7FFFFFu},
        CommitCase{"hexadecimal float in the decimal field", FieldPart::FloatDecimal, 0, "0x1p-126",
                   0x00800000u},
        CommitCase{"minus infinity", FieldPart::FloatDecimal, 0, "-inf", 0xFF800000u},
        CommitCase{"nan gives the default quiet NaN", FieldPart::FloatDecimal, kOne, "NaN",
                   0x7FC00000u},
        CommitCase{"hexadecimal float", FieldPart::FloatHex, 0, "0x1.8p1", 0x40400000u},
        CommitCase{"sign set", FieldPart::FloatSign, kOne, "1", 0xBF800000u},
        CommitCase{"exponent 128 doubles one", FieldPart::FloatExponent, kOne, "128", 0x40000000u},
        CommitCase{"fraction in hexadecimal", FieldPart::FloatFractionHex, kOne, "400000",
                   0x3FC00000u},
        CommitCase{"fraction in binary", FieldPart::FloatFractionBin, kOne, "1", 0x3F800001u}),
    [](const auto& info) { return testing::rowName(info); });

TEST(FloatPanel, RefusedTextsShowTheErrorAndChangeNothing) {
    DialogRecorder dialogs;
    PanelRig rig;
    FloatPanel& panel = rig.floatPanel();
    // The limits lie just past what fits: 3.5e38 is above the largest float, 3.4028235e38, by
    // enough to round to infinity, which is accepted only when spelled out. The fraction 800000
    // needs bit 23, one more than the 23 bits up to 7FFFFF. The message differs by part: the
    // exponent reports the same error as the float texts, the sign and the fractions another.
    const struct {
        const char* name;
        FieldPart part;
        const char* text;
        const char* message;
    } cases[] = {
        {"not a number", FieldPart::FloatDecimal, "abc", "Number error"},
        {"finite but too large", FieldPart::FloatDecimal, "1e39", "Number error"},
        {"nearest float infinite", FieldPart::FloatDecimal, "3.5e38", "Number error"},
        {"a NaN with a payload", FieldPart::FloatHex, "nan(123)", "Number error"},
        {"the shown text without its 0", FieldPart::FloatHex, "x1p+0", "Number error"},
        {"sign of two", FieldPart::FloatSign, "2", "Common number error"},
        {"exponent over 255", FieldPart::FloatExponent, "256", "Number error"},
        {"fraction of 24 bits", FieldPart::FloatFractionHex, "800000", "Common number error"},
        {"binary digit 2", FieldPart::FloatFractionBin, "102", "Common number error"},
    };
    for (const auto& c : cases) {
        rig.setValue(kOne);
        // The list of messages is static and outlives each case, so it is emptied to make the
        // comparison below see this case's message alone.
        DialogRecorder::messages.clear();
        // The text goes in by a direct commit and not by keys, so it is read whole, whatever the
        // field's key filter would drop.
        EXPECT_FALSE(panel.field(c.part)->commit(QString::fromLatin1(c.text))) << c.name;
        EXPECT_EQ(DialogRecorder::messages, QStringList{QString::fromLatin1(c.message)}) << c.name;
        EXPECT_EQ(rig.model().value(), kOne) << c.name;
    }
}

TEST(FloatPanel, KeysTheFloatTextsCannotHoldAreDiscarded) {
    PanelRig rig;
    FloatPanel& panel = rig.floatPanel();
    ASSERT_TRUE(rig.show());
    NumberField* decimal = panel.field(FieldPart::FloatDecimal);
    decimal->setFocus();
    decimal->selectAll();
    QTest::keyClicks(decimal, QStringLiteral("1,5g e+3 "));
    // The comma, the "g" and both spaces are dropped one by one and the rest is kept, so "1,5"
    // becomes 15 and not 1.5.
    EXPECT_EQ(decimal->text(), QStringLiteral("15e+3"));
    // The exponent is a decimal field's number: no sign.
    NumberField* exponent = panel.field(FieldPart::FloatExponent);
    exponent->setFocus();
    exponent->selectAll();
    QTest::keyClicks(exponent, QStringLiteral("-1a2"));
    EXPECT_EQ(exponent->text(), QStringLiteral("12"));
}

// A paste goes in as the same text typed would: a float text that reads, or a part's
// number; anything else is refused and leaves the text alone.
TEST(FloatPanel, APasteIsTakenAsTypedTextThatReads) {
    PanelRig rig;
    FloatPanel& panel = rig.floatPanel();
    rig.setValue(kOne);
    const struct {
        const char* name;
        FieldPart part;
        const char* pasted;
        const char* shown; // nullptr: refused
    } cases[] = {
        {"a float with spaces around it", FieldPart::FloatDecimal, " -1.5e3\n", "-1.5e3"},
        {"a hexadecimal float", FieldPart::FloatHex, "0x1.8p1", "0x1.8p1"},
        {"two numbers", FieldPart::FloatDecimal, "1 2", nullptr},
        {"too large a float", FieldPart::FloatDecimal, "1e39", nullptr},
        {"an exponent", FieldPart::FloatExponent, "128", "128"},
        {"an exponent over 255", FieldPart::FloatExponent, "256", nullptr},
        {"a fraction with its prefix", FieldPart::FloatFractionHex, "0x400000", "0x400000"},
    };
    for (const auto& c : cases) {
        NumberField* field = panel.field(c.part);
        const QString before = field->text();
        // A new spy for each case starts counting at zero, so a refusal has to give exactly one
        // signal and an accepted paste none.
        QSignalSpy refused(field, &NumberField::inputRefused);
        EXPECT_EQ(field->pasteText(QString::fromLatin1(c.pasted)), c.shown != nullptr) << c.name;
        // An accepted paste replaces the whole text, though nothing is selected here first, and
        // loses the spaces and line break around it. A prefix such as 0x stays.
        EXPECT_EQ(field->text(), c.shown ? QString::fromLatin1(c.shown) : before) << c.name;
        EXPECT_EQ(refused.count(), c.shown ? 0 : 1) << c.name;
        EXPECT_EQ(rig.model().value(), kOne) << c.name << ": a paste is only typed";
        // Several cases share the decimal field. Putting the old text back lets the next one start
        // from the text of 1.0 and not from the last paste.
        field->setText(before);
    }
    EXPECT_FALSE(panel.field(FieldPart::FloatScale)->pasteText(QStringLiteral("1")));
}

TEST(FloatPanel, TheScaleIsReadOnly) {
    DialogRecorder dialogs;
    PanelRig rig;
    FloatPanel& panel = rig.floatPanel();
    ASSERT_TRUE(rig.show());
    rig.setValue(kOne);
    NumberField* scale = panel.field(FieldPart::FloatScale);
    scale->setFocus();
    QTest::keyClicks(scale, QStringLiteral("5"));
    QTest::keyClick(scale, Qt::Key_Return);
    EXPECT_EQ(scale->text(), QStringLiteral("2^0"));
    EXPECT_EQ(rig.model().value(), kOne);
    EXPECT_TRUE(DialogRecorder::messages.isEmpty());
    EXPECT_EQ(panel.activeColumn(), 1) << "it still takes the focus, to be read";
}

TEST(FloatPanel, ANaNKeepsItsPayloadThroughEditsElsewhereAndItsOwnText) {
    PanelRig rig;
    FloatPanel& panel = rig.floatPanel();
    ASSERT_TRUE(rig.show());
    constexpr std::uint32_t kPayloadNaN = 0x7FC00123u;
    rig.setValue(kPayloadNaN);
    // The sign byte from the byte panel, the sign bit from the float panel.
    typeAndCommit(rig.numbers(3).rowField(4, Row::Hex), QStringLiteral("FF"));
    EXPECT_EQ(rig.model().value(), 0xFFC00123u);
    EXPECT_EQ(textOf(panel, FieldPart::FloatDecimal), QStringLiteral("-nan"));
    typeAndCommit(panel.field(FieldPart::FloatSign), QStringLiteral("0"));
    EXPECT_EQ(rig.model().value(), kPayloadNaN);
    // Return on the texts as they stand: "nan" alone would read as the default NaN.
    for (const FieldPart part : {FieldPart::FloatDecimal, FieldPart::FloatHex}) {
        NumberField* field = panel.field(part);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(rig.model().value(), kPayloadNaN);
    }
    // So does the exponent, and a flip of a bit elsewhere.
    typeAndCommit(panel.field(FieldPart::FloatExponent), QStringLiteral("255"));
    // The cells are 15 pixels apart and start at x = 1 with bit 31, so the 32nd begins at 1 + 15 *
    // 31 = 466 and the 7 lands in its middle. Clearing bit 0 turns the payload 0x123 into 0x122.
    rig.numbers(1).bitsBar()->click(Point{1 + 15 * 31 + 7, 7}); // bit 0
    EXPECT_EQ(rig.model().value(), 0x7FC00122u);
}

TEST(FloatPanel, SpaceFlipsTheBitUnderTheCaret) {
    PanelRig rig;
    FloatPanel& panel = rig.floatPanel();
    ASSERT_TRUE(rig.show());
    rig.setValue(kOne);
    NumberField* sign = panel.field(FieldPart::FloatSign);
    sign->setFocus();
    QTest::keyClick(sign, Qt::Key_Space);
    // The flip reaches the model at once, without Return. The next flip builds on it: bit 22 is
    // 0x00400000, which takes 0xBF800000 to 0xBFC00000.
    EXPECT_EQ(rig.model().value(), 0xBF800000u);
    NumberField* fraction = panel.field(FieldPart::FloatFractionBin);
    fraction->setFocus();
    fraction->setCursorPosition(0); // the first digit: bit 22
    QTest::keyClick(fraction, Qt::Key_Space);
    EXPECT_EQ(rig.model().value(), 0xBFC00000u);
}

TEST(FloatPanel, BitsBarNumbersAndColoursTheThreePartsApart) {
    PanelRig rig;
    FloatPanel& panel = rig.floatPanel();
    BitsBar& bar = *panel.bitsBar();
    rig.setValue(0x80000001u);
    const auto pixel = [&](int x, int y) {
        // Renders before each read, so the pixel shows the state after the latest change or click.
        bar.render();
        return colorrefFromPixel(bar.surface().pixel(x, y));
    };
    // Cells count from 1 at the left, so cell n holds bit 32 - n; cell 2 is bit 30, read at x = 1
    // + 15 + 5 = 21. The number drawn in a cell starts again in each part: bit 30 is 8 in the
    // exponent and bit 22 is 23 in the fraction.
    const auto tileX = [](int cell) { return 1 + 15 * (cell - 1) + 5; };
    EXPECT_EQ(pixel(tileX(1), 7), cellColour(1, true, testing::kSignStrips)) << "sign";
    EXPECT_EQ(pixel(tileX(2), 7), cellColour(8, false, testing::kExponentStrips)) << "bit 30";
    EXPECT_EQ(pixel(tileX(9), 7), cellColour(1, false, testing::kExponentStrips)) << "bit 23";
    EXPECT_EQ(pixel(tileX(10), 7), cellColour(23, false)) << "bit 22";
    EXPECT_EQ(pixel(tileX(32), 7), cellColour(1, true)) << "bit 0";
    // A white line in the gaps where a part ends, the bar's background in the others.
    EXPECT_EQ(pixel(15, 8), 0xFFFFFFu);
    // The gap after cell n is at x = 15 * n: 15 follows the sign, 135 follows cell 9, the last of
    // the exponent, and 30 lies inside the exponent.
    EXPECT_EQ(pixel(135, 8), 0xFFFFFFu);
    EXPECT_EQ(pixel(30, 8), kInactiveRowBackground);
    rig.settings().bitsZeroIndex = true;
    // The setting is changed directly in the rig's settings, so the bar is told to redraw.
    // Counting from zero, bit 30 then carries 7 instead of 8.
    bar.invalidate();
    EXPECT_EQ(pixel(tileX(2), 7), cellColour(7, false, testing::kExponentStrips));

    // A click on a cell flips its bit of the whole value and makes the panel active.
    rig.numbers(2).setActiveColumn(1);
    bar.click(Point{tileX(2), 7});
    EXPECT_EQ(rig.model().value(), 0xC0000001u);
    EXPECT_EQ(panel.activeColumn(), 1);
    EXPECT_EQ(rig.numbers(2).activeColumn(), 0);
    EXPECT_EQ(pixel(tileX(2), 7), cellColour(7, true, testing::kExponentStrips));
}

TEST(FloatPanel, APressFocusesTheFieldOfItsPlace) {
    PanelRig rig;
    FloatPanel& panel = rig.floatPanel();
    ASSERT_TRUE(rig.show());
    const struct {
        const char* name;
        Point at;
        FieldPart part;
    } cases[] = {
        {"header", {300, 10}, FieldPart::FloatDecimal},
        {"HEX: label", {10, 60}, FieldPart::FloatHex},
        {"SGN: label", {10, 80}, FieldPart::FloatSign},
        {"EXP: label", {130, 80}, FieldPart::FloatExponent},
        {"right of the exponent", {300, 72}, FieldPart::FloatScale},
        {"FRC: label", {10, 99}, FieldPart::FloatFractionHex},
        {"BIN: label", {130, 99}, FieldPart::FloatFractionBin},
    };
    for (const auto& c : cases) {
        // Moves the focus to another panel before each press. Otherwise the float panel would
        // still be active from the case before, and the press would prove nothing about
        // activation.
        rig.numbers(1).decField(1)->setFocus();
        ASSERT_EQ(panel.activeColumn(), 0) << c.name;
        panel.leftButtonDown(c.at);
        EXPECT_TRUE(panel.field(c.part)->hasFocus()) << c.name;
        EXPECT_EQ(panel.activeColumn(), 1) << c.name;
        EXPECT_EQ(rig.numbers(1).activeColumn(), 0) << c.name;
    }
    // On the bits bar of the active panel the focus stays where it is.
    panel.leftButtonDown(Point{200, 115});
    EXPECT_TRUE(panel.field(FieldPart::FloatFractionBin)->hasFocus());
}

TEST(FloatPanel, LightsUpAsAWhole) {
    PanelRig rig;
    FloatPanel& panel = rig.floatPanel();
    const auto at = [&](int x, int y) { return colorrefFromPixel(panel.surface().pixel(x, y)); };
    using testing::solidColourOf;
    EXPECT_EQ(at(200, 10), solidColourOf(BitmapId::HeaderFloatDim));
    EXPECT_EQ(at(3, 30), kInactiveDecBackground);
    EXPECT_EQ(at(130, 80), solidColourOf(BitmapId::LabelExpOnGrey));
    EXPECT_EQ(at(130, 99), solidColourOf(BitmapId::LabelBinOnGrey));
    // The fields are widgets of their own and take their background from their palette, so it is
    // checked there and not on the panel's surface.
    EXPECT_EQ(panel.field(FieldPart::FloatSign)->palette().color(QPalette::Base),
              toQColor(kInactiveRowBackground));
    // Activating the single column has to change the header, the labels and the field backgrounds
    // together, so places from several rows are read again.
    panel.activateColumn(1);
    EXPECT_EQ(at(200, 10), solidColourOf(BitmapId::HeaderFloatBright));
    EXPECT_EQ(at(3, 30), kActiveDecBackground);
    EXPECT_EQ(at(10, 80), solidColourOf(BitmapId::LabelSgnOnBlack));
    EXPECT_EQ(at(10, 99), solidColourOf(BitmapId::LabelFrcOnBlack));
    EXPECT_EQ(at(300, 70), 0xFFFFFFu) << "the line between the second and third row";
    EXPECT_EQ(panel.field(FieldPart::FloatSign)->palette().color(QPalette::Base),
              toQColor(kActiveRowBackground));
}

} // namespace
} // namespace zarnel
