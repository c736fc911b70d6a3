// Number and colour code fields: keystroke filter, commit, text replacement and focus.
#include "widgets/fake_panel_host.h"
#include "widgets/panel_rig.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace zarnel {
namespace {

using testing::DialogRecorder;
using testing::PanelRig;

enum class Which { SignedDec, UnsignedDec, Hex, Oct, Bin, WebCode };

// The two decimal choices rest on the default signs of the rig: the 32-bit column is signed, the
// byte columns are not. The rules in ruleOf() are written by hand and have to agree with the
// fields chosen here.
NumberField* fieldOf(PanelRig& rig, Which which) {
    switch (which) {
    case Which::SignedDec:
        return rig.panel(1).decField(1); // 32-bit, signed by default
    case Which::UnsignedDec:
        return rig.panel(3).decField(1); // byte column, unsigned by default
    case Which::Hex:
        return rig.numbers(1).rowField(1, Row::Hex);
    case Which::Oct:
        return rig.numbers(1).rowField(1, Row::Oct);
    case Which::Bin:
        return rig.numbers(1).rowField(1, Row::Bin);
    case Which::WebCode:
        return rig.colour().webCodeField();
    }
    return nullptr;
}

// The expected text is the whole text after the key, so a discarded key is a row whose expected
// text equals its starting text.
struct FilterCase {
    const char* name;
    Which field;
    const char* text;
    int selStart; // caret position when selLength is 0
    int selLength;
    char key;
    bool upperCaseHex;
    const char* expected;
};

// What a field of each kind filters by: its base and whether it takes a sign.
std::pair<int, bool> ruleOf(Which which) {
    // A colour code has the same rule as a hexadecimal field, base 16 without a sign. That is why
    // '#' and 'x' are tried on the hexadecimal field too.
    switch (which) {
    case Which::SignedDec:
        return {10, true};
    case Which::UnsignedDec:
        return {10, false};
    case Which::Hex:
    case Which::WebCode:
        return {16, false};
    case Which::Oct:
        return {8, false};
    case Which::Bin:
        return {2, false};
    }
    return {0, false};
}

// The text after typing the row's key as a field does: a passed character replaces the
// selection, a reposted one is typed again in its place.
QString typedThroughTheFilter(const FilterCase& c) {
    const auto [base, isSigned] = ruleOf(c.field);
    const QString text = QString::fromLatin1(c.text);
    const int start = c.selStart;
    const int end = c.selStart + c.selLength;
    QChar ch = QLatin1Char(c.key);
    // Two rounds are enough for a converted letter. With upper case on, 'a' typed after "1" comes
    // back as a repost of 'A'; the second round passes 'A' and gives "1A". A second repost would
    // mean that the filter never settles, as the real field would then keep posting keys to
    // itself.
    for (int typed = 0; typed < 2; ++typed) {
        QChar repost;
        switch (filterChar(ch, text, start, end, base, isSigned, c.upperCaseHex, &repost)) {
        case KeyAction::Pass:
            return text.left(start) + ch + text.mid(end);
        case KeyAction::Repost:
            ch = repost;
            // Continues the for loop, not the switch: the converted character goes through the
            // filter again from the start, against the same text and selection.
            continue;
        case KeyAction::Discard:
        // Neither of these puts a character into the text, so the selection also stays unreplaced.
        case KeyAction::Commit:
            return text;
        }
    }
    ADD_FAILURE() << c.name << ": reposted twice";
    return text;
}

// The same key typed into the real field, through its key handling.
QString typedIntoTheField(const FilterCase& c) {
    PanelRig rig;
    // Set before the key is typed, because it decides whether the letter is converted.
    rig.settings().hexUpperCase = c.upperCaseHex;
    NumberField* field = fieldOf(rig, c.field);
    // setText() does not pass through the keystroke filter and leaves the caret at the end, so the
    // caret or the selection has to be placed afterwards.
    field->setText(QString::fromLatin1(c.text));
    if (c.selLength > 0) {
        field->setSelection(c.selStart, c.selLength);
    } else {
        field->setCursorPosition(c.selStart);
    }
    QTest::keyClick(field, c.key);
    // A case conversion arrives as a posted key of its own.
    QCoreApplication::sendPostedEvents(field);
    return field->text();
}

class KeystrokeFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(KeystrokeFilter, TypedCharacter) {
    // Runs the filter function on plain strings, without a field. That the fields really use it is
    // checked on a few rows by TypedKeysGoThroughTheFilter.
    const FilterCase& c = GetParam();
    EXPECT_EQ(typedThroughTheFilter(c), QString::fromLatin1(c.expected)) << c.name;
}

// The selection decides many of these. In "-5" with the caret at 0 a '7' would give "7-5", so it
// is discarded; with both characters selected the sign goes as well and "7" remains. A sign typed
// over that same selection is still refused. For 'x' the field has to be empty or the caret at the
// front of a text without a prefix, and a selection does not help.
INSTANTIATE_TEST_SUITE_P(
    Fields, KeystrokeFilter,
    ::testing::Values(
        FilterCase{"signed: digit in front of a sign discarded", Which::SignedDec, "-5", 0, 0, '7',
                   true, "-5"},
        FilterCase{"signed: digit over a selected sign passes", Which::SignedDec, "-5", 0, 2, '7',
                   true, "7"},
        FilterCase{"signed: digit after the sign passes", Which::SignedDec, "-5", 1, 0, '7', true,
                   "-75"},
        FilterCase{"signed: minus at the front passes", Which::SignedDec, "5", 0, 0, '-', true,
                   "-5"},
        FilterCase{"signed: plus at the front passes", Which::SignedDec, "5", 0, 0, '+', true,
                   "+5"},
        FilterCase{"signed: minus at the end discarded", Which::SignedDec, "5", 1, 0, '-', true,
                   "5"},
        FilterCase{"signed: sign over a selected sign discarded", Which::SignedDec, "-5", 0, 2, '+',
                   true, "-5"},
        FilterCase{"unsigned: minus discarded", Which::UnsignedDec, "5", 0, 0, '-', true, "5"},
        FilterCase{"unsigned: plus discarded", Which::UnsignedDec, "5", 0, 0, '+', true, "5"},
        FilterCase{"decimal: letter discarded", Which::UnsignedDec, "5", 1, 0, 'a', true, "5"},
        FilterCase{"decimal: space discarded", Which::UnsignedDec, "5", 1, 0, ' ', true, "5"},
        FilterCase{"hex upper: 'a' arrives as 'A'", Which::Hex, "1", 1, 0, 'a', true, "1A"},
        FilterCase{"hex lower: 'A' arrives as 'a'", Which::Hex, "1", 1, 0, 'A', false, "1a"},
        FilterCase{"hex upper: 'F' passes", Which::Hex, "", 0, 0, 'F', true, "F"},
        FilterCase{"hex: 'g' discarded", Which::Hex, "1", 1, 0, 'g', true, "1"},
        FilterCase{"hex: minus discarded", Which::Hex, "1", 0, 0, '-', true, "1"},
        FilterCase{"hex: 'x' into an empty field passes", Which::Hex, "", 0, 0, 'x', true, "x"},
        FilterCase{"hex: second 'x' at the front discarded", Which::Hex, "x1", 0, 0, 'x', true,
                   "x1"},
        FilterCase{"hex: 'x' in the middle discarded", Which::Hex, "12", 1, 0, 'x', true, "12"},
        FilterCase{"hex: 'x' over a selection discarded", Which::Hex, "12", 0, 2, 'x', true, "12"},
        FilterCase{"hex: '#' at the front passes", Which::Hex, "12", 0, 0, '#', true, "#12"},
        FilterCase{"octal: '9' discarded", Which::Oct, "1", 1, 0, '9', true, "1"},
        FilterCase{"octal: '7' passes", Which::Oct, "1", 1, 0, '7', true, "17"},
        FilterCase{"binary: '2' discarded", Which::Bin, "1", 1, 0, '2', true, "1"},
        FilterCase{"binary: '0' passes", Which::Bin, "1", 1, 0, '0', true, "10"},
        FilterCase{"colour code upper: 'c' arrives as 'C'", Which::WebCode, "#", 1, 0, 'c', true,
                   "#C"},
        FilterCase{"colour code: second '#' discarded", Which::WebCode, "#1", 0, 0, '#', true,
                   "#1"}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return testing::rowName(info); });

TEST(Fields, TypedKeysGoThroughTheFilter) {
    // A pass, a discard and a case conversion, each in a field of its own kind.
    const FilterCase cases[] = {
        {"signed: minus at the front passes", Which::SignedDec, "5", 0, 0, '-', true, "-5"},
        {"octal: '9' discarded", Which::Oct, "1", 1, 0, '9', true, "1"},
        {"hex lower: 'A' arrives as 'a'", Which::Hex, "1", 1, 0, 'A', false, "1a"},
        {"colour code upper: 'c' arrives as 'C'", Which::WebCode, "#", 1, 0, 'c', true, "#C"},
    };
    // Each case gets a rig of its own inside typedIntoTheField(), so neither text nor letter case
    // carries over to the next one.
    for (const FilterCase& c : cases) {
        EXPECT_EQ(typedIntoTheField(c), QString::fromLatin1(c.expected)) << c.name;
    }
}

TEST(Fields, EditingKeysAndShortcutsKeepWorking) {
    PanelRig rig;
    auto* field = rig.panel(3).decField(1); // unsigned byte
    field->setText(QStringLiteral("123"));

    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(field->selectedText(), QStringLiteral("123"));
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("123"));

