/*
 * Finds the piece of a field's text around an offset and turns edit requests into key events for
 * the line edit. A query by boundary resolves its offset, goes through pieceAt, pieceBefore or
 * pieceAfter, and comes back as a substring with its two bounds. An edit first checks that the
 * field takes input and that its range fits, then selects or places the caret, and only then sends
 * keys, since the keys act on whatever is selected. The spin box interface keeps no text of its
 * own: it looks up its line edit's interface on each call and forwards to it.
 */
#include "accessibility/fieldtext.h"

#include "accessibility/modal.h"
#include "fields/numberfield.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <QAbstractSpinBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTextLayout>

namespace zarnel::a11y {

namespace {

// --- pieces of text -------------------------------------------------------------------------

bool isMark(char32_t c) {
    // The three Unicode mark categories; such a code point belongs to the character before it.
    const QChar::Category category = QChar::category(c);
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
           category == QChar::Mark_Enclosing;
}

// Whether a character (a code point with its marks) starts at i, 0 < i < size.
bool charStartsAt(QStringView t, qsizetype i) {
    // The second half of a surrogate pair is never a start, so no piece cuts a pair in two.
    if (t[i].isLowSurrogate() && t[i - 1].isHighSurrogate()) {
        return false;
    }
    // A mark outside the 16-bit range is stored as a pair, so the pair is joined before its
    // category is looked up. A lone surrogate is judged by itself, is no mark, and counts as a
    // character.
    char32_t c = t[i].unicode();
    if (t[i].isHighSurrogate() && i + 1 < t.size() && t[i + 1].isLowSurrogate()) {
        c = QChar::surrogateToUcs4(t[i], t[i + 1]);
    }
    return !isMark(c);
}

// Reads t[i], so i must be below the size. In "ab  cd" words start at 0 and 4.
bool wordStartsAt(QStringView t, qsizetype i) {
    return !t[i].isSpace() && (i == 0 || t[i - 1].isSpace());
}

bool endsSentence(QChar c) {
    return c == u'.' || c == u'!' || c == u'?';
}

// Narrows to int, the type Qt's accessibility interfaces count offsets in.
TextSpan span(qsizetype start, qsizetype end) {
    return TextSpan{int(start), int(end)};
}

// The piece at `o`, 0 <= o <= n, n > 0.
TextSpan charAt(QStringView t, qsizetype o) {
    const qsizetype n = t.size();
    // Offset n is valid for a caret, but no character lies there, and t[n] must not be read.
    if (o >= n) {
        return {};
    }
    // Walks back to the code point the offset belongs to, then on over its marks. With "e", a
    // combining accent and "x", offset 1 gives [0, 2). The walk stops at 0 without asking
    // charStartsAt, which reads t[i - 1]; a mark that opens the text therefore starts a piece.
    qsizetype start = o;
    while (start > 0 && !charStartsAt(t, start)) {
        --start;
    }
    qsizetype end = o + 1;
    while (end < n && !charStartsAt(t, end)) {
        ++end;
    }
    return span(start, end);
}

// Needs n > 0 and 0 <= o <= n. In "ab  cd" offset 3, a space, belongs to the word before it and
// gives [0, 4). In "  ab" offset 1 finds no word start on the way back, stops at 0 and gives [0,
// 2), the leading space as its own piece.
TextSpan wordAt(QStringView t, qsizetype o) {
    const qsizetype n = t.size();
    // At the end of the text, the word that ends there.
    qsizetype start = std::min(o, n - 1);
    while (start > 0 && !wordStartsAt(t, start)) {
        --start;
    }
    qsizetype end = start + 1;
    while (end < n && !wordStartsAt(t, end)) {
        ++end;
    }
    return span(start, end);
}

// Needs n > 0 and 0 <= o <= n. In "Hi. Yo" the "Y" at 4 opens a new sentence: offset 1 gives [0,
// 4), offset 4 gives [4, 6).
TextSpan sentenceAt(QStringView t, qsizetype o) {
    const qsizetype n = t.size();
    // One pass: a sentence starts at the first non-space character after a run of
    // terminators and the space after them.
    enum { Plain, Terminators, SpaceAfter } state = Plain;
    qsizetype start = 0;
    qsizetype end = n;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = t[i];
        if (state == SpaceAfter && !c.isSpace()) {
            // A start at or before the offset may still be overtaken by a later one, so the scan
            // goes on; the first start past the offset ends the piece.
            if (i <= o) {
                start = i;
            } else {
                end = i;
                break;
            }
        }
        if (endsSentence(c)) {
            state = Terminators;
        } else if (c.isSpace()) {
            // Space counts only after a terminator; between plain words it changes nothing.
            state = state == Plain ? Plain : SpaceAfter;
        } else {
            // A character right after a terminator cancels it, so the point in "1.5" ends no
            // sentence.
            state = Plain;
        }
    }
    // At the end of the text (o == n) this is the sentence that ends there.
    return span(start, end);
}

} // namespace

