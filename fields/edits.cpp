/*
 * Turns keystrokes into edits of a field and a finished text into a new panel value. A key press
 * goes through FilterChar, and Return goes to Commit, which parses the text and hands the value to
 * the panel; the panel's refresh then comes back through SetFieldText. m_refreshing marks the
 * field whose own commit caused that refresh, so it alone reformats its text and keeps the caret
 * in place. m_lastText is the text last laid out for the value: IsEdited compares with it, and
 * leaving the field restores it. m_committing holds that restoring back while an error message has
 * the focus.
 */
#include "fields/edits.h"

#include "core/colorcode.h"
#include "core/textforms.h"
#include "core/value.h"
#include "platform/qt_bridge.h"
#include "platform/services.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPalette>
#include <QPointer>

#include <algorithm>

namespace zarnel {

namespace {

constexpr char16_t kBackspace = 8;
constexpr char16_t kReturn = 13;

// Upper case for ASCII letters only: the digit table and the prefixes are ASCII, and no
// other character may turn into one of them.
char16_t asciiUpper(char16_t c) {
    return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
}
char16_t asciiLower(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
}
bool isAsciiLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isDigitOfBase(char16_t upper, int base) {
    // Only the first `base` entries of the table count as digits. The search is for the upper-case
    // form, so callers pass the result of asciiUpper.
    const auto digits = kDigitTable.substr(0, std::size_t(std::clamp(base, 0, 36)));
    return digits.find(wchar_t(upper)) != std::wstring_view::npos;
}

bool beginsWithSign(const QString& t) {
    return !t.isEmpty() && (t.front() == u'-' || t.front() == u'+');
}

// Editing keys and shortcuts: never typed characters, always the line edit's own.
bool isEditingKey(const QKeyEvent* e) {
    static constexpr QKeySequence::StandardKey kKeys[] = {QKeySequence::Copy,
                                                          QKeySequence::Cut,
                                                          QKeySequence::Paste,
                                                          QKeySequence::SelectAll,
                                                          QKeySequence::Undo,
                                                          QKeySequence::Redo,
                                                          QKeySequence::Delete,
                                                          QKeySequence::DeleteEndOfWord,
                                                          QKeySequence::DeleteStartOfWord,
                                                          QKeySequence::DeleteEndOfLine,
                                                          QKeySequence::MoveToNextChar,
                                                          QKeySequence::MoveToPreviousChar,
                                                          QKeySequence::MoveToNextWord,
                                                          QKeySequence::MoveToPreviousWord,
                                                          QKeySequence::MoveToStartOfLine,
                                                          QKeySequence::MoveToEndOfLine,
                                                          QKeySequence::SelectNextChar,
                                                          QKeySequence::SelectPreviousChar,
                                                          QKeySequence::SelectNextWord,
                                                          QKeySequence::SelectPreviousWord,
                                                          QKeySequence::SelectStartOfLine,
                                                          QKeySequence::SelectEndOfLine,
                                                          QKeySequence::Deselect};
    for (const auto key : kKeys) {
        if (e->matches(key)) {
            return true;
        }
    }
    return false;
}

} // namespace

CZRShowCtrl::CEdits::CEdits(int base, Colorref textColor, int column)
    : m_textColor(textColor)
    , m_column(column)
    , m_base(base) {
    setFrame(false);
    // Fires for setText as well as for typing. Until the field has a panel as its parent,
    // updateColors finds no owner and leaves the colours alone.
    connect(this, &QLineEdit::textChanged, this, &CEdits::updateColors);
}

CZRShowCtrl::CEdits::~CEdits() = default;

void CZRShowCtrl::CEdits::setControlId(int id) {
    m_controlId = id;
    setObjectName(QStringLiteral("ctl%1").arg(id));
}

CZRShowCtrl* CZRShowCtrl::CEdits::panel() const {
    return qobject_cast<CZRShowCtrl*>(parentWidget());
}

CZRShowCtrl::CEdits::KeyAction CZRShowCtrl::CEdits::FilterChar(QChar ch, const QString& text,
                                                               int start, int end,
                                                               bool upperCaseHex,
                                                               QChar* repost) const {
    const char16_t c = ch.unicode();
    if (c == kBackspace) {
        return KeyAction::Pass;
    }
    if (c == kReturn) {
        return KeyAction::Commit;
    }
    const char16_t s = asciiUpper(c);
    // In an unsigned decimal field, or in another base, a sign falls through the tests below and
    // ends as Discard.
    if (isDecimal() && isSigned() && (s == u'-' || s == u'+')) {
        // A sign goes only at the very front of a text that has none.
        const bool hasSign = text.contains(u'-') || text.contains(u'+');
        return start == 0 && !hasSign ? KeyAction::Pass : KeyAction::Discard;
    }
    if (isDigitOfBase(s, m_base)) {
        if (isDecimal()) {
            // Nothing may go in front of a sign.
            return beginsWithSign(text) && start == 0 && end == 0 ? KeyAction::Discard
                                                                  : KeyAction::Pass;
        }
        if (m_base == 16 && isAsciiLetter(c)) {
            const bool isLower = c != s;
            // Equal means the wrong case: with upperCaseHex set, 'a' is reposted as 'A', and with
            // it clear, 'A' as 'a'. The converted letter passes when it comes through here again,
            // so the repost does not repeat.
            if (upperCaseHex == isLower) {
                if (repost) {
                    *repost = QChar(isLower ? s : asciiLower(c));
                }
                return KeyAction::Repost;
            }
        }
        return KeyAction::Pass;
    }
    // A prefix character passes only with the caret at the very front and nothing selected, and
    // not when the text already begins with the same one. Both sides are raised to upper case, so
    // 'x' counts as a repeat of 'X'.
    if (s == u'#' || s == u'X') {
        if (!text.isEmpty() && asciiUpper(text.front().unicode()) == s) {
            return KeyAction::Discard;
        }
        return start == 0 && end == 0 ? KeyAction::Pass : KeyAction::Discard;
    }
    return KeyAction::Discard;
}

void CZRShowCtrl::CEdits::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Consumed here, so no default button of the window ever sees Return.
        event->accept();
        // Return with Ctrl, Alt or Meta is swallowed without a commit. Shift and the keypad flag
        // are not in the mask, so Shift+Return and the keypad's Enter do commit.
        if (!(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
            Commit(text());
        }
        return;
    }
    if (key == Qt::Key_Backspace || isEditingKey(event) ||
        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString typed = event->text();
    // Keys without a printable character (cursor keys, Delete, Escape, function keys) are
    // not typing; the line edit or the window handles them.
    if (typed.isEmpty() || !typed.front().isPrint()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // The filter judges a single character, so a key that yields several is swallowed whole
    // instead of going in unchecked.
    if (typed.size() != 1) {
        event->accept();
        return;
    }
    int start = cursorPosition();
    int end = start;
    // The caret may stand at either end of a selection, so both ends are read from the selection;
    // without one, start and end are the same position.
    if (hasSelectedText()) {
        start = selectionStart();
        end = selectionEnd();
    }
    const CZRShowCtrl* owner = panel();
    const bool upper = owner ? owner->settings().HexUpperCase : Settings{}.HexUpperCase;
    QChar repost;
    switch (FilterChar(typed.front(), text(), start, end, upper, &repost)) {
    case KeyAction::Pass:
        QLineEdit::keyPressEvent(event);
        return;
    case KeyAction::Commit:
        Commit(text());
        break;
    case KeyAction::Repost: {
        // Handled after this key, as if the converted character had been typed.
        const int code = Qt::Key_A + (asciiUpper(repost.unicode()) - u'A');
        QCoreApplication::postEvent(
            this, new QKeyEvent(QEvent::KeyPress, code, Qt::NoModifier, QString(repost)));
        break;
    }
    case KeyAction::Discard:
        break;
    }
    event->accept();
}

void CZRShowCtrl::CEdits::showCommitError(const QString& message) {
    ShowAppMessage(this, message);
}

bool CZRShowCtrl::CEdits::Commit(const QString& text) {
    CZRShowCtrl* owner = panel();
    if (!owner) {
        return false;
    }
    // Set before any error message can appear: the message takes the focus, and focusOutEvent
    // would otherwise put the last text back over what the user has to correct.
    m_committing = 1;
    const QPointer<CEdits> self(this);
    const std::wstring typed = text.toStdWString();
    // Starts from the panel's current value, so that the bits outside the field's own column are
    // carried over.
    std::uint32_t value = owner->value();
    bool ok = false;
    if (isColorCode()) {
        ok = SetHexRGBA(value, typed, static_cast<const CHexClrEdit*>(this)->isWebForm());
        if (!ok) {
            showCommitError(QStringLiteral("SetHexRGBA error"));
        }
    } else {
        const int selector = owner->GetColumnSelector(m_column);
        std::optional<std::uint32_t> number;
        // A negative selector names no column. `number` then stays empty and takes the same error
        // path as a text that cannot be read.
        if (selector >= 0) {
            const int width = SelectorWidth(selector);
            number = isDecimal() ? ReadDecText(typed, isSigned(), width)
                                 : ReadBaseText(typed, m_base, width);
        }
        if (number) {
            value = WriteSelectedBits(value, selector, *number);
            ok = true;
        } else {
            showCommitError(isDecimal() ? QStringLiteral("Number error")
                                        : QStringLiteral("Common number error"));
        }
    }
    // The field may have been destroyed while the message was up. The pointer is null then, and no
    // member may be touched any more, m_committing included.
    if (!self) {
        return false;
    }
    if (ok) {
        // Raised only around ChangeValue, so that the refresh it sets off finds this field in its
        // reformatting branch. The other fields have their own flag at 0 and take the given text
        // as it is.
        m_refreshing = 1;
        owner->ChangeValue(value);
        m_refreshing = 0;
    }
    m_committing = 0;
    return ok;
}

QString CZRShowCtrl::CEdits::refreshedText(const QString& given) const {
    if (isDecimal()) {
        return QString::fromStdWString(NormalizeNumberText(given.toStdWString()));
    }
    // Has to come before the column path, because a colour code field has base 16 but column -1.
    // The cast relies on that column being given to CHexClrEdit alone.
    if (isColorCode()) {
        return static_cast<const CHexClrEdit*>(this)->FormatColorCode();
    }
    const CZRShowCtrl* owner = panel();
    if (!owner) {
        return given;
    }
    const int selector = owner->GetColumnSelector(m_column);
    return QString::fromStdWString(
        FormatInBase(owner->value(), selector, m_base, owner->settings()));
}

void CZRShowCtrl::CEdits::SetFieldText(const QString& given) {
    if (!m_refreshing) {
        // Set before setText, whose textChanged signal runs updateColors at once: IsEdited then
        // already compares with the new text.
        m_lastText = given;
        if (text() == given) {
            // Most fields keep their text when another column changes; laying the same
            // text out again would only cost time.
            if (hasSelectedText() || cursorPosition() != int(given.size())) {
                setCursorPosition(int(given.size()));
            }
        } else {
            // Leaves the caret at the end, scrolled into view.
            setText(given);
        }
    } else {
        const QString current = text();
        int start = cursorPosition();
        int end = start;
        if (hasSelectedText()) {
            start = selectionStart();
            end = selectionEnd();
        }
        const QString next = refreshedText(given);
        if (next != current) {
            // The caret keeps its distance from the end of the text.
            const int d = int(next.size() - current.size());
            const int length = int(next.size());
            const int s = std::clamp(start + d, 0, length);
            const int e = std::clamp(end + d, 0, length);
            setText(next);
            if (e > s) {
                setSelection(s, e - s);
            } else {
                setCursorPosition(s);
            }
        }
        m_lastText = text();
        if (CZRShowCtrl* owner = panel()) {
            owner->invalidateChild(this);
        }
    }
    // Needed besides the textChanged connection: m_lastText can change while the text stays the
    // same, and the refreshing branch sets it only after setText, when the signal has already
    // compared with the old one.
    updateColors();
}

bool CZRShowCtrl::CEdits::IsEdited() const {
    // Both sides are normalised alike, so "00ff" over a last text of "FF" does not count as
    // edited.
    const std::wstring shown = NormalizeNumberText(text().toStdWString());
    const std::wstring last = NormalizeNumberText(m_lastText.toStdWString());
    return QString::fromStdWString(shown).compare(QString::fromStdWString(last),
                                                  Qt::CaseInsensitive) != 0;
}

void CZRShowCtrl::CEdits::applyColors(Colorref textColour, Colorref background) {
    // updateColors runs on each change of the text, while the colours seldom differ, so an
    // unchanged pair skips the palette work.
    if (textColour == m_appliedText && background == m_appliedBackground) {
        return;
    }
    m_appliedText = textColour;
    m_appliedBackground = background;
    QPalette pal = palette();
    pal.setColor(QPalette::Text, ToQColor(textColour));
    pal.setColor(QPalette::Base, ToQColor(background));
    setPalette(pal);
}

void CZRShowCtrl::CEdits::updateColors() {
    if (const CZRShowCtrl* owner = panel()) {
        if (const auto colours = owner->fieldColors(*this)) {
            applyColors(colours->text, colours->background);
        }
    }
}

void CZRShowCtrl::CEdits::focusInEvent(QFocusEvent* event) {
    // The base class goes first because it selects the whole text when the focus comes by Tab; the
    // choice made below has to come after that to hold.
    QLineEdit::focusInEvent(event);
    // A context menu closing gives the focus back without it ever having left the field.
    if (event->reason() == Qt::PopupFocusReason) {
        return;
    }
    CZRShowCtrl* owner = panel();
    if (!owner) {
        return;
    }
    owner->ClearLinkedActiveColumns();
    owner->SetActiveColumn(m_column);
    if (owner->settings().SelectAllOnFocus) {
        selectAll();
    } else {
        setCursorPosition(int(text().size()));
    }
}

void CZRShowCtrl::CEdits::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (event->reason() == Qt::PopupFocusReason) {
        return;
    }
    // Typed text that was not committed is dropped when the user leaves the field; while
    // a commit's error box holds the focus the typed text stays for correction.
    if (!m_committing && text() != m_lastText) {
        // The comparison is exact, unlike IsEdited: "00ff" goes back to "FF" even though it does
        // not count as edited.
        setText(m_lastText);
    }
}

CZRShowCtrl::CDecEdit::CDecEdit()
    : CEdits(10, 0x000000, 0) {}

// Colours run blue, green, red from the top byte down: 0x9900CC is red 0xCC, green 0, blue 0x99.
// Column 0 stands until setColumn is called.
CZRShowCtrl::CHexEdit::CHexEdit()
    : CEdits(16, 0x9900CC, 0) {}

CZRShowCtrl::COctEdit::COctEdit()
    : CEdits(8, 0x0066FF, 0) {}

CZRShowCtrl::CBinEdit::CBinEdit()
    : CEdits(2, 0xFFFFFF, 0) {}

// Column -1 makes isColorCode true, which steers Commit and refreshedText to the colour code
// routines; base 16 gives typing the hex digits and their case conversion.
CZRShowCtrl::CHexClrEdit::CHexClrEdit(int form)
    : CEdits(16, 0xFFFFFF, -1)
    , m_form(form) {}

QString CZRShowCtrl::CHexClrEdit::FormatColorCode() const {
    const CZRShowCtrl* owner = panel();
    if (!owner) {
        return {};
    }
    // The qualifier is needed: inside the class the plain name finds this member, which takes no
    // arguments and hides the namespace's function.
    return QString::fromStdWString(
        zarnel::FormatColorCode(owner->value(), m_form, owner->settings()));
}

} // namespace zarnel