    // Home and End also drop the selection left by Ctrl+A; with it still there, Delete would empty
    // the field.
    QTest::keyClick(field, Qt::Key_Home);
    QTest::keyClick(field, Qt::Key_Delete);
    EXPECT_EQ(field->text(), QStringLiteral("23"));
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(field->text(), QStringLiteral("2"));
    // One undo takes back the Backspace alone: "2" becomes "23" again, not "123".
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(field->text(), QStringLiteral("23"));

    // A paste is read as one number in the field's form (tests/widgets/clipboard_test.cpp):
    // what is none leaves the text, a number replaces it.
    QApplication::clipboard()->setText(QStringLiteral("-x "));
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->text(), QStringLiteral("23"));
    // The prefix makes this hexadecimal although the field is decimal: 0x2A is 42, fits the byte
    // and is written in the field's own base.
    QApplication::clipboard()->setText(QStringLiteral("0x2A"));
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->text(), QStringLiteral("42"));
}

struct CommitFailure {
    const char* name;
    Which field;
    const char* text;
    const char* message;
};

class CommitErrors : public ::testing::TestWithParam<CommitFailure> {};

TEST_P(CommitErrors, ShowTheMessageAndKeepTheValue) {
    // The typed text goes in through setText(), past the filter, because texts such as "1x" or
    // "102" could not be typed key by key.
    const CommitFailure& c = GetParam();
    DialogRecorder dialogs;
    PanelRig rig;
    // A value other than zero, so that a failed commit which stored 0 or a part of the number
    // would be noticed.
    rig.setValue(0x12345678);
    NumberField* field = fieldOf(rig, c.field);
    const QString typed = QString::fromLatin1(c.text);
    field->setText(typed);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(dialogs.messages, QStringList{QString::fromLatin1(c.message)}) << c.name;
    // The text stays for the user to correct while the value stays as it was, so field and panel
    // differ until the field is left. The committing state has to end on this path too.
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(rig.panel(n).value(), 0x12345678u) << c.name;
    }
    EXPECT_EQ(field->text(), typed) << c.name;
    EXPECT_FALSE(field->isCommitting());
}