// Guards the helpers, which index the text without checks of their own: past this test n > 0 and 0
// <= offset <= n hold. The -3 that resolve() gives for an invalid offset ends here too, as an
// empty span.
TextSpan pieceAt(QStringView text, int offset, QAccessible::TextBoundaryType boundary) {
    const qsizetype n = text.size();
    if (offset < 0 || offset > n || n == 0) {
        return {};
    }
    switch (boundary) {
    case QAccessible::CharBoundary:
        return charAt(text, offset);
    case QAccessible::WordBoundary:
        return wordAt(text, offset);
    case QAccessible::SentenceBoundary:
        return sentenceAt(text, offset);
    case QAccessible::LineBoundary:
    case QAccessible::ParagraphBoundary:
    case QAccessible::NoBoundary:
        // One line is all there is, so these boundaries ignore the offset.
        return span(0, n);
    }
    // Reached only with a value that is none of the enumerators.
    return {};
}

// Steps to the offset just before the current piece and asks again. In "ab cd" the word at offset
// 4 is [3, 5), so offset 2 is looked up and gives [0, 3).
TextSpan pieceBefore(QStringView text, int offset, QAccessible::TextBoundaryType boundary) {
    const qsizetype n = text.size();
    if (offset < 0 || offset > n || n == 0) {
        return {};
    }
    const TextSpan at = pieceAt(text, offset, boundary);
    if (at.empty()) {
        // Only a character has no piece at the end of the text: the last one is before it.
        return boundary == QAccessible::CharBoundary ? charAt(text, n - 1) : TextSpan{};
    }
    // A piece that starts at 0 has none before it; without the test, -1 would be looked up.
    return at.start > 0 ? pieceAt(text, at.start - 1, boundary) : TextSpan{};
}

// Pieces lie end to end, so the next one holds the offset where this one ends: in "ab cd" offset 1
// gives [0, 3), and the lookup at 3 gives [3, 5).
TextSpan pieceAfter(QStringView text, int offset, QAccessible::TextBoundaryType boundary) {
    const TextSpan at = pieceAt(text, offset, boundary);
    if (at.empty() || at.end >= text.size()) {
        return {};
    }
    return pieceAt(text, at.end, boundary);
}

namespace {

// Resolves -1 (the end) and -2 (the caret); -3 for any offset outside the text.
int resolve(int offset, int length, int caret) {
    // With a length of 5, -1 gives 5, -2 gives the caret held within 0 to 5, and 6 gives -3, which
    // the piece functions reject as negative.
    if (offset == -1) {
        return length;
    }
    if (offset == -2) {
        return std::clamp(caret, 0, length);
    }
    return offset >= 0 && offset <= length ? offset : -3;
}

// Writes both bounds on every path, so a caller never reads them unset. Both pointers must be
// valid.
QString piece(const QString& text, TextSpan span, int* startOffset, int* endOffset) {
    if (span.empty()) {
        *startOffset = *endOffset = -1;
        return QString();
    }
    *startOffset = span.start;
    *endOffset = span.end;
    return text.mid(span.start, span.end - span.start);
}

} // namespace

// The offset is resolved against the same string the piece is cut from, so the bounds fit the
// returned text.
QString textAt(const QString& text, int caret, int offset, QAccessible::TextBoundaryType boundary,
               int* startOffset, int* endOffset) {
    return piece(text, pieceAt(text, resolve(offset, int(text.size()), caret), boundary),
                 startOffset, endOffset);
}

QString textBefore(const QString& text, int caret, int offset,
                   QAccessible::TextBoundaryType boundary, int* startOffset, int* endOffset) {
    return piece(text, pieceBefore(text, resolve(offset, int(text.size()), caret), boundary),
                 startOffset, endOffset);
}

