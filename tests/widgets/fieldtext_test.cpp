// The edit fields' text as assistive technologies read and edit it (accessibility/
// fieldtext.h): every boundary at every offset in and out of the text for every kind of
// field, the same answers as Qt's own interface where Qt's answers, edits that go in as keys,
// and nothing acted on behind a modal dialog. A query that does not return ends the program
// through a watchdog, so a hang fails the test instead of stalling it; no time is asserted.
#include "accessibility/accessibility.h"
#include "accessibility/fieldtext.h"
#include "accessibility/modal.h"
#include "app/imagebutton.h"
#include "panel_rig.h"

#include <chrono>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace zarnel {
namespace {

using a11y::TextSpan;
using testing::DialogRecorder;
using testing::PanelRig;
using Boundary = QAccessible::TextBoundaryType;

// Ends the program when the code of its scope has not returned after `limit`.
class Watchdog {
public:
    // The thread starts waiting as soon as the object exists and keeps the pointer what, not a
    // copy, so the text must outlive the scope; the tests pass string literals.
    explicit Watchdog(const char* what, std::chrono::seconds limit = std::chrono::seconds(120))
        : m_thread([this, what, limit] {
            std::unique_lock<std::mutex> lock(m_mutex);
            // The predicate is checked under the lock before the first wait, so a scope that ends
            // before this thread gets going still lets it return at once. It also keeps a spurious
            // wake-up from being taken for the end of the scope.
            if (!m_done.wait_for(lock, limit, [this] { return m_finished; })) {
                std::fprintf(stderr, "HANG: %s did not return within %lld s\n", what,
                             static_cast<long long>(limit.count()));
                std::fflush(stderr);
                // The guarded thread is stuck, so a normal exit with its destructors and exit
                // handlers could hang as well. _Exit skips them and need not flush streams, hence
                // the flush just before.
                std::_Exit(3);
            }
        }) {}
    ~Watchdog() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Set under the mutex so that the change can't fall between the other thread's check
            // of the flag and its going to sleep, which would lose the notification and leave join
            // waiting until the limit.
            m_finished = true;
        }
        m_done.notify_one();
        m_thread.join();
    }
    // The thread holds this, so a copied or moved object would leave it waiting on the wrong mutex
    // and flag.
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
    // Declared last because members are built in order of declaration: the thread uses the mutex,
    // the condition and the flag from its first instruction.
    std::thread m_thread;
};

// The tests loop over this list for their boundary kinds, so a kind left out here is simply not
// checked.
constexpr Boundary kBoundaries[] = {QAccessible::CharBoundary,      QAccessible::WordBoundary,
                                    QAccessible::SentenceBoundary,  QAccessible::LineBoundary,
                                    QAccessible::ParagraphBoundary, QAccessible::NoBoundary};

// Used for failure messages only. The switch has no default, so a compiler that warns about
// unhandled enumerators can point at a missing one; the "?" covers values outside the enumeration.
const char* nameOf(Boundary b) {
    switch (b) {
    case QAccessible::CharBoundary:
        return "char";
    case QAccessible::WordBoundary:
        return "word";
    case QAccessible::SentenceBoundary:
        return "sentence";
    case QAccessible::LineBoundary:
        return "line";
    case QAccessible::ParagraphBoundary:
        return "paragraph";
    case QAccessible::NoBoundary:
        return "none";
    }
    return "?";
}

// A text cut into its pieces of one kind, in order; together they are the text.
using Pieces = std::vector<QString>;

// The answer the pieces give: the piece at, before or after `offset` (0 to the text's size;
// any other offset has none). At the end of the text lies no character; the other pieces
// there are the last one.
enum class Where { At, Before, After };

// The pieces become half-open spans laid end to end, and the span holding the offset is picked by
// index. For "12 " and "34" the spans are 0..3 and 3..5: offset 3 lies in the second, so At gives
// 3..5, Before gives 0..3 and After gives nothing. The offset is 64 bits wide so that comparing it
// with the size cannot overflow.
TextSpan expectedSpan(const Pieces& pieces, Boundary boundary, Where where, qint64 offset) {
    std::vector<TextSpan> spans;
    int at = 0;
    for (const QString& p : pieces) {
        spans.push_back({at, at + int(p.size())});
        at += int(p.size());
    }
    const int n = at;
    // With an empty text there are no spans, so returning here also keeps spans.back() below from
    // being called on an empty vector.
    if (offset < 0 || offset > n || n == 0) {
        return {};
    }
    int index = -1;
    if (offset < n) {
        for (std::size_t i = 0; i < spans.size(); ++i) {
            if (offset >= spans[i].start && offset < spans[i].end) {
                index = int(i);
            }
        }
    } else if (boundary != QAccessible::CharBoundary) {
        // At the end of "12 34", offset 5, the word is the last one, 3..5, and the word before it
        // is 0..3. For characters the index stays -1, since no character starts there.
        index = int(spans.size()) - 1;
    }
    switch (where) {
    case Where::At:
        return index < 0 ? TextSpan{} : spans[std::size_t(index)];
    case Where::Before:
        if (index < 0) {
            // The character before the end of the text is the last one: for "255" at offset 3 that
            // is 2..3. Without this case the missing index would read as no character at all.
            return boundary == QAccessible::CharBoundary ? spans.back() : TextSpan{};
        }
        return index > 0 ? spans[std::size_t(index - 1)] : TextSpan{};
    case Where::After:
        return index >= 0 && index + 1 < int(spans.size()) ? spans[std::size_t(index + 1)]
                                                           : TextSpan{};
    }
    return {};
}