// Each number is just beyond its field: 300 is over 255, nine hexadecimal digits are one more than
// 32 bits hold, and octal 40000000000 is 4 x 8^10 = 2^32, one more than the largest value. An
// empty text is an error and not zero.
INSTANTIATE_TEST_SUITE_P(
    Fields, CommitErrors,
    ::testing::Values(
        CommitFailure{"byte out of range", Which::UnsignedDec, "300", "Number error"},
        CommitFailure{"empty decimal", Which::SignedDec, "", "Number error"},
        CommitFailure{"pasted junk in a decimal", Which::SignedDec, "1x", "Number error"},
        CommitFailure{"hex too long", Which::Hex, "123456789", "Common number error"},
        CommitFailure{"empty hex", Which::Hex, "", "Common number error"},
        CommitFailure{"octal too large", Which::Oct, "40000000000", "Common number error"},
        CommitFailure{"binary digit 2", Which::Bin, "102", "Common number error"},
        CommitFailure{"seven colour digits", Which::WebCode, "#FFFFFFF", "SetHexRGBA error"},
        CommitFailure{"colour with a non-digit", Which::WebCode, "12G", "SetHexRGBA error"},
        CommitFailure{"empty colour code", Which::WebCode, "", "SetHexRGBA error"}),
    [](const ::testing::TestParamInfo<CommitFailure>& info) { return testing::rowName(info); });

