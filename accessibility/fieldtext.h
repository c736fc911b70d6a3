#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>
#include <QStringView>

class QLineEdit;

// The edit fields' text as assistive technologies read and edit it. Qt's own interface for
// line edits (Qt 6.4) answers word and sentence queries through QTextBoundaryFinder loops
// that never end at the end of the text or before a first character that starts no word
// ("-1", "#0080FF"), pads an insertion far past the end with spaces up to the offset, and
// reports attribute runs of no characters. This one answers every query in one pass over
// the text, refuses offsets outside it, and edits as the keyboard does.
namespace zarnel::a11y {

// A piece of text, [start, end); {-1, -1} when there is none.
struct TextSpan {
    int start = -1;
    int end = -1;
    bool empty() const { return start >= end; }
    friend bool operator==(const TextSpan&, const TextSpan&) = default;
};

// The pieces of a field's text, for an offset 0 to text.size(); any other offset has none.
// A character is a code point with the combining marks after it. A word runs from the start
// of a run of non-space characters to the start of the next such run, so a number with its
// sign or prefix ("-2130739200", "#0080FF") is one word; text before the first word is a
// piece of its own. A sentence ends after ".", "!" or "?" followed by space, and the
// piece holds the space after it. A field shows one line: the line, the paragraph and the
// whole text are all of it. At offset text.size() the piece is the one that ends there,
// except for characters: no character lies there.
TextSpan pieceAt(QStringView text, int offset, QAccessible::TextBoundaryType boundary);
// The piece before the one at `offset` (before offset text.size() for characters: the last
// character), and the piece after it.
TextSpan pieceBefore(QStringView text, int offset, QAccessible::TextBoundaryType boundary);
TextSpan pieceAfter(QStringView text, int offset, QAccessible::TextBoundaryType boundary);

// The queries by boundary of QAccessibleTextInterface on `text`, answered from the pieces
// above: offset -1 stands for the end of the text and -2 for `caret`, as Qt's interface
// defines; no piece gives an empty text and start and end -1. For any text interface
// (Qt's own default answers stall on some offsets).
QString textAt(const QString& text, int caret, int offset, QAccessible::TextBoundaryType boundary,
               int* startOffset, int* endOffset);
QString textBefore(const QString& text, int caret, int offset,
                   QAccessible::TextBoundaryType boundary, int* startOffset, int* endOffset);
QString textAfter(const QString& text, int caret, int offset,
                  QAccessible::TextBoundaryType boundary, int* startOffset, int* endOffset);

// The most characters one edit from an assistive technology types: more than the longest
// text of any field (32 binary digits, a sign, a prefix). A longer text is refused whole.
inline constexpr int kMaxTypedText = 64;

// The interface of a line edit (every field of the panels is one): name, description,
// role, states, value, caret and selection as Qt's own; text queries that cannot stall,
// one attribute run over the whole text, and edits that go in as keys: a deletion as
// Backspace on the selected range, an insertion character by character through the
// field's own key handling (a field filters and converts them by its base and commits on
// a line break, as typing does). Offsets outside the text make a query answer nothing and
// an edit do nothing, as does any edit while a modal window blocks the field's window or
// the field is disabled or read-only.
class FieldAccessible final : public QAccessibleWidget,
                              public QAccessibleTextInterface,
                              public QAccessibleEditableTextInterface {
public:
    explicit FieldAccessible(QLineEdit* field);

    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;
    void doAction(const QString& action) override;

    // The text interface. Offset -1 stands for the end of the text and -2 for the caret,
    // as Qt's interface defines for the queries by boundary.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // The editable text interface.
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    QLineEdit* field() const;
    // The text as shown (what every offset counts in).
    QString shown() const;
    // Whether input may change the field now: it exists, is enabled, editable and not
    // blocked by a modal window.
    bool takesInput() const;
    // Whether [start, end] lies within the text.
    bool isRange(int start, int end) const;
    // Types `text` at the caret, as keys; a line break commits and ends the typing.
    void type(const QString& text);
};

} // namespace zarnel::a11y

class QAbstractSpinBox;

namespace zarnel::a11y {

// A spin box (the colour chooser has seven): Qt's own interface sends its text queries to
// its own line-edit interface, which stalls like any; this one answers them through the
// spin box's line edit's FieldAccessible, and gives the value as Qt's does.
class SpinBoxAccessible final : public QAccessibleWidget,
                                public QAccessibleValueInterface,
                                public QAccessibleTextInterface,
                                public QAccessibleEditableTextInterface {
public:
    explicit SpinBoxAccessible(QAbstractSpinBox* spinBox);

    QString text(QAccessible::Text t) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;
    void doAction(const QString& action) override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    QAbstractSpinBox* spinBox() const;
    // The interface of the spin box's line edit; nullptr without one.
    QAccessibleTextInterface* lineText() const;
    QAccessibleEditableTextInterface* lineEdit() const;
};

} // namespace zarnel::a11y