QString textAfter(const QString& text, int caret, int offset,
                  QAccessible::TextBoundaryType boundary, int* startOffset, int* endOffset) {
    return piece(text, pieceAfter(text, resolve(offset, int(text.size()), caret), boundary),
                 startOffset, endOffset);
}

// --- the interface --------------------------------------------------------------------------

namespace {

// The key a typed character comes with: its own for letters and digits, as the fields
// repost converted letters; no key for the rest, whose text alone says what was typed.
int keyOf(QChar c) {
    // Case does not matter for the key: "f" and "F" both give Key_A + 5, which is Key_F, and the
    // event's text carries the case.
    const char16_t u = c.unicode();
    if (u >= u'a' && u <= u'z') {
        return Qt::Key_A + (u - u'a');
    }
    if (u >= u'A' && u <= u'Z') {
        return Qt::Key_A + (u - u'A');
    }
    if (u >= u'0' && u <= u'9') {
        return Qt::Key_0 + (u - u'0');
    }
    return Qt::Key_unknown;
}

// Each of these ends the typing in type(), so a "\r\n" pair leads to one Return, not two.
bool isLineBreak(QChar c) {
    return c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// Delivers the press at once, without the event queue: the field's handlers have run when this
// returns, and they may have changed or destroyed the field. A caller that goes on using the field
// holds it in a QPointer.
void sendKey(QLineEdit* field, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(field, &press);
}

} // namespace

FieldAccessible::FieldAccessible(QLineEdit* field)
    : QAccessibleWidget(field, QAccessible::EditableText) {
    // As Qt's own interface: the objects these signals reach are controlled by the field.
    addControllingSignal(QStringLiteral("textChanged(const QString&)"));
    addControllingSignal(QStringLiteral("returnPressed()"));
}

// Asked anew on each call and not stored; it gives null once the object is gone, so callers test
// it.
QLineEdit* FieldAccessible::field() const {
    return qobject_cast<QLineEdit*>(object());
}

// Uses the displayed text, so a field with hidden input gives its mask characters, or nothing,
// instead of its content.
QString FieldAccessible::shown() const {
    const QLineEdit* f = field();
    return f ? f->displayText() : QString();
}

// The test for edits. Moving the caret or selecting asks only isBlocked, so both also work in a
// read-only field.
bool FieldAccessible::takesInput() const {
    const QLineEdit* f = field();
    return f && !f->isReadOnly() && !isBlocked(f);
}

// The end may equal the character count, so isRange(n, n) accepts the caret position behind the
// last character.
bool FieldAccessible::isRange(int start, int end) const {
    return start >= 0 && start <= end && end <= characterCount();
}

QString FieldAccessible::text(QAccessible::Text t) const {
    const QLineEdit* f = field();
    if (!f) {
        return QString();
    }
    QString str;
    if (t == QAccessible::Value) {
        // With any echo mode but Normal the value is what the screen shows, not what was typed.
        str = f->echoMode() == QLineEdit::Normal ? f->text() : f->displayText();
    }
    // An empty value falls back to the base class's answer; a description still empty after that
    // falls back to the placeholder.
    if (str.isEmpty()) {
        str = QAccessibleWidget::text(t);
    }
    if (str.isEmpty() && t == QAccessible::Description) {
        str = f->placeholderText();
    }
    return str;
}

void FieldAccessible::setText(QAccessible::Text t, const QString& text) {
    // Only the value is text to edit; the other kinds go to the base class.
    if (t != QAccessible::Value) {
        QAccessibleWidget::setText(t, text);
        return;
    }
    // The whole text anew, typed.
    replaceText(0, characterCount(), text);
}

QAccessible::State FieldAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    const QLineEdit* f = field();
    if (!f) {
        return state;
    }
    // Set for a read-only field as well: editable tells the kind of control, and readOnly beside
    // it tells that input is refused now.
    state.editable = true;
    if (f->isReadOnly()) {
        state.readOnly = true;
    }
    if (f->echoMode() != QLineEdit::Normal) {
        state.passwordEdit = true;
    }
    state.selectableText = true;
    return state;
}