TEST(Fields, CommitReachesEveryPanel) {
    DialogRecorder dialogs;
    PanelRig rig;
    // Column 2 of the byte panel holds bits 9 to 16, so ff becomes 0x0000FF00. That is 65280 in
    // the 32-bit panel, FF00 in the low half, and 255 in the second colour channel, green.
    auto* hex = rig.numbers(3).rowField(2, Row::Hex); // byte 1
    hex->setText(QStringLiteral("ff"));
    QTest::keyClick(hex, Qt::Key_Return);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(rig.panel(n).value(), 0x0000FF00u);
    }
    // The field that committed is rewritten as well, here in upper case.
    EXPECT_EQ(hex->text(), QStringLiteral("FF"));
    EXPECT_EQ(rig.panel(1).decField(1)->text(), QStringLiteral("65280"));
    EXPECT_EQ(rig.numbers(2).rowField(1, Row::Hex)->text(), QStringLiteral("FF00"));
    EXPECT_EQ(rig.panel(4).decField(2)->text(), QStringLiteral("255"));
    EXPECT_EQ(rig.colour().webCodeField()->text(), QStringLiteral("#00FF00"));
}

TEST(Fields, ColourCodeCommitKeepsAlpha) {
    DialogRecorder dialogs;
    PanelRig rig;
    // Alpha is the top byte, 0x80, and has to survive both commits, since a colour code has no
    // digits for it.
    rig.setValue(0x80000000);
    auto* web = rig.colour().webCodeField();
    // A short code is filled up on the right: F is read as F00000, so red is F0. Red is the lowest
    // byte of the value, hence 0x800000F0.
    web->setText(QStringLiteral("#F"));
    QTest::keyClick(web, Qt::Key_Return);
    EXPECT_EQ(rig.panel(1).value(), 0x800000F0u);
    auto* win = rig.colour().winCodeField();
    // The win code has its bytes in the value's own order, with red last. 0000FF is therefore full
    // red, which the web code writes as #FF0000.
    win->setText(QStringLiteral("0000FF"));
    QTest::keyClick(win, Qt::Key_Return);
    EXPECT_EQ(rig.panel(2).value(), 0x800000FFu);
    EXPECT_EQ(web->text(), QStringLiteral("#FF0000"));
    EXPECT_EQ(win->text(), QStringLiteral("x0000FF"));
}