QString joined(const Pieces& pieces) {
    QString all;
    for (const QString& p : pieces) {
        all += p;
    }
    return all;
}

// Cuts a surrogate pair into two halves and parts a combining mark from its letter, so it fits
// only texts where one code unit is one character. Table rows with such texts list their
// characters themselves.
Pieces codeUnits(const QString& text) {
    Pieces out;
    for (const QChar c : text) {
        out.push_back(QString(c));
    }
    return out;
}

// Offsets in and around a text of n characters, and the ends of int.
std::vector<qint64> offsetsAround(int n) {
    // Gives n + 12 offsets: n + 7 from -3 to n + 3, and five far ones. They are kept in 64 bits
    // for the expected answers, yet all fit in int, so the casts at the calls lose nothing. The
    // ends of int catch code that adds to or subtracts from an offset before checking its range.
    std::vector<qint64> out;
    for (int o = -3; o <= n + 3; ++o) {
        out.push_back(o);
    }
    for (const qint64 o : {qint64(INT_MIN), qint64(INT_MIN) + 1, qint64(INT_MAX) - 1,
                           qint64(INT_MAX), qint64(1) << 20}) {
        out.push_back(o);
    }
    return out;
}

std::string show(const QString& s) {
    return "\"" + s.toStdString() + "\"";
}

// --- the pieces alone -----------------------------------------------------------------------

struct PieceRow {
    // Shown in failure messages to tell which row failed.
    const char* name;
    Pieces chars; // empty: one per code unit
    // The text under test is these words joined; the other two lists must join to the same text.
    Pieces words;
    Pieces sentences;
};

// The rows fix the cutting rules. Spaces belong to the word before them, as in "12 " and "34",
// while leading spaces are a piece of their own. A sign or # stays with its digits, and the point
// in "1.5 x" ends no sentence. A surrogate pair or a letter with its combining mark is one
// character: in the pair's row, offsets 1 and 2 both give 1..3.
const PieceRow kPieceRows[] = {
    {"signed decimal", {}, {QStringLiteral("-2130739200")}, {QStringLiteral("-2130739200")}},
    {"zero", {}, {QStringLiteral("0")}, {QStringLiteral("0")}},
    {"hexadecimal", {}, {QStringLiteral("FFFFFFFF")}, {QStringLiteral("FFFFFFFF")}},
    {"web code", {}, {QStringLiteral("#0080FF")}, {QStringLiteral("#0080FF")}},
    {"binary",
     {},
     {QStringLiteral("00010010001101000101011001111000")},
     {QStringLiteral("00010010001101000101011001111000")}},
    {"plus sign", {}, {QStringLiteral("+127")}, {QStringLiteral("+127")}},
    {"two words", {}, {QStringLiteral("12 "), QStringLiteral("34")}, {QStringLiteral("12 34")}},
    {"leading space", {}, {QStringLiteral("  "), QStringLiteral("7 ")}, {QStringLiteral("  7 ")}},
    {"sentences",
     {},
     {QStringLiteral("Hi. "), QStringLiteral("Yes!! "), QStringLiteral("ok")},
     {QStringLiteral("Hi. "), QStringLiteral("Yes!! "), QStringLiteral("ok")}},
    {"decimal point", {}, {QStringLiteral("1.5 "), QStringLiteral("x")}, {QStringLiteral("1.5 x")}},
    {"only space", {}, {QStringLiteral("   ")}, {QStringLiteral("   ")}},
    {"surrogate pair",
     {QStringLiteral("x"), QString::fromUcs4(U"\U0001F600"), QStringLiteral("y")},
     {QStringLiteral("x\U0001F600y")},
     {QStringLiteral("x\U0001F600y")}},
    {"combining mark",
     {QStringLiteral("e\u0301"), QStringLiteral("x")},
     {QStringLiteral("e\u0301x")},
     {QStringLiteral("e\u0301x")}},
    {"empty", {}, {}, {}},
};