void* FieldAccessible::interface_cast(QAccessible::InterfaceType type) {
    // The result travels as void*, and each base class sits at its own place inside the object.
    // The cast picks the right one; a plain "this" would hand out a wrong address.
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    if (type == QAccessible::EditableTextInterface) {
        return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

void FieldAccessible::doAction(const QString& action) {
    if (!isBlocked(field())) {
        QAccessibleWidget::doAction(action);
    }
}

void FieldAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = -1;
    const QLineEdit* f = field();
    // A line edit has at most one selection, so only index 0 can have bounds; any other leaves
    // both at -1.
    if (selectionIndex != 0 || !f || !f->hasSelectedText()) {
        return;
    }
    *startOffset = f->selectionStart();
    *endOffset = f->selectionEnd();
}

int FieldAccessible::selectionCount() const {
    const QLineEdit* f = field();
    return f && f->hasSelectedText() ? 1 : 0;
}

// There is room for one selection, so adding one replaces the one before.
void FieldAccessible::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void FieldAccessible::removeSelection(int selectionIndex) {
    QLineEdit* f = field();
    if (selectionIndex == 0 && f && !isBlocked(f)) {
        f->deselect();
    }
}

void FieldAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    QLineEdit* f = field();
    // The ends are put in order just for the check. Start 5 and end 2 pass as the range 2 to 5 and
    // then select with length -3, which leaves the caret at 2.
    if (selectionIndex != 0 || !f || isBlocked(f) ||
        !isRange(std::min(startOffset, endOffset), std::max(startOffset, endOffset))) {
        return;
    }
    // An end before the start selects backwards, the caret at the end.
    f->setSelection(startOffset, endOffset - startOffset);
}

int FieldAccessible::cursorPosition() const {
    const QLineEdit* f = field();
    return f ? f->cursorPosition() : 0;
}

void FieldAccessible::setCursorPosition(int position) {
    QLineEdit* f = field();
    if (f && !isBlocked(f) && isRange(position, position)) {
        f->setCursorPosition(position);
    }
}

// Plain offsets only: -1 and -2 have no special meaning here and give an empty text. The text is
// fetched once, so the check and the cut see the same string.
QString FieldAccessible::text(int startOffset, int endOffset) const {
    const QString t = shown();
    if (startOffset < 0 || startOffset > endOffset || endOffset > t.size()) {
        return QString();
    }
    return t.mid(startOffset, endOffset - startOffset);
}

QString FieldAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                          int* startOffset, int* endOffset) const {
    return textBefore(shown(), cursorPosition(), offset, boundaryType, startOffset, endOffset);
}

QString FieldAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const {
    return textAfter(shown(), cursorPosition(), offset, boundaryType, startOffset, endOffset);
}

QString FieldAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                      int* startOffset, int* endOffset) const {
    return textAt(shown(), cursorPosition(), offset, boundaryType, startOffset, endOffset);
}

int FieldAccessible::characterCount() const {
    return int(shown().size());
}

// In global coordinates. An offset outside the text, the end included, has no character and gives
// an empty rectangle.
QRect FieldAccessible::characterRect(int offset) const {
    QLineEdit* f = field();
    const QString t = shown();
    const TextSpan ch = pieceAt(t, offset, QAccessible::CharBoundary);
    if (!f || ch.empty()) {
        return QRect();
    }
    // The line edit lays its text out in one line in its font; where that line sits (its
    // margins, alignment and scrolling) shows in the caret's rectangle, centred on the caret.
    QTextLayout layout(t, f->font());
    // A QTextLayout takes its lines between beginLayout() and endLayout(); one line is enough, as
    // the field never wraps.
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const QRect caret = f->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // The x where the laid-out line begins within the widget. With a caret rectangle at left 40
    // and width 9, the centre is 40 + 4 = 44; if the caret stands 20 into the line, the origin is
    // 24, and a character from 20 to 28 covers 44 to 52.
    const qreal origin = caret.left() + caret.width() / 2 -
                         line.cursorToX(std::clamp(f->cursorPosition(), 0, int(t.size())));
    const int left = qRound(origin + line.cursorToX(ch.start));
    const int right = qRound(origin + line.cursorToX(ch.end));
    // In right-to-left text the end of a character lies left of its start, hence the minimum and
    // the absolute width.
    const QRect local(std::min(left, right), caret.top(), std::abs(right - left),
                      QFontMetrics(f->font()).height());
    return QRect(f->mapToGlobal(local.topLeft()), local.size());
}