TEST(Fields, CommitKeepsTheCaretsDistanceFromTheEnd) {
    DialogRecorder dialogs;
    PanelRig rig; // zeroFill and hexUpperCase
    auto* hex = rig.numbers(1).rowField(1, Row::Hex);

    // The caret is 0 characters from the end and stays so: position 2 of "FF" becomes position 8
    // of "000000FF". Keeping the position itself would leave it among the new zeros.
    hex->setText(QStringLiteral("FF"));
    hex->setCursorPosition(2);
    QTest::keyClick(hex, Qt::Key_Return);
    EXPECT_EQ(hex->text(), QStringLiteral("000000FF"));
    EXPECT_EQ(hex->cursorPosition(), 8);
    EXPECT_FALSE(hex->hasSelectedText());

    hex->setText(QStringLiteral("1f2"));
    // The selection starts 2 characters before the end of "1f2". In the eight characters of
    // "000001F2" that is position 8 - 2 = 6, and the letter stays selected in its new case.
    hex->setSelection(1, 1); // the 'f'
    QTest::keyClick(hex, Qt::Key_Return);
    EXPECT_EQ(hex->text(), QStringLiteral("000001F2"));
    EXPECT_EQ(hex->selectedText(), QStringLiteral("F"));
    EXPECT_EQ(hex->selectionStart(), 6);
    EXPECT_FALSE(hex->isEdited());
}