TEST(FieldPieces, EveryBoundaryAtEveryOffsetAgainstTheExpectedPieces) {
    Watchdog watchdog("the piece table");
    for (const PieceRow& row : kPieceRows) {
        const QString text = joined(row.words);
        // Checks the table itself: if a row's lists spell different texts, the expected spans
        // would belong to another text than the one queried.
        ASSERT_EQ(joined(row.sentences), text) << row.name;
        const Pieces chars = row.chars.empty() ? codeUnits(text) : row.chars;
        ASSERT_EQ(joined(chars), text) << row.name;
        // Line, paragraph and no boundary share this list, since none of the rows holds a line
        // break.
        const Pieces whole = text.isEmpty() ? Pieces{} : Pieces{text};
        for (const Boundary b : kBoundaries) {
            const Pieces& pieces = b == QAccessible::CharBoundary       ? chars
                                   : b == QAccessible::WordBoundary     ? row.words
                                   : b == QAccessible::SentenceBoundary ? row.sentences
                                                                        : whole;
            for (const qint64 o : offsetsAround(int(text.size()))) {
                const int offset = int(o);
                // Evaluated only when an expectation fails, because the streamed part of a gtest
                // macro runs on failure alone.
                const auto where = [&](Where w) {
                    return std::string(row.name) + ", " + nameOf(b) + " " +
                           (w == Where::At       ? "at"
                            : w == Where::Before ? "before"
                                                 : "after") +
                           " " + std::to_string(o);
                };
                // These functions take offsets literally: -1 and -2 are just outside the text and
                // give nothing. Only the accessible interface reads them as the end and the caret,
                // as the field table below expects.
                const TextSpan at = a11y::pieceAt(text, offset, b);
                const TextSpan before = a11y::pieceBefore(text, offset, b);
                const TextSpan after = a11y::pieceAfter(text, offset, b);
                EXPECT_EQ(at, expectedSpan(pieces, b, Where::At, o)) << where(Where::At);
                EXPECT_EQ(before, expectedSpan(pieces, b, Where::Before, o))
                    << where(Where::Before);
                EXPECT_EQ(after, expectedSpan(pieces, b, Where::After, o)) << where(Where::After);
            }
        }
    }
}

// --- the fields through their interfaces ----------------------------------------------------

std::vector<NumberField*> allFields(PanelRig& rig) {
    // The fields are collected afresh on each call and stay the rig's; the list only points at
    // them.
    std::vector<NumberField*> out;
    for (int p = 1; p <= 4; ++p) {
        for (NumberField* f : rig.panel(p).fieldsInCreationOrder()) {
            out.push_back(f);
        }
    }
    return out;
}

// A plain line edit whose interface is Qt's own: asked for before Zarnel's factory is
// installed, which it then keeps.
QLineEdit*& qtTwin() {
    // Created on first use by the suite's setup, not during static initialisation, because a
    // widget needs the application object to exist. It is returned by reference so that the setup
    // can store the widget in it.
    static QLineEdit* twin = nullptr;
    return twin;
}

class FieldTextTest : public ::testing::Test {
protected:
    // The order matters: Qt caches an object's interface at the first query, so the twin must be
    // asked before the factory is installed. The check for an existing twin matters when the suite
    // is set up again in one process, as with repeated runs: a new twin would then get the
    // installed factory's interface.
    static void SetUpTestSuite() {
        if (!qtTwin()) {
            qtTwin() = new QLineEdit();
            QAccessible::queryAccessibleInterface(qtTwin());
        }
        installAccessibility();
    }

    FieldTextTest() { rig.show(); }

    // Qt's cache owns the returned interface, so callers must not delete it.
    static QAccessibleInterface* accessibleOf(QWidget* w) {
        return QAccessible::queryAccessibleInterface(w);
    }

    // Sets the twin up as the field: the same text, font, place in its window, caret and
    // names, so that both interfaces answer for the same line edit.
    static QAccessibleInterface* twinOf(const QLineEdit* field) {
        QLineEdit* twin = qtTwin();
        twin->setFrame(field->hasFrame());
        twin->setFont(field->font());
        twin->setAlignment(field->alignment());
        twin->resize(field->size());
        twin->setText(field->text());
        // Has to follow setText, which moves the caret to the end of the text.
        twin->setCursorPosition(field->cursorPosition());
        twin->setAccessibleName(field->accessibleName());
        twin->setAccessibleDescription(field->accessibleDescription());
        twin->setWhatsThis(field->whatsThis());
        twin->show();
        // An EXPECT, because the ASSERT macros return without a value and do not compile in a
        // function that returns one.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(twin));
        // The line edit works out where its text sits when it paints.
        twin->repaint();
        return QAccessible::queryAccessibleInterface(twin);
    }

    // Declared before the rig, so it is built first and destroyed last and covers the whole life
    // of the rig.
    DialogRecorder dialogs;
    PanelRig rig;
};