int FieldAccessible::offsetAtPoint(const QPoint& point) const {
    QLineEdit* f = field();
    if (!f) {
        return -1;
    }
    // Tested first because cursorPositionAt() gives the nearest position even for a point outside
    // the field.
    const QRect area(f->mapToGlobal(QPoint(0, 0)), f->size());
    if (!area.contains(point)) {
        return -1;
    }
    return f->cursorPositionAt(f->mapFromGlobal(point));
}

void FieldAccessible::scrollToSubstring(int startIndex, int endIndex) {
    QLineEdit* f = field();
    if (f && !isBlocked(f) && isRange(startIndex, endIndex)) {
        // Works by moving the caret, first to the end and then to the start. The order decides
        // where it stays: at startIndex.
        f->setCursorPosition(endIndex);
        f->setCursorPosition(startIndex);
    }
}

QString FieldAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    // No attributes, in one run over the whole text: a reader takes the text as one piece.
    const int length = characterCount();
    // An offset at the very end still belongs to the run, so an empty field answers offset 0 with
    // the run 0 to 0.
    if (offset < 0 || offset > length) {
        *startOffset = *endOffset = -1;
    } else {
        *startOffset = 0;
        *endOffset = length;
    }
    return QString();
}

void FieldAccessible::deleteText(int startOffset, int endOffset) {
    QLineEdit* f = field();
    // An empty range must stop here: with nothing selected, the Backspace below would delete the
    // character before the caret.
    if (!takesInput() || !isRange(startOffset, endOffset) || startOffset == endOffset) {
        return;
    }
    f->setSelection(startOffset, endOffset - startOffset);
    sendKey(f, Qt::Key_Backspace, QString());
}

void FieldAccessible::insertText(int offset, const QString& text) {
    QLineEdit* f = field();
    if (!takesInput() || !isRange(offset, offset) || text.isEmpty()) {
        return;
    }
    // Qt's bridge answers an assistive technology's paste with an insertion of the
    // clipboard's text: a number field reads that as the paste it is.
    if (auto* number = qobject_cast<NumberField*>(f);
        number && text == QGuiApplication::clipboard()->text(QClipboard::Clipboard)) {
        // pasteText() gets the text alone, so the offset has no part in this branch beyond the
        // range check. The length limit comes after it and holds for typed text only.
        number->pasteText(text);
        return;
    }
    if (text.size() > kMaxTypedText) {
        return;
    }
    f->setCursorPosition(offset);
    type(text);
}

void FieldAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    // Held weakly because the Backspace below runs the field's handlers before it returns, and the
    // field may be gone afterwards.
    QPointer<QLineEdit> f = field();
    // The length is checked before anything is deleted, so a refused text leaves the field as it
    // was.
    if (!takesInput() || !isRange(startOffset, endOffset) || text.size() > kMaxTypedText) {
        return;
    }
    if (startOffset < endOffset) {
        f->setSelection(startOffset, endOffset - startOffset);
        sendKey(f, Qt::Key_Backspace, QString());
    } else {
        // Nothing to delete, so no Backspace is sent: it would take the character before the
        // caret. This makes the call a plain insertion.
        f->setCursorPosition(startOffset);
    }
    // The typing goes on at the caret the deletion left. An empty text makes the call a plain
    // deletion.
    if (f && !text.isEmpty()) {
        type(text);
    }
}

// For "1A\n2" this sends "1" and "A", queues a Return and drops the "2". The loop tests the field
// before each character, since any key may lead to its destruction.
void FieldAccessible::type(const QString& text) {
    const QPointer<QLineEdit> f = field();
    for (qsizetype i = 0; i < text.size() && f;) {
        const QChar c = text[i];
        if (isLineBreak(c)) {
            // Return commits, and a commit may show a modal message: it is pressed from the
            // event loop, once the assistive technology has its answer. What follows the
            // break would be another line, and a field holds one.
            QMetaObject::invokeMethod(
                f,
                [f] {
                    // Checked again because time has passed since the call: the field may have
                    // gone, become read-only or been blocked by a dialog.
                    if (f && !isBlocked(f) && !f->isReadOnly()) {
                        sendKey(f, Qt::Key_Return, QStringLiteral("\r"));
                    }
                },
                Qt::QueuedConnection);
            return;
        }
        // A surrogate pair goes in as one key event with both halves as its text; sent apart, each
        // half would be an invalid character.
        const qsizetype size =
            c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        sendKey(f, keyOf(c), text.mid(i, size));
        // A field that converts a letter posts the converted one to itself: it goes in
        // before the next character, as it would between two keystrokes.
        if (f) {
            // Limited to this field and to key presses, so no other posted event is delivered in
            // the middle of the typing.
            QCoreApplication::sendPostedEvents(f, QEvent::KeyPress);
        }
        i += size;
    }
}

} // namespace zarnel::a11y

