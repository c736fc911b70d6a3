#include "fields/numberfield.h"

#include "core/colorcode.h"
#include "core/copyas.h"
#include "core/pasteread.h"
#include "core/textforms.h"
#include "core/value.h"
#include "platform/qt_bridge.h"
#include "platform/services.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <QPalette>
#include <QPointer>
#include <QScopedValueRollback>

#include <algorithm>
#include <functional>
#include <utility>

namespace zarnel {

namespace {

// Upper case for ASCII letters only: a reposted key names its letter.
char16_t asciiUpper(char16_t c) {
    return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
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

// Shift+Insert is a paste key on every desktop, whatever the platform's key scheme lists.
bool isPasteKey(const QKeyEvent* e) {
    return e->matches(QKeySequence::Paste) ||
           (e->key() == Qt::Key_Insert && e->modifiers() == Qt::ShiftModifier);
}

} // namespace

std::optional<FieldJump> fieldJumpFor(const QKeyEvent& event) {
    const Qt::KeyboardModifiers mods =
        event.modifiers() &
        (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    switch (event.key()) {
    case Qt::Key_Down:
        return mods == Qt::NoModifier ? std::optional(FieldJump::NextRow) : std::nullopt;
    case Qt::Key_Up:
        return mods == Qt::NoModifier ? std::optional(FieldJump::PreviousRow) : std::nullopt;
    case Qt::Key_F6:
        if (mods == Qt::NoModifier) {
            return FieldJump::NextPanel;
        }
        return mods == Qt::ShiftModifier ? std::optional(FieldJump::PreviousPanel) : std::nullopt;
    default:
        return std::nullopt;
    }
}

NumberField::NumberField(FieldPart part, Colorref textColor)
    : m_textColor(textColor)
    , m_part(part)
    , m_column(codeForm(part) ? kNoColumn : 0)
    , m_base(fieldBase(part)) {
    setFrame(false);
    connect(this, &QLineEdit::textChanged, this, &NumberField::updateColors);
}

NumberField::~NumberField() = default;

bool NumberField::isSigned() const {
    return isDecimal() && m_host && m_host->isColumnSigned(m_column);
}

void NumberField::setControlId(int id) {
    m_controlId = id;
    setObjectName(QStringLiteral("ctl%1").arg(id));
}

void NumberField::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // A one-line field has no use for Up and Down: they and F6 move to another field,
    // which the window knows.
    if (fieldJumpFor(*event)) {
        event->ignore();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Consumed here, so no default button of the window ever sees Return.
        event->accept();
        if (!(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) &&
            !isReadOnly()) {
            commit(text());
        }
        return;
    }
    // Shift+F10 opens the context menu as the Menu key does, at the caret.
    if (key == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        event->accept();
        QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, cursorRect().center(),
                                    mapToGlobal(cursorRect().center()));
        QCoreApplication::sendEvent(this, &menuEvent);
        return;
    }
    if (isReadOnly()) {
        // Moving, selecting and copying only.
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (isPasteKey(event)) {
        event->accept();
        pasteText(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
        return;
    }
    // A word operation's key; held, its repeats apply it again.
    if (const std::optional<WordOp> op = wordOpForKey(event->keyCombination())) {
        if (applyWordOp(*op)) {
            event->accept();
            return;
        }
    }
    // Space on a binary digit flips that bit, as a click on its bit cell does. The text
    // must show the value: typed digits are committed or dropped first.
    if (key == Qt::Key_Space && event->modifiers() == Qt::NoModifier && m_base == 2 &&
        !isEdited()) {
        event->accept();
        flipBit(bitAtCaret());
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
    event->accept();
    if (typed.size() != 1) {
        refuseInput(typed);
        return;
    }
    int start = cursorPosition();
    int end = start;
    if (hasSelectedText()) {
        start = selectionStart();
        end = selectionEnd();
    }
    const bool upper = m_host ? m_host->settings().hexUpperCase : Settings{}.hexUpperCase;
    QChar repost;
    const KeyAction action =
        readsFloatText(m_part)
            ? filterFloatChar(typed.front())
            : filterChar(typed.front(), text(), start, end, m_base, isSigned(), upper, &repost);
    switch (action) {
    case KeyAction::Pass:
        QLineEdit::keyPressEvent(event);
        return;
    case KeyAction::Commit:
        commit(text());
        break;
    case KeyAction::Repost: {
        // Handled after this key, as if the converted character had been typed.
        const int code = Qt::Key_A + (asciiUpper(repost.unicode()) - u'A');
        QCoreApplication::postEvent(
            this, new QKeyEvent(QEvent::KeyPress, code, Qt::NoModifier, QString(repost)));
        break;
    }
    case KeyAction::Discard:
        refuseInput(typed);
        break;
    }
}

void NumberField::refuseInput(const QString& input) {
    emit inputRefused(input);
}

void NumberField::showCommitError(const QString& message) {
    showAppMessage(this, message);
}

bool NumberField::commit(const QString& text) {
    PanelHost* owner = m_host;
    if (!owner) {
        return false;
    }
    m_committing = true;
    const QPointer<NumberField> self(this);
    const std::wstring typed = text.toStdWString();
    std::uint32_t value = owner->value();
    bool ok = false;
    if (const std::optional<ColorCodeForm> form = codeForm(m_part)) {
        ok = setHexRGBA(value, typed, *form);
        if (!ok) {
            showCommitError(tr("SetHexRGBA error"));
        } else if (m_pastedCode && m_pastedCode->alpha && text == m_pastedCode->text) {
            // The pasted code's alpha, which the field's own form cannot show.
            value = (value & 0x00FFFFFFu) | (*m_pastedCode->alpha << 24);
        }
    } else if (isFloatPart(m_part)) {
        // The text the field shows keeps the value: a NaN's text does not carry its
        // payload, which reading it again would drop.
        const bool shown = text.compare(m_lastText, Qt::CaseInsensitive) == 0;
        const std::optional<std::uint32_t> read = readsFloatText(m_part) && shown
                                                      ? std::optional(value)
                                                      : readFloatField(m_part, value, typed);
        if (read) {
            value = *read;
            ok = true;
        } else if (!isReadOnly()) {
            showCommitError(hasNumberError(m_part) ? tr("Number error")
                                                   : tr("Common number error"));
        }
    } else {
        const int selector = owner->getColumnSelector(m_column);
        std::optional<std::uint32_t> number;
        if (selector >= 0) {
            const int width = selectorWidth(selector);
            number = isDecimal() ? readDecText(typed, isSigned(), width)
                                 : readBaseText(typed, m_base, width);
        }
        if (number) {
            value = writeSelectedBits(value, selector, *number);
            ok = true;
        } else {
            showCommitError(isDecimal() ? tr("Number error") : tr("Common number error"));
        }
    }
    if (!self) {
        return false;
    }
    if (ok) {
        m_pastedCode.reset();
        m_refreshing = true;
        owner->changeValue(value, ValueScope::allColumns(), ValueInput::FieldCommit);
        m_refreshing = false;
    }
    m_committing = false;
    if (ok) {
        emit actionDone(-1);
    } else {
        emit commitRefused();
    }
    return ok;
}

int NumberField::bitAtCaret() const {
    if (m_base != 2 || !m_host || text().isEmpty()) {
        return -1;
    }
    const QString shown = text();
    const int at = std::min(cursorPosition(), int(shown.size()) - 1);
    if (shown[at] != u'0' && shown[at] != u'1') {
        return -1;
    }
    // The digits right of it are the lower bits.
    int bit = fieldLowBit(m_part);
    for (int i = at + 1; i < int(shown.size()); ++i) {
        bit += (shown[i] == u'0' || shown[i] == u'1') ? 1 : 0;
    }
    return bit;
}

bool NumberField::flipBit(int bit) {
    PanelHost* owner = m_host;
    const int selector = owner && m_column > 0 ? owner->getColumnSelector(m_column) : -1;
    if (selector < 0 || bit < 0 || bit >= selectorWidth(selector)) {
        return false;
    }
    const std::uint32_t value = owner->value();
    const std::uint32_t number = readSelectedBits(value, selector) ^ (1u << bit);
    const QPointer<NumberField> self(this);
    // As after a commit, the caret keeps its distance from the end: it stays on the bit.
    m_refreshing = true;
    owner->changeValue(writeSelectedBits(value, selector, number), ValueScope::allColumns(),
                       ValueInput::FieldBitFlip);
    if (!self) {
        return true;
    }
    m_refreshing = false;
    emit actionDone(bit);
    return true;
}

QMenu* NumberField::createContextMenu() {
    QMenu* menu = createStandardContextMenu();
    // The line edit's Paste reads the clipboard as a paste of a number. Qt names its item
    // "edit-paste" from 6.5 on; before, its text tells it.
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-paste") ||
            action->text().section(u'\t', 0, 0) == QLineEdit::tr("&Paste")) {
            // Whichever way Qt connected the item to the line edit's paste.
            disconnect(action, nullptr, this, nullptr);
            connect(action, &QAction::triggered, this, [this] {
                pasteText(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
            });
        }
    }
    if (!m_host) {
        return menu;
    }
    // The column's section goes on top of the line edit's items, so that it keeps one place
    // whatever the text and selection enable.
    QAction* first = menu->actions().isEmpty() ? nullptr : menu->actions().front();
    addColumnActions(menu, first);
    addCopyAsMenu(menu, first);
    if (first) {
        menu->insertSeparator(first);
    }
    return menu;
}

QAction* NumberField::newMenuAction(QMenu* menu, QAction* before, const QString& text) {
    auto* action = new QAction(text, menu);
    menu->insertAction(before, action);
    return action;
}

void NumberField::addColumnActions(QMenu* menu, QAction* before) {
    const PanelKind kind = m_host->kind();
    const int column = m_column;
    // The panel acts on its active column; the menu's column is this field's.
    const auto activate = [this, column] {
        if (m_host && m_host->activeColumn() != column) {
            m_host->activateColumn(column);
        }
    };
    if (isNumberKind(kind) && column > 0) {
        if (isDecimal()) {
            QAction* sign = newMenuAction(menu, before, tr("Signed"));
            sign->setCheckable(true);
            sign->setChecked(isSigned());
            connect(sign, &QAction::triggered, this,
                    [this, column] { emit signToggleRequested(column); });
        }
        const std::pair<BitButton, QString> buttons[] = {
            {BitButton::Clear, tr("Clear all bits")},
            {BitButton::Set, tr("Set all bits")},
            {BitButton::Invert, tr("Invert all bits")}};
        for (const auto& [button, label] : buttons) {
            connect(newMenuAction(menu, before, label), &QAction::triggered, this,
                    [this, activate, b = button] {
                        activate();
                        const QPointer<NumberField> self(this);
                        emit bitButtonRequested(b);
                        if (self) {
                            emit actionDone(-1);
                        }
                    });
        }
        for (const WordOpKey& k : kWordOpKeys) {
            // The key is shown as the line edit shows its own, after a tab.
            const QString keys = QKeySequence(k.key).toString(QKeySequence::NativeText);
            connect(newMenuAction(menu, before, wordOpText(k.op) + u'\t' + keys),
                    &QAction::triggered, this, [this, op = k.op] { applyWordOp(op); });
        }
    } else if (kind == PanelKind::Color) {
        connect(newMenuAction(menu, before, tr("Choose colour...")), &QAction::triggered, this,
                [this] {
                    // The chooser opens only for an active colour panel, as with the mouse.
                    if (m_host && m_host->activeColumn() == 0) {
                        m_host->activateColumn(m_column);
                    }
                    emit colourChooserRequested();
                });
    }
}

void NumberField::addCopyAsMenu(QMenu* menu, QAction* before) {
    const PanelKind kind = m_host->kind();
    const int selector = isNumberKind(kind) ? m_host->getColumnSelector(m_column) : -1;
    if (kind != PanelKind::Color && selector < 0) {
        return;
    }
    auto* copyAs = new QMenu(tr("Copy as"), menu);
    menu->insertMenu(before, copyAs);
    // Each item says its form in words; what it copies, in the forms' own signs, follows it
    // after a tab.
    const auto addItem = [this, copyAs](const QString& words, std::function<std::wstring()> form) {
        const QString shown = QString::fromStdWString(form());
        connect(copyAs->addAction(words + u'\t' + shown), &QAction::triggered, this,
                [form = std::move(form)] {
                    QGuiApplication::clipboard()->setText(QString::fromStdWString(form()),
                                                          QClipboard::Clipboard);
                });
    };
    if (kind == PanelKind::Color) {
        const std::pair<ColourCopyForm, QString> forms[] = {
            {ColourCopyForm::WebRgb, tr("Web colour")},
            {ColourCopyForm::WebRgba, tr("Web colour with alpha")},
            {ColourCopyForm::CssRgb, tr("CSS rgb")},
            {ColourCopyForm::CssRgba, tr("CSS rgba")},
            {ColourCopyForm::Argb, tr("Alpha, red, green, blue in hexadecimal")}};
        for (const auto& [form, words] : forms) {
            addItem(words, [this, f = form] {
                return m_host ? copyColourAs(m_host->value(), f, m_host->settings())
                              : std::wstring();
            });
        }
        return;
    }
    const std::pair<ColumnCopyForm, QString> forms[] = {
        {ColumnCopyForm::CLiteral, tr("C literal")},
        {ColumnCopyForm::CLiteralGrouped, tr("C literal with separators")},
        {ColumnCopyForm::BinaryLiteral, tr("Binary literal")},
        {ColumnCopyForm::SignedDecimal, tr("Signed decimal")},
        {ColumnCopyForm::UnsignedDecimal, tr("Unsigned decimal")}};
    for (const auto& [form, words] : forms) {
        addItem(words, [this, selector, f = form] {
            return m_host ? copyColumnAs(m_host->value(), selector, f, m_host->settings())
                          : std::wstring();
        });
    }
}

QString NumberField::wordOpText(WordOp op) const {
    const int selector = m_host && m_column > 0 ? m_host->getColumnSelector(m_column) : -1;
    switch (op) {
    case WordOp::SwapBytes:
        return selector >= 0 && selectorWidth(selector) == 8 ? tr("Swap nibbles")
                                                             : tr("Swap bytes");
    case WordOp::ShiftLeft:
        return tr("Shift left");
    case WordOp::ShiftRight:
        return m_host && m_host->isColumnSigned(m_column) ? tr("Shift right, arithmetic")
                                                          : tr("Shift right, logical");
    case WordOp::RotateLeft:
        return tr("Rotate left");
    case WordOp::RotateRight:
        return tr("Rotate right");
    }
    return QString();
}

bool NumberField::applyWordOp(WordOp op) {
    PanelHost* owner = m_host;
    if (!owner || !isNumberKind(owner->kind()) || m_column <= 0) {
        return false;
    }
    const int selector = owner->getColumnSelector(m_column);
    if (selector < 0) {
        return false;
    }
    // The panel's active column is the one the operation works on, as for the bit buttons.
    if (owner->activeColumn() != m_column) {
        owner->activateColumn(m_column);
    }
    const std::uint32_t value =
        zarnel::applyWordOp(owner->value(), selector, owner->isColumnSigned(m_column), op);
    const QPointer<NumberField> self(this);
    owner->changeValue(value, ValueScope::allColumns(), ValueInput::WordOp);
    if (self) {
        emit actionDone(-1);
    }
    return true;
}

std::optional<NumberField::PastedText> NumberField::readPaste(const QString& pasted) const {
    if (!m_host) {
        return std::nullopt;
    }
    const std::wstring text = pasted.toStdWString();
    if (isFloatPart(m_part)) {
        // What the field would take typed: the text without the white space around it.
        const std::wstring_view trimmed = trimNumberText(text);
        if (!readFloatField(m_part, m_host->value(), trimmed)) {
            return std::nullopt;
        }
        return PastedText{QString::fromStdWString(std::wstring(trimmed)), std::nullopt};
    }
    if (const std::optional<ColorCodeForm> form = codeForm(m_part)) {
        const std::optional<PastedColour> colour =
            readPastedColour(text, *form, m_host->settings());
        if (!colour) {
            return std::nullopt;
        }
        return PastedText{QString::fromStdWString(colour->text), colour->alpha};
    }
    const int selector = m_host->getColumnSelector(m_column);
    if (selector < 0) {
        return std::nullopt;
    }
    const NumberFieldSpec spec{m_base, selectorWidth(selector), isSigned()};
    const std::optional<PastedNumber> number = readPastedNumber(text, spec, m_host->settings());
    if (!number) {
        return std::nullopt;
    }
    return PastedText{QString::fromStdWString(number->text), std::nullopt};
}

bool NumberField::pasteText(const QString& pasted) {
    if (isReadOnly()) {
        return false;
    }
    std::optional<PastedText> read = readPaste(pasted);
    if (!read) {
        refuseInput();
        return false;
    }
    // One edit of the line edit's own, as its paste is: Undo takes it back, and assistive
    // technologies hear the text that came in.
    selectAll();
    insert(read->text);
    m_pastedCode.reset();
    if (read->alpha) {
        m_pastedCode = std::move(read);
    }
    return true;
}

void NumberField::contextMenuEvent(QContextMenuEvent* event) {
    // As the line edit's own menu: shown without a loop of its own, gone once closed.
    QMenu* menu = createContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Its actions run after it hides, while it is not yet deleted.
    m_menu = menu;
    menu->popup(event->globalPos());
    // Opened from the keyboard, the menu starts on its first item, which a screen reader
    // then speaks; the arrow keys go on from there. The item is chosen as the Down key
    // chooses it, once the menu shows: a screen reader then follows the menu's items as
    // it does the user's own moves, and presents the field again when the menu closes.
    if (event->reason() == QContextMenuEvent::Keyboard) {
        QMetaObject::invokeMethod(
            menu,
            [menu] {
                if (menu->isVisible() && !menu->activeAction()) {
                    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
                    QCoreApplication::sendEvent(menu, &down);
                }
            },
            Qt::QueuedConnection);
    }
    event->accept();
}

void NumberField::mouseReleaseEvent(QMouseEvent* event) {
    // The middle button pastes the selection of the window system that has one (X11), as
    // the line edit does, but read as a paste of a number.
    if (event->button() == Qt::MiddleButton && !isReadOnly() &&
        QGuiApplication::clipboard()->supportsSelection()) {
        event->accept();
        pasteText(QGuiApplication::clipboard()->text(QClipboard::Selection));
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void NumberField::setFieldText(const QString& given) {
    if (!m_refreshing) {
        m_pastedCode.reset();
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
        // A decimal zero shows as "0" here, even where the panel's text is "+0".
        const QString next =
            isDecimal() ? QString::fromStdWString(normalizeNumberText(given.toStdWString()))
                        : given;
        // setText also ends the undo history of what was typed: kept past its commit, it
        // would grow with every value typed for as long as the program runs.
        if (next != current || isUndoAvailable() || isRedoAvailable()) {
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
        if (m_host) {
            m_host->invalidateChild(this);
        }
    }
    updateColors();
}

bool NumberField::isEdited() const {
    const std::wstring shown = normalizeNumberText(text().toStdWString());
    const std::wstring last = normalizeNumberText(m_lastText.toStdWString());
    return QString::fromStdWString(shown).compare(QString::fromStdWString(last),
                                                  Qt::CaseInsensitive) != 0;
}

void NumberField::applyColors(Colorref textColour, Colorref background) {
    if (textColour == m_appliedText && background == m_appliedBackground) {
        return;
    }
    m_appliedText = textColour;
    m_appliedBackground = background;
    QPalette pal = palette();
    pal.setColor(QPalette::Text, toQColor(textColour));
    pal.setColor(QPalette::Base, toQColor(background));
    setPalette(pal);
}

void NumberField::updateColors() {
    if (m_host) {
        if (const auto colours = m_host->fieldColors(*this)) {
            applyColors(colours->text, colours->background);
        }
    }
}

void NumberField::focusInEvent(QFocusEvent* event) {
    const QScopedValueRollback changing(m_changingFocus, true);
    QLineEdit::focusInEvent(event);
    // A context menu closing gives the focus back without it ever having left the field.
    if (event->reason() == Qt::PopupFocusReason) {
        return;
    }
    if (!m_host) {
        return;
    }
    m_host->activateColumn(m_column);
    if (m_host->settings().selectAllOnFocus) {
        selectAll();
    } else {
        setCursorPosition(int(text().size()));
    }
}

void NumberField::focusOutEvent(QFocusEvent* event) {
    const QScopedValueRollback changing(m_changingFocus, true);
    QLineEdit::focusOutEvent(event);
    if (event->reason() == Qt::PopupFocusReason) {
        return;
    }
    // Typed text that was not committed is dropped when the user leaves the field; while
    // a commit's error box holds the focus the typed text stays for correction.
    if (!m_committing && text() != m_lastText) {
        setText(m_lastText);
        m_pastedCode.reset();
    }
}

DecimalField::DecimalField()
    : NumberField(FieldPart::Decimal, 0x000000) {}

HexField::HexField()
    : NumberField(FieldPart::HexRow, 0x9900CC) {}

OctalField::OctalField()
    : NumberField(FieldPart::OctRow, 0x0066FF) {}

BinaryField::BinaryField()
    : NumberField(FieldPart::BinRow, 0xFFFFFF) {}

namespace {

// The text colour of a float part's field: the decimal text as a decimal field's, the
// hexadecimal float as a hexadecimal row's, the sign, the exponent and the fraction in the
// colours of their bit cells, the binary fraction as a binary row's.
Colorref floatTextColour(FieldPart part) {
    switch (part) {
    case FieldPart::FloatHex:
        return 0x9900CC;
    case FieldPart::FloatSign:
        return kFloatSignText;
    case FieldPart::FloatExponent:
    case FieldPart::FloatScale:
        return kFloatExponentText;
    case FieldPart::FloatFractionHex:
        return kFloatFractionText;
    case FieldPart::FloatFractionBin:
        return 0xFFFFFF;
    default:
        return 0x000000;
    }
}

} // namespace

FloatField::FloatField(FieldPart part)
    : NumberField(part, floatTextColour(part)) {
    setReadOnly(part == FieldPart::FloatScale);
}

ColourCodeField::ColourCodeField(ColorCodeForm form)
    : NumberField(codePart(form), 0xFFFFFF)
    , m_form(form) {}

} // namespace zarnel