// Runs the same comparison as the piece table, but through the interfaces of live fields, where
// the special offsets -1 and -2 come into play and text is returned along with the span.
TEST_F(FieldTextTest, EveryFieldAnswersEveryBoundaryAtEveryOffset) {
    Watchdog watchdog("the field table");
    int queries = 0;
    for (const std::uint32_t value : {0u, 0x80FF8000u, 0xFFFFFFFFu, 0x12345678u, 0x7FFFFFFFu}) {
        rig.setValue(value);
        for (NumberField* field : allFields(rig)) {
            const QString text = field->text();
            const int n = int(text.size());
            const std::string name = field->accessibleName().toStdString() + " " + show(text);
            QAccessibleInterface* iface = accessibleOf(field);
            // Makes sure the factory's own class answers. The cast also gives null for a null
            // interface, so the calls below have an object to work on.
            ASSERT_NE(dynamic_cast<a11y::FieldAccessible*>(iface), nullptr) << name;
            QAccessibleTextInterface* t = iface->textInterface();
            ASSERT_NE(t, nullptr) << name;
            // The expected pieces treat the whole text as one word, which holds only while no
            // field shows a space.
            ASSERT_FALSE(text.contains(u' ')) << name;
            EXPECT_EQ(t->characterCount(), n) << name;
            // A number is one word, one sentence and one line.
            const Pieces whole{text};
            const Pieces chars = codeUnits(text);
            // The caret goes to the middle so that, in texts of two or more characters, an answer
            // for the caret differs from one for the start or the end: with 8 characters, offset
            // -2 means 4 and -1 means 8.
            field->setCursorPosition(n / 2);
            for (const Boundary b : kBoundaries) {
                const Pieces& pieces = b == QAccessible::CharBoundary ? chars : whole;
                for (const qint64 o : offsetsAround(n)) {
                    // -1 is the end of the text and -2 the caret, as Qt's interface has it.
                    const qint64 meant = o == -1 ? n : o == -2 ? n / 2 : o;
                    // The three queries have the same signature, so a pointer to member pairs each
                    // with the answer expected of it and one loop body serves them all.
                    const struct {
                        Where where;
                        QString (QAccessibleTextInterface::*query)(int, Boundary, int*, int*) const;
                    } calls[] = {{Where::At, &QAccessibleTextInterface::textAtOffset},
                                 {Where::Before, &QAccessibleTextInterface::textBeforeOffset},
                                 {Where::After, &QAccessibleTextInterface::textAfterOffset}};
                    for (const auto& call : calls) {
                        // No offset in a text is -9, so a call that forgets to set start and end
                        // cannot match a piece by chance.
                        int start = -9;
                        int end = -9;
                        const QString got = (t->*call.query)(int(o), b, &start, &end);
                        ++queries;
                        const TextSpan expected = expectedSpan(pieces, b, call.where, meant);
                        // The extra parentheses keep the comma inside the braces from splitting
                        // the macro's arguments.
                        EXPECT_EQ((TextSpan{start, end}), expected)
                            << name << " " << nameOf(b) << " offset " << o;
                        // QString compares a null and an empty string as equal, so either passes
                        // where there is no piece.
                        EXPECT_EQ(got, expected.empty() ? QString()
                                                        : text.mid(expected.start,
                                                                   expected.end - expected.start))
                            << name << " " << nameOf(b) << " offset " << o;
                    }
                }
            }
            // One attribute run over the whole text at every offset in it, none outside.
            for (const qint64 o : offsetsAround(n)) {
                int start = -9;
                int end = -9;
                EXPECT_EQ(t->attributes(int(o), &start, &end), QString());
                // The end of the text counts as inside here, unlike for characters: with 8
                // characters, offset 8 still reports the run 0..8 and offset 9 reports none.
                const bool inside = o >= 0 && o <= n;
                const TextSpan run = inside ? TextSpan{0, n} : TextSpan{};
                EXPECT_EQ((TextSpan{start, end}), run) << name << " attributes at " << o;
            }
            // Ranges: the text between them, nothing for a range not inside the text.
            for (const qint64 s : offsetsAround(n)) {
                for (const qint64 e : offsetsAround(n)) {
                    // Unlike the boundary queries, ranges give -1 and -2 no special meaning, so
                    // they are refused as outside. An empty range such as 3..3 is valid and gives
                    // an empty text.
                    const bool inside = s >= 0 && s <= e && e <= n;
                    EXPECT_EQ(t->text(int(s), int(e)),
                              inside ? text.mid(int(s), int(e - s)) : QString())
                        << name << " text " << s << ".." << e;
                }
            }
        }
    }
    // A floor of 30600 queries, so that an empty or much shortened list of fields fails here
    // instead of passing with hardly anything checked.
    EXPECT_GT(queries, 34 * 5 * 6 * 3 * 10);
}

TEST_F(FieldTextTest, CharacterPlacesFollowTheTextAndOutsideTheTextThereAreNone) {
    Watchdog watchdog("the character places");
    rig.setValue(0x80FF8000);
    for (NumberField* field : allFields(rig)) {
        QAccessibleTextInterface* t = accessibleOf(field)->textInterface();
        const int n = int(field->text().size());
        const std::string name = field->accessibleName().toStdString();
        // In screen coordinates, which is what characterRect returns and offsetAtPoint takes.
        const QRect area(field->mapToGlobal(QPoint(0, 0)), field->size());
        // Starts below any real coordinate so that the first character passes the comparison;
        // after that each must begin further right than the one before.
        int lastLeft = INT_MIN;
        for (int o = 0; o < n; ++o) {
            const QRect r = t->characterRect(o);
            ASSERT_FALSE(r.isEmpty()) << name << " " << o;
            EXPECT_GT(r.left(), lastLeft) << name << " " << o;
            lastLeft = r.left();
            // Qt's own hit test finds the character there.
            const QPoint inside(r.left() + std::max(1, r.width() / 4), r.center().y());
            // A text wider than its field is scrolled, and characters outside the visible area
            // cannot be hit.
            if (area.contains(inside)) {
                EXPECT_EQ(t->offsetAtPoint(inside), o) << name << " " << o;
            }
        }
        // Neither the end of the text nor -1 stands for a character here, so both give an empty
        // rectangle.
        for (const qint64 o :
             {qint64(-1), qint64(n), qint64(n) + 1, qint64(INT_MAX), qint64(INT_MIN)}) {
            EXPECT_TRUE(t->characterRect(int(o)).isEmpty()) << name << " " << o;
        }
        EXPECT_EQ(t->offsetAtPoint(area.topLeft() - QPoint(1, 1)), -1) << name;
        EXPECT_EQ(t->offsetAtPoint(QPoint(INT_MAX, INT_MIN)), -1) << name;
    }
}