// --- spin boxes -----------------------------------------------------------------------------

namespace zarnel::a11y {

SpinBoxAccessible::SpinBoxAccessible(QAbstractSpinBox* spinBox)
    : QAccessibleWidget(spinBox, QAccessible::SpinBox) {}

QAbstractSpinBox* SpinBoxAccessible::spinBox() const {
    return qobject_cast<QAbstractSpinBox*>(object());
}

// Looks for the line edit among the direct children and asks Qt for its interface, which the
// installed factory supplies for a plain QLineEdit as a FieldAccessible. Its checks of range and
// blocking then hold for the spin box too. Nothing is stored, so a replaced line edit leaves no
// stale pointer behind.
QAccessibleTextInterface* SpinBoxAccessible::lineText() const {
    const QAbstractSpinBox* s = spinBox();
    auto* line = s ? s->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    QAccessibleInterface* iface = line ? QAccessible::queryAccessibleInterface(line) : nullptr;
    return iface ? iface->textInterface() : nullptr;
}

// The same lookup as lineText(), but for the editing interface; despite its name it does not
// return the QLineEdit.
QAccessibleEditableTextInterface* SpinBoxAccessible::lineEdit() const {
    const QAbstractSpinBox* s = spinBox();
    auto* line = s ? s->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    QAccessibleInterface* iface = line ? QAccessible::queryAccessibleInterface(line) : nullptr;
    return iface ? iface->editableTextInterface() : nullptr;
}

// The value as text includes the spin box's prefix and suffix, while currentValue() gives the bare
// number.
QString SpinBoxAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value && spinBox()) {
        return spinBox()->text();
    }
    return QAccessibleWidget::text(t);
}

void* SpinBoxAccessible::interface_cast(QAccessible::InterfaceType type) {
    // As in FieldAccessible, each interface needs its own cast before it becomes a void*.
    switch (type) {
    case QAccessible::ValueInterface:
        return static_cast<QAccessibleValueInterface*>(this);
    case QAccessible::TextInterface:
        return static_cast<QAccessibleTextInterface*>(this);
    case QAccessible::EditableTextInterface:
        return static_cast<QAccessibleEditableTextInterface*>(this);
    default:
        return QAccessibleWidget::interface_cast(type);
    }
}

void SpinBoxAccessible::doAction(const QString& action) {
    if (!isBlocked(spinBox())) {
        QAccessibleWidget::doAction(action);
    }
}

QVariant SpinBoxAccessible::currentValue() const {
    // Read as a property because QAbstractSpinBox has no value of its own; QSpinBox and
    // QDoubleSpinBox both declare one, as an int and as a double.
    return spinBox() ? spinBox()->property("value") : QVariant();
}

void SpinBoxAccessible::setCurrentValue(const QVariant& value) {
    QAbstractSpinBox* s = spinBox();
    bool ok = false;
    const double number = value.toDouble(&ok);
    // Infinity and NaN are refused here. NaN would pass through the clamp below unchanged, and its
    // conversion to int is undefined.
    if (!s || !ok || !std::isfinite(number) || isBlocked(s)) {
        return;
    }
    // The spin box clamps to its range; an int one gets a number it can hold.
    const QVariant current = s->property("value");
    // The type of the present value tells which kind of spin box this is. For an int one, 12.7 is
    // cut to 12, and 1e12 becomes INT_MAX before the conversion, which would be undefined for a
    // number out of range; the spin box then lowers it to its maximum.
    if (current.typeId() == QMetaType::Int) {
        s->setProperty("value", int(std::clamp(number, double(INT_MIN), double(INT_MAX))));
    } else {
        s->setProperty("value", number);
    }
}

QVariant SpinBoxAccessible::maximumValue() const {
    return spinBox() ? spinBox()->property("maximum") : QVariant();
}