// What was typed is undone up to its commit, not past it: a commit ends the undo history,
// which would otherwise grow with every value typed, for as long as the program runs.
TEST(Fields, ACommitEndsTheUndoHistoryOfWhatWasTyped) {
    DialogRecorder dialogs;
    PanelRig rig;
    auto* dec = rig.panel(1).decField(1);
    dec->setFocus();
    dec->selectAll();
    // Typed exactly as the commit shows it, so that the text itself does not change.
    QTest::keyClicks(dec, QStringLiteral("305419896"));
    // Makes sure there is a history to end; without it the check after the commit would prove
    // nothing.
    ASSERT_TRUE(dec->isUndoAvailable());
    QTest::keyClick(dec, Qt::Key_Return);
    EXPECT_EQ(rig.panel(1).value(), 305419896u);
    EXPECT_EQ(dec->text(), QStringLiteral("305419896"));
    EXPECT_EQ(dec->cursorPosition(), 9);
    EXPECT_FALSE(dec->isUndoAvailable());
    // With the history gone the shortcut changes nothing. Otherwise it would bring back a text
    // that no longer matches the committed value.
    QTest::keyClick(dec, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(dec->text(), QStringLiteral("305419896"));
}

TEST(Fields, SignedCommitNormalisesOnlyItsOwnText) {
    DialogRecorder dialogs;
    PanelRig rig; // showSignedPlusSign clear
    // The low half is signed in the rig, so the field accepts "+5". The plus sign is dropped on
    // commit because the setting for it is off.
    auto* dec = rig.panel(2).decField(1);
    dec->setText(QStringLiteral("+5"));
    QTest::keyClick(dec, Qt::Key_Return);
    EXPECT_EQ(dec->text(), QStringLiteral("5"));
    EXPECT_EQ(rig.panel(3).decField(1)->text(), QStringLiteral("5"));

    // With the plus sign shown, the committing field still shows a plain zero.
    rig.settings().showSignedPlusSign = true;
    // The value goes from 5 to 0, so the other fields are refreshed. The two signed fields then
    // differ: the one that committed shows "0", while the 32-bit one is filled from the value and
    // shows "+0".
    dec->setText(QStringLiteral("0"));
    QTest::keyClick(dec, Qt::Key_Return);
    EXPECT_EQ(dec->text(), QStringLiteral("0"));
    EXPECT_EQ(rig.panel(1).decField(1)->text(), QStringLiteral("+0"));
}

TEST(Fields, IsEditedIgnoresLeadingZerosAndCase) {
    PanelRig rig;
    rig.setValue(0xAB);
    auto* hex = rig.numbers(3).rowField(1, Row::Hex);
    ASSERT_EQ(hex->text(), QStringLiteral("AB"));
    // The comparison is with the text for the current value, by number rather than by character:
    // "00ab" is longer than the two digits shown but means the same. An empty text counts as
    // edited, so it is not taken for zero.
    const struct {
        const char* text;
        bool edited;
    } cases[] = {{"AB", false}, {"ab", false}, {"00ab", false}, {"AC", true}, {"", true}};
    for (const auto& c : cases) {
        hex->setText(QString::fromLatin1(c.text));
        EXPECT_EQ(hex->isEdited(), c.edited) << c.text;
    }
}

TEST(Fields, LeavingAfterAFailedCommitRestoresTheText) {
    DialogRecorder dialogs;
    PanelRig rig;
    // The focus moves for real here, so the rig has to be on screen before setFocus() can take
    // effect.
    ASSERT_TRUE(rig.show());
    auto* dec = rig.panel(3).decField(1);
    dec->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(dec->hasFocus());
    dec->setText(QStringLiteral("300"));
    QTest::keyClick(dec, Qt::Key_Return);
    EXPECT_EQ(dialogs.messages.size(), 1);
    // After the error the typed text is still there. Only leaving the field, here with Tab, puts
    // back the text of the unchanged value, "0".
    EXPECT_EQ(dec->text(), QStringLiteral("300"));
    QTest::keyClick(dec, Qt::Key_Tab);
    EXPECT_FALSE(dec->hasFocus());
    EXPECT_EQ(dec->text(), QStringLiteral("0"));
    EXPECT_EQ(rig.panel(3).value(), 0u);
}

// Without a DialogRecorder the commit opens a real message box, which holds the test inside its
// own event loop until something closes it.
TEST(Fields, TheRealErrorBoxKeepsTheTypedTextUntilTheUserLeaves) {
    PanelRig rig;
    ASSERT_TRUE(rig.show());
    // Column 2 of the second panel is the high half, 16 bits or four hexadecimal digits, so the
    // five digits typed below can't be stored.
    auto* hex = rig.numbers(2).rowField(2, Row::Hex);
    hex->setFocus(Qt::TabFocusReason);
    hex->setText(QStringLiteral("12345"));
    QString shown;
    QString textWhileOpen;
    // Has to be queued before the key is sent, because keyClick() does not return while the box is
    // open. The timer fires inside the box's event loop, notes both texts and closes it. If
    // another kind of window were active, the strings would stay empty and the checks would fail.
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            textWhileOpen = hex->text();
            box->accept();
        }
    });
    QTest::keyClick(hex, Qt::Key_Return);
    EXPECT_EQ(shown, QStringLiteral("Common number error"));
    EXPECT_EQ(textWhileOpen, QStringLiteral("12345"));
    // The focus comes back when the main window becomes active again, which the window system may
    // do somewhat later, so this waits instead of checking once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return hex->hasFocus(); }));
    EXPECT_EQ(hex->text(), QStringLiteral("12345"));
    EXPECT_EQ(rig.panel(2).activeColumn(), 2);
    // Leaving drops the failed text. The four zeros are the value 0, zero-filled to the width of
    // the half.
    hex->clearFocus();
    EXPECT_EQ(hex->text(), QStringLiteral("0000"));
}