TEST_F(FieldTextTest, EverythingElseIsWhatQtsLineEditInterfaceGives) {
    rig.setValue(0x80FF8000);
    // Starts with the focus on one of the fields; the loop clears it before comparing, so that the
    // focused state is compared on equal terms.
    rig.panel(2).decField(1)->setFocus();
    QCoreApplication::processEvents();
    for (NumberField* field : allFields(rig)) {
        field->clearFocus();
        const std::string name = field->accessibleName().toStdString();
        field->setCursorPosition(1);
        // As with the twin, the place of the text in the line edit is brought up to date by
        // painting, and the comparisons of places below depend on it.
        field->repaint();
        QAccessibleInterface* ours = accessibleOf(field);
        // Taken after the caret is set, since twinOf copies the field's state at the time of the
        // call.
        QAccessibleInterface* qt = twinOf(field);
        // If the twin had been given the factory's interface, the comparisons below would only
        // compare that class with itself.
        ASSERT_EQ(dynamic_cast<a11y::FieldAccessible*>(qt), nullptr) << "the twin has ours";
        EXPECT_EQ(ours->role(), qt->role()) << name;
        for (const QAccessible::Text what :
             {QAccessible::Name, QAccessible::Description, QAccessible::Value, QAccessible::Help}) {
            EXPECT_EQ(ours->text(what), qt->text(what)) << name << " text " << int(what);
        }
        const QAccessible::State a = ours->state();
        const QAccessible::State b = qt->state();
        EXPECT_EQ(a.editable, b.editable) << name;
        EXPECT_EQ(a.readOnly, b.readOnly) << name;
        EXPECT_EQ(a.selectableText, b.selectableText) << name;
        EXPECT_EQ(a.passwordEdit, b.passwordEdit) << name;
        EXPECT_EQ(a.focusable, b.focusable) << name;
        EXPECT_EQ(a.focused, b.focused) << name;
        EXPECT_EQ(a.invisible, b.invisible) << name;
        EXPECT_EQ(a.disabled, b.disabled) << name;
        EXPECT_EQ(a.multiLine, b.multiLine) << name;
        ASSERT_NE(ours->actionInterface(), nullptr);
        EXPECT_EQ(ours->actionInterface()->actionNames(), qt->actionInterface()->actionNames());
        EXPECT_NE(ours->editableTextInterface(), nullptr);

        QAccessibleTextInterface* mine = ours->textInterface();
        QAccessibleTextInterface* theirs = qt->textInterface();
        const int n = int(field->text().size());
        EXPECT_EQ(mine->characterCount(), theirs->characterCount()) << name;
        EXPECT_EQ(mine->cursorPosition(), theirs->cursorPosition()) << name;
        // Only ordered ranges inside the text are compared with Qt; backwards and outside ranges
        // are checked against fixed answers in the field table.
        for (int s = 0; s <= n; ++s) {
            for (int e = s; e <= n; ++e) {
                EXPECT_EQ(mine->text(s, e), theirs->text(s, e)) << name;
            }
        }
        // Where Qt's answers come back at all: characters and lines.
        for (int o = 0; o <= n; ++o) {
            for (const Boundary b : {QAccessible::CharBoundary, QAccessible::LineBoundary}) {
                int s1 = 0, e1 = 0, s2 = 0, e2 = 0;
                EXPECT_EQ(mine->textAtOffset(o, b, &s1, &e1), theirs->textAtOffset(o, b, &s2, &e2))
                    << name << " " << nameOf(b) << " " << o;
                EXPECT_EQ((TextSpan{s1, e1}), (TextSpan{s2, e2})) << name << " " << o;
            }
        }
        // Qt's hit test is the line edit's own: the caret place nearest the point. (The
        // twin is another widget, whose text may fall a pixel apart where fonts differ.)
        for (int x = 0; x < field->width(); x += 3) {
            const QPoint local(x, field->height() / 2);
            EXPECT_EQ(mine->offsetAtPoint(field->mapToGlobal(local)),
                      field->cursorPositionAt(local))
                << name << " x " << x;
        }
        // Caret and selection.
        mine->setSelection(0, 1, n);
        // The interface takes a start and an end, QLineEdit a start and a length. For 8
        // characters, 1..8 on one side is start 1 and length 7 on the other.
        qtTwin()->setSelection(1, n - 1);
        int s1 = 0, e1 = 0, s2 = 0, e2 = 0;
        mine->selection(0, &s1, &e1);
        theirs->selection(0, &s2, &e2);
        EXPECT_EQ((TextSpan{s1, e1}), (TextSpan{s2, e2})) << name;
        EXPECT_EQ(mine->selectionCount(), theirs->selectionCount()) << name;
        EXPECT_EQ(field->selectedText(), field->text().mid(1)) << name;
        mine->removeSelection(0);
        EXPECT_EQ(mine->selectionCount(), 0) << name;
        mine->setCursorPosition(n);
        EXPECT_EQ(field->cursorPosition(), n) << name;
        EXPECT_EQ(mine->cursorPosition(), n) << name;
    }
    // The twin is shared by the whole suite and would otherwise stay on screen during the
    // following tests.
    qtTwin()->hide();
}