QVariant SpinBoxAccessible::minimumValue() const {
    return spinBox() ? spinBox()->property("minimum") : QVariant();
}

QVariant SpinBoxAccessible::minimumStepSize() const {
    return spinBox() ? spinBox()->property("singleStep") : QVariant();
}

// Both bounds start at -1, so they are set even when there is no line edit to ask. The queries
// below that return bounds do the same.
void SpinBoxAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = -1;
    if (QAccessibleTextInterface* t = lineText()) {
        t->selection(selectionIndex, startOffset, endOffset);
    }
}

int SpinBoxAccessible::selectionCount() const {
    QAccessibleTextInterface* t = lineText();
    return t ? t->selectionCount() : 0;
}

// This and the other changes of caret and selection do nothing without a line edit; whether the
// offsets fit and the window is blocked is decided by the line edit's interface.
void SpinBoxAccessible::addSelection(int startOffset, int endOffset) {
    if (QAccessibleTextInterface* t = lineText()) {
        t->addSelection(startOffset, endOffset);
    }
}

void SpinBoxAccessible::removeSelection(int selectionIndex) {
    if (QAccessibleTextInterface* t = lineText()) {
        t->removeSelection(selectionIndex);
    }
}

void SpinBoxAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (QAccessibleTextInterface* t = lineText()) {
        t->setSelection(selectionIndex, startOffset, endOffset);
    }
}

int SpinBoxAccessible::cursorPosition() const {
    QAccessibleTextInterface* t = lineText();
    return t ? t->cursorPosition() : 0;
}

void SpinBoxAccessible::setCursorPosition(int position) {
    if (QAccessibleTextInterface* t = lineText()) {
        t->setCursorPosition(position);
    }
}

QString SpinBoxAccessible::text(int startOffset, int endOffset) const {
    QAccessibleTextInterface* t = lineText();
    return t ? t->text(startOffset, endOffset) : QString();
}

// The offset is passed on unresolved: the line edit's interface gives -1 and -2 their meaning,
// against its own text and caret.
QString SpinBoxAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = -1;
    QAccessibleTextInterface* t = lineText();
    return t ? t->textBeforeOffset(offset, boundaryType, startOffset, endOffset) : QString();
}

QString SpinBoxAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                           int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = -1;
    QAccessibleTextInterface* t = lineText();
    return t ? t->textAfterOffset(offset, boundaryType, startOffset, endOffset) : QString();
}

QString SpinBoxAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                        int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = -1;
    QAccessibleTextInterface* t = lineText();
    return t ? t->textAtOffset(offset, boundaryType, startOffset, endOffset) : QString();
}

int SpinBoxAccessible::characterCount() const {
    QAccessibleTextInterface* t = lineText();
    return t ? t->characterCount() : 0;
}

QRect SpinBoxAccessible::characterRect(int offset) const {
    QAccessibleTextInterface* t = lineText();
    return t ? t->characterRect(offset) : QRect();
}

// Without a line edit the answer is -1, the same as for a point outside the field.
int SpinBoxAccessible::offsetAtPoint(const QPoint& point) const {
    QAccessibleTextInterface* t = lineText();
    return t ? t->offsetAtPoint(point) : -1;
}

void SpinBoxAccessible::scrollToSubstring(int startIndex, int endIndex) {
    if (QAccessibleTextInterface* t = lineText()) {
        t->scrollToSubstring(startIndex, endIndex);
    }
}

QString SpinBoxAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = -1;
    QAccessibleTextInterface* t = lineText();
    return t ? t->attributes(offset, startOffset, endOffset) : QString();
}

// The edits go to the line edit's interface, so the keys they turn into are sent to the line edit
// and not to the spin box.
void SpinBoxAccessible::deleteText(int startOffset, int endOffset) {
    if (QAccessibleEditableTextInterface* e = lineEdit()) {
        e->deleteText(startOffset, endOffset);
    }
}

void SpinBoxAccessible::insertText(int offset, const QString& text) {
    if (QAccessibleEditableTextInterface* e = lineEdit()) {
        e->insertText(offset, text);
    }
}

void SpinBoxAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    if (QAccessibleEditableTextInterface* e = lineEdit()) {
        e->replaceText(startOffset, endOffset, text);
    }
}

} // namespace zarnel::a11y