TEST(Fields, FocusActivatesTheColumnAndClearsTheOtherPanels) {
    PanelRig rig;
    ASSERT_TRUE(rig.show());
    rig.setValue(0x1234);
    rig.panel(1).decField(1)->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(rig.panel(1).activeColumn(), 1);

    auto* oct = rig.numbers(3).rowField(2, Row::Oct);
    // Panel 1 never loses its column by a call of the test: the focus moving into panel 3 has to
    // reset it to 0. The rig thus has one active panel at a time.
    oct->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(rig.panel(3).activeColumn(), 2);
    EXPECT_EQ(rig.panel(1).activeColumn(), 0);
    EXPECT_EQ(oct->selectedText(), oct->text()); // selectAllOnFocus

    // Changed between two focus moves, so the field has to read the setting when it gets the
    // focus. A colour code covers several channels, which is why its panel reports kNoColumn
    // instead of a channel's number.
    rig.settings().selectAllOnFocus = false;
    auto* web = rig.colour().webCodeField();
    web->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(rig.panel(4).activeColumn(), kNoColumn);
    EXPECT_EQ(rig.panel(3).activeColumn(), 0);
    EXPECT_FALSE(web->hasSelectedText());
    EXPECT_EQ(web->cursorPosition(), web->text().size());
}

TEST(Fields, ReturnNeverReachesTheWindow) {
    DialogRecorder dialogs;
    PanelRig rig;
    auto* dec = rig.panel(1).decField(1);
    dec->setText(QStringLiteral("7"));
    // Built by hand because the accepted flag is the point here and keyClick() does not return its
    // event. Qt passes an ignored key on to the parent widget, where Return could set off
    // something else.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(dec, &press);
    EXPECT_TRUE(press.isAccepted());
    EXPECT_EQ(rig.panel(4).value(), 7u);
}

// --- a field on its own, with a recording host -------------------------------------------------

using testing::FakePanelHost;
using Change = FakePanelHost::Change;

// A field placed on a fake host as a panel places it.
template <typename Field, typename... Args>
Field* placed(FakePanelHost& host, int column, Args... args) {
    // The host's widget becomes the parent and so deletes the field; tests keep a bare pointer and
    // must not use it after the host has gone. The host is set before the field is used, since
    // sign, value and commits all go through it.
    auto* field = new Field(args...);
    field->setParent(host.hostWidget());
    field->setHost(&host);
    field->setColumn(column);
    return field;
}

TEST(FieldOnItsOwn, ACommitAsksTheHostOnceForTheValueWithTheColumnsBits) {
    // Each commit replaces the column's bits in 0x00001234 and keeps the rest. -1 in the high half
    // gives 0xFFFF1234, ab in byte 3 gives 0x00AB1234, and binary 101 in the low half turns 1234
    // into 0005. Octal 17 is 15 and takes the whole value, since that column is 32 bits wide.
    const struct {
        const char* name;
        PanelKind kind;
        int column;
        int base; // 10 signed, 0 unsigned decimal
        const char* typed;
        std::uint32_t expected;
    } cases[] = {
        {"signed 16-bit high half", PanelKind::Bits16, 2, 10, "-1", 0xFFFF1234},
        {"unsigned byte 3 hex", PanelKind::Bits8, 3, 16, "ab", 0x00AB1234},
        {"32-bit value, octal", PanelKind::Bits32, 1, 8, "17", 0x0000000F},
        {"16-bit low half binary", PanelKind::Bits16, 1, 2, "101", 0x00000005},
        {"colour blue, decimal", PanelKind::Color, 3, 0, "255", 0x00FF1234},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakePanelHost host(c.kind);
        host.setValue(0x00001234);
        // Base 10 and base 0 both end in a DecimalField; what makes the first one signed is this
        // answer of the host, not the type of the field.
        host.setColumnSigned(c.column, c.base == 10);
        NumberField* field = nullptr;
        switch (c.base) {
        case 16:
            field = placed<HexField>(host, c.column);
            break;
        case 8:
            field = placed<OctalField>(host, c.column);
            break;
        case 2:
            field = placed<BinaryField>(host, c.column);
            break;
        default:
            field = placed<DecimalField>(host, c.column);
            break;
        }
        EXPECT_TRUE(field->commit(QString::fromLatin1(c.typed)));
        // Comparing the whole list also proves that there was one request and no more, and that it
        // named a field's commit as its source.
        EXPECT_EQ(host.changes, (std::vector<Change>{{c.expected, ValueScope::allColumns(),
                                                      ValueInput::FieldCommit}}));
    }
}