TEST_F(FieldTextTest, OffsetsAndRangesOutsideTheTextChangeNothing) {
    Watchdog watchdog("the refused edits");
    rig.setValue(0x12345678);
    NumberField* hex = rig.numbers(1).rowField(1, Row::Hex);
    QAccessibleInterface* iface = accessibleOf(hex);
    QAccessibleEditableTextInterface* edit = iface->editableTextInterface();
    QAccessibleTextInterface* text = iface->textInterface();
    ASSERT_NE(edit, nullptr);
    // A place that is neither the start nor the end, so a refused call that still moved the caret
    // there would be noticed.
    hex->setCursorPosition(3);
    const QString before = hex->text();
    const int n = int(before.size());
    // One character over the limit, made of a digit the field accepts, so that the length is the
    // only ground for refusing it.
    const QString longText(a11y::kMaxTypedText + 1, u'1');
    // For edits and caret moves -1 and -2 are refused too; they stand for the end and the caret
    // only in the boundary queries.
    for (const qint64 o : {qint64(-3), qint64(-2), qint64(-1), qint64(n) + 1, qint64(INT_MAX),
                           qint64(INT_MIN), qint64(1) << 30}) {
        const int bad = int(o);
        edit->insertText(bad, QStringLiteral("1"));
        edit->deleteText(bad, n);
        edit->deleteText(0, bad);
        edit->replaceText(bad, n, QStringLiteral("1"));
        edit->replaceText(0, bad, QStringLiteral("1"));
        text->setCursorPosition(bad);
        text->setSelection(0, 0, bad);
        text->setSelection(0, bad, 1);
        text->addSelection(bad, n);
        text->scrollToSubstring(0, bad);
        // Here the bad number is the index of the selection, not an offset. A line edit has a
        // single selection, index 0.
        text->setSelection(bad, 0, 1);
        text->removeSelection(bad);
    }
    // Backwards ranges and texts longer than any field's.
    edit->deleteText(4, 2);
    edit->replaceText(4, 2, QStringLiteral("1"));
    edit->insertText(0, longText);
    edit->replaceText(0, n, longText);
    // Commits are run from the event loop, so a change that was wrongly queued must get its chance
    // before the checks.
    QCoreApplication::processEvents();
    EXPECT_EQ(hex->text(), before);
    EXPECT_EQ(hex->cursorPosition(), 3);
    EXPECT_FALSE(hex->hasSelectedText());
    EXPECT_EQ(rig.panel(1).value(), 0x12345678u);
    EXPECT_TRUE(DialogRecorder::messages.isEmpty());
}