TEST(FieldOnItsOwn, AColourCodeKeepsAlphaAndAnErrorAsksNothing) {
    DialogRecorder dialogs;
    FakePanelHost host(PanelKind::Color);
    host.setValue(0x80000000);
    auto* web = placed<ColourCodeField>(host, kNoColumn, ColorCodeForm::Web);
    EXPECT_TRUE(web->isColorCode());
    EXPECT_TRUE(web->commit(QStringLiteral("#123456")));
    // The web code runs red, green, blue from the left, while red is the lowest byte of the value.
    // So 12 34 56 is stored as 56 34 12, under the kept alpha 0x80.
    EXPECT_EQ(host.changes, (std::vector<Change>{
                                {0x80563412, ValueScope::allColumns(), ValueInput::FieldCommit}}));

    // Drops the request just checked, so that an empty list below means the two failures asked for
    // nothing. 256 is one more than a channel holds, and each failure shows one message.
    host.clearRecords();
    auto* dec = placed<DecimalField>(host, 1);
    EXPECT_FALSE(dec->commit(QStringLiteral("256")));
    EXPECT_FALSE(web->commit(QStringLiteral("#12345G")));
    EXPECT_TRUE(host.changes.empty());
    EXPECT_EQ(DialogRecorder::messages.size(), 2);
}

TEST(FieldOnItsOwn, ASignedDecimalFieldIsTheHostsSign) {
    FakePanelHost host(PanelKind::Bits8);
    auto* dec = placed<DecimalField>(host, 2);
    auto* hex = placed<HexField>(host, 2);
    EXPECT_FALSE(dec->isSigned());
    // Turned on after the fields were made, so the decimal field has to ask the host each time and
    // can't keep an answer from its construction.
    host.setColumnSigned(2, true);
    EXPECT_TRUE(dec->isSigned());
    EXPECT_FALSE(hex->isSigned()) << "only decimal fields are read as signed";
    // The host still has column 2 marked as signed; its isColumnSigned() answers false because the
    // colour panel is no number panel.
    host.setKind(PanelKind::Color);
    EXPECT_FALSE(dec->isSigned()) << "the colour panel has no signs";
}

TEST(FieldOnItsOwn, ABitFlipAsksTheHostOnceAndAnotherColumnsBitIsLeftAlone) {
    FakePanelHost host(PanelKind::Bits8);
    host.setValue(0x0000FF00);
    auto* bin = placed<BinaryField>(host, 2);
    // Bits are counted within the column. Bit 7 of column 2 is bit 15 of the value, so 0xFF00
    // becomes 0x7F00. Bit 8 would be the lowest bit of column 3; it is refused and leaves no
    // second request in the list.
    EXPECT_TRUE(bin->flipBit(7));
    EXPECT_FALSE(bin->flipBit(8)) << "a byte has bits 0 to 7";
    EXPECT_EQ(host.changes, (std::vector<Change>{
                                {0x00007F00, ValueScope::allColumns(), ValueInput::FieldBitFlip}}));
}

TEST(FieldOnItsOwn, AFocusedFieldActivatesItsColumnOnce) {
    FakePanelHost host(PanelKind::Bits16);
    QWidget& window = *host.hostWidget();
    auto* first = placed<DecimalField>(host, 1);
    auto* second = placed<HexField>(host, 2);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Showing and activating the window may already have given a field the focus, and that
    // activation is not part of the test.
    host.clearRecords();
    // The second field comes first for the same reason: if the first one already has the focus,
    // setting it again would send no focus event and its column would be missing from the list.
    second->setFocus(Qt::TabFocusReason);
    first->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(host.activations, (std::vector<int>{2, 1}));
    EXPECT_TRUE(host.changes.empty()) << "the focus changes no value";
}

} // namespace
} // namespace zarnel