TEST_F(FieldTextTest, EditsGoInAsTypedKeysAndALineBreakCommitsFromTheEventLoop) {
    rig.setValue(0);
    NumberField* hex = rig.numbers(1).rowField(1, Row::Hex);
    NumberField* dec = rig.panel(2).decField(1); // signed by default
    QAccessibleEditableTextInterface* hexEdit = accessibleOf(hex)->editableTextInterface();
    QAccessibleEditableTextInterface* decEdit = accessibleOf(dec)->editableTextInterface();

    // The hexadecimal field takes its digits in upper case and drops the rest.
    hexEdit->replaceText(0, int(hex->text().size()), QStringLiteral("ab-z1"));
    EXPECT_EQ(hex->text(), QStringLiteral("AB1"));
    EXPECT_EQ(rig.panel(1).value(), 0u) << "not committed";
    hexEdit->insertText(1, QStringLiteral("c"));
    EXPECT_EQ(hex->text(), QStringLiteral("ACB1"));
    hexEdit->deleteText(0, 1);
    EXPECT_EQ(hex->text(), QStringLiteral("CB1"));
    hexEdit->insertText(3, QStringLiteral("\n"));
    // Return goes in from the event loop, after the call has returned.
    EXPECT_EQ(rig.panel(1).value(), 0u);
    QCoreApplication::processEvents();
    EXPECT_EQ(rig.panel(1).value(), 0xCB1u);
    // The third panel's field shows the low byte of the same value: 0xCB1 ends in B1.
    EXPECT_EQ(rig.numbers(3).rowField(1, Row::Hex)->text(), QStringLiteral("B1"));

    // A sign goes in front only; text after the line break is not typed.
    decEdit->replaceText(0, int(dec->text().size()), QStringLiteral("5-"));
    EXPECT_EQ(dec->text(), QStringLiteral("5"));
    decEdit->insertText(0, QStringLiteral("-"));
    EXPECT_EQ(dec->text(), QStringLiteral("-5"));
    decEdit->insertText(2, QStringLiteral("\r\n99"));
    QCoreApplication::processEvents();
    EXPECT_EQ(dec->text(), QStringLiteral("-5"));
    // The field is 16 bits wide and signed, so -5 is stored as 65536 - 5 = 65531, or 0xFFFB. The
    // unsigned field of the first panel shows the same bits as 65531.
    EXPECT_EQ(rig.panel(2).value() & 0xFFFFu, 0xFFFBu);
    EXPECT_EQ(rig.panel(1).decField(1)->text(), QStringLiteral("65531"));

    // A commit that fails shows its message from the event loop, not inside the call.
    decEdit->replaceText(0, int(dec->text().size()), QStringLiteral("99999\n"));
    EXPECT_TRUE(DialogRecorder::messages.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(DialogRecorder::messages, QStringList{QStringLiteral("Number error")});
    EXPECT_EQ(rig.panel(2).value() & 0xFFFFu, 0xFFFBu);

    // The value's text as a whole, as Windows' value pattern sets it.
    accessibleOf(hex)->setText(QAccessible::Value, QStringLiteral("7\n"));
    QCoreApplication::processEvents();
    // Read from another panel than the one edited, which shows that the panels share one value.
    EXPECT_EQ(rig.panel(4).value(), 7u);
}

TEST_F(FieldTextTest, NothingActsBehindAModalDialogButTheDialogItself) {
    rig.setValue(0x10);
    NumberField* hex = rig.numbers(1).rowField(1, Row::Hex);
    auto* about = new ImageButton(&rig.window());
    about->setAccessibleName(QStringLiteral("About"));
    about->setGeometry(400, 10, 32, 32);
    about->show();
    int clicks = 0;
    QObject::connect(about, &QAbstractButton::clicked, about, [&] { ++clicks; });
    QAccessibleInterface* button = accessibleOf(about);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->role(), QAccessible::PushButton);
    EXPECT_EQ(button->text(QAccessible::Name), QStringLiteral("About"));
    ASSERT_NE(button->actionInterface(), nullptr);
    EXPECT_TRUE(button->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));

    // Taken before the dialog opens, to compare with after the blocked calls.
    const QString hexBefore = hex->text();
    const int caretBefore = hex->cursorPosition();
    QDialog dialog(&rig.window());
    dialog.setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(&dialog);
    auto* own = new QLineEdit(&dialog);
    layout->addWidget(own);
    // show() returns at once where exec() would wait for the dialog to close, so the test can go
    // on while the dialog is modal.
    dialog.show();
    // The blocked checks below mean something only if Qt really treats this dialog as the active
    // modal one.
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
    EXPECT_TRUE(a11y::isBlocked(hex));
    EXPECT_FALSE(a11y::isBlocked(own));

    QAccessibleInterface* panel = accessibleOf(&rig.panel(1));
    QAccessibleInterface* cells = accessibleOf(rig.numbers(1).bitsBar());
    QAccessibleInterface* boxes = nullptr;
    QAccessibleInterface* toggle = nullptr;
    QAccessibleInterface* colour = accessibleOf(&rig.panel(4));
    for (int i = 0; i < colour->childCount(); ++i) {
        if (colour->child(i)->text(QAccessible::Name) == QStringLiteral("Choose colour")) {
            boxes = colour->child(i);
        }
    }
    for (int i = 0; i < panel->childCount(); ++i) {
        if (panel->child(i)->role() == QAccessible::CheckBox) {
            toggle = panel->child(i);
        }
    }
    ASSERT_NE(boxes, nullptr);
    ASSERT_NE(toggle, nullptr);
    const bool signedBefore = rig.panel(1).isColumnSigned(1);
    // Runs whatever actions the interface lists, so an action added to a control later is covered
    // without naming it here.
    const auto actAll = [](QAccessibleInterface* iface) {
        QAccessibleActionInterface* actions = iface->actionInterface();
        for (const QString& name : actions->actionNames()) {
            actions->doAction(name);
        }
    };
    actAll(button);
    actAll(toggle);
    actAll(boxes);
    actAll(cells->child(0));
    actAll(accessibleOf(rig.colour().slider(0)));
    accessibleOf(rig.colour().slider(1))->valueInterface()->setCurrentValue(200);
    // The line break would commit the text if the edit went in, so this covers both typing and
    // committing.
    accessibleOf(hex)->editableTextInterface()->insertText(0, QStringLiteral("1\n"));
    accessibleOf(hex)->textInterface()->setCursorPosition(0);
    // Actions may be carried out later from the event loop, so the loop runs for a while before
    // the test concludes that nothing happened.
    QTest::qWait(300);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(rig.panel(1).value(), 0x10u);
    EXPECT_EQ(hex->text(), hexBefore);
    EXPECT_EQ(hex->cursorPosition(), caretBefore);
    EXPECT_EQ(rig.panel(1).isColumnSigned(1), signedBefore);
    EXPECT_EQ(DialogRecorder::chooserCalls, 0);

    // The dialog's own field is not blocked.
    accessibleOf(own)->editableTextInterface()->insertText(0, QStringLiteral("ok"));
    EXPECT_EQ(own->text(), QStringLiteral("ok"));

    dialog.hide();
    ASSERT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(a11y::isBlocked(hex));
    // The same press that did nothing before now has to work, which shows that the dialog was what
    // held it back. The click may come from the event loop, hence the wait.
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(QTest::qWaitFor([&] { return clicks == 1; }, 2000));
    accessibleOf(rig.colour().slider(1))->valueInterface()->setCurrentValue(200);
    // Green is bits 8 to 15: 200 is 0xC8, which gives 0xC800 beside the 0x10 already in the low
    // byte.
    EXPECT_EQ(rig.panel(1).value(), 0x0000C810u);
}

TEST_F(FieldTextTest, ASliderTakesNoNaNNorInfinityAndClampsTheRest) {
    rig.setValue(0x00004000); // green 0x40
    QAccessibleValueInterface* green = accessibleOf(rig.colour().slider(1))->valueInterface();
    ASSERT_NE(green, nullptr);
    // None of these is clamped: infinity leaves green at 0x40 instead of moving it to an end of
    // the range.
    for (const double nothing :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity()}) {
        green->setCurrentValue(nothing);
        EXPECT_EQ(rig.panel(1).value(), 0x00004000u) << nothing;
    }
    // QVariant turns such a text into 0 when asked for a number, so without a check of the
    // conversion green would drop to 0.
    green->setCurrentValue(QStringLiteral("not a number"));
    EXPECT_EQ(rig.panel(1).value(), 0x00004000u);
    // Finite values are clamped to 0..255. That has to happen before the conversion to int, which
    // is undefined for a double outside int's range.
    green->setCurrentValue(1e300);
    EXPECT_EQ(rig.panel(1).value(), 0x0000FF00u);
    green->setCurrentValue(-1e300);
    EXPECT_EQ(rig.panel(1).value(), 0x00000000u);
    green->setCurrentValue(17.9);
    // The fraction is cut off, not rounded: 17.9 becomes 17, which is 0x11, where rounding would
    // give 0x12.
    EXPECT_EQ(rig.panel(1).value(), 0x00001100u);
    // About -8.6e9, finite but below int's range. The slider stands at 17 beforehand, so the clamp
    // to 0 shows in the value.
    green->setCurrentValue(double(INT_MIN) * 4);
    EXPECT_EQ(rig.panel(1).value(), 0x00000000u);
}

TEST_F(FieldTextTest, ASpinBoxAnswersThroughItsLineEdit) {
    Watchdog watchdog("the spin box");
    QSpinBox spin;
    spin.setRange(0, 255);
    spin.setValue(255);
    spin.show();
    QAccessibleInterface* iface = accessibleOf(&spin);
    // Confirms that the factory made this interface, since the boundary queries below rely on its
    // answers.
    ASSERT_NE(dynamic_cast<a11y::SpinBoxAccessible*>(iface), nullptr);
    EXPECT_EQ(iface->role(), QAccessible::SpinBox);
    EXPECT_EQ(iface->text(QAccessible::Value), QStringLiteral("255"));
    QAccessibleTextInterface* t = iface->textInterface();
    ASSERT_NE(t, nullptr);
    // Qt's own interface never returns from the word at the end of the text.
    for (const Boundary b : kBoundaries) {
        for (const qint64 o : offsetsAround(3)) {
            const Pieces pieces = b == QAccessible::CharBoundary ? codeUnits(QStringLiteral("255"))
                                                                 : Pieces{QStringLiteral("255")};
            // The same reading of -1 and -2 as for the fields, with the caret wherever the spin
            // box has put it.
            const qint64 meant = o == -1 ? 3 : o == -2 ? t->cursorPosition() : o;
            int start = -9;
            int end = -9;
            t->textAtOffset(int(o), b, &start, &end);
            EXPECT_EQ((TextSpan{start, end}), expectedSpan(pieces, b, Where::At, meant))
                << nameOf(b) << " " << o;
        }
    }
    int start = 0;
    int end = 0;
    EXPECT_EQ(t->attributes(1, &start, &end), QString());
    EXPECT_EQ((TextSpan{start, end}), (TextSpan{0, 3}));

    QAccessibleValueInterface* value = iface->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toInt(), 255);
    EXPECT_EQ(value->maximumValue().toInt(), 255);
    value->setCurrentValue(std::numeric_limits<double>::quiet_NaN());
    // Clamping minus infinity would give the minimum, 0, so a value still at 255 shows that it was
    // ignored.
    value->setCurrentValue(-std::numeric_limits<double>::infinity());
    EXPECT_EQ(spin.value(), 255);
    value->setCurrentValue(1e300);
    EXPECT_EQ(spin.value(), 255);
    value->setCurrentValue(7);
    EXPECT_EQ(spin.value(), 7);

    // The keys go through the spin box's own validation: 1 and 2 are taken and the x is refused,
    // leaving 12.
    iface->editableTextInterface()->replaceText(0, t->characterCount(), QStringLiteral("12x"));
    EXPECT_EQ(spin.text(), QStringLiteral("12"));
    // An offset beyond the text is refused, not moved to the end, which would have given 121.
    iface->editableTextInterface()->insertText(INT_MAX, QStringLiteral("1"));
    EXPECT_EQ(spin.text(), QStringLiteral("12"));
}

} // namespace
} // namespace zarnel
