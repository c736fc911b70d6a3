#pragma once

#include "core/wordops.h"
#include "fields/fieldrules.h"
#include "ui/panelhost.h"

#include <optional>

#include <QLineEdit>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <optional>

class QAction;
class QKeyEvent;
class QMenu;

namespace zarnel {

// The keyboard's short ways between the fields of a window's panels, beside the Tab order:
// the next or previous row of the same column (Down, Up) and the same row of the next or
// previous panel (F6, Shift+F6, round the window). A field leaves these keys to its window.
enum class FieldJump { NextRow, PreviousRow, NextPanel, PreviousPanel };
std::optional<FieldJump> fieldJumpFor(const QKeyEvent& event);

// A number field of a value panel: a frameless single-line edit that filters typed
// characters by its base, commits its text into the panel's value with Return, follows
// the value through setFieldText and puts its last text back when left uncommitted.
// The subclasses differ only in what their constructors set. The panel is known through
// its host interface.
class NumberField : public QLineEdit {
    Q_OBJECT

public:
    ~NumberField() override;

    // Colours (0x00BBGGRR): the normal text colour of the field's class, and the text
    // colour while isEdited holds.
    Colorref textColor() const { return m_textColor; }
    Colorref editedColor() const { return m_editedColor; }

    // 1-4 a column of the panel, kNoColumn a colour code field, 0 before the panel places
    // it.
    int column() const { return m_column; }
    void setColumn(int column) { m_column = column; }
    int base() const { return m_base; }
    // A number column's decimal field (not the float panel's decimal text).
    bool isDecimal() const { return m_part == FieldPart::Decimal; }
    bool isColorCode() const { return codeForm(m_part).has_value(); }
    // What the field shows of its panel, and of which column.
    FieldRole role() const { return {m_part, isColorCode() ? 0 : m_column}; }

    // Decimal fields: the column is shown and read as signed, as the panel says.
    bool isSigned() const;

    bool isCommitting() const { return m_committing; }
    // While the field's context menu is open or runs the item chosen in it.
    bool isMenuOpen() const { return !m_menu.isNull(); }
    // While the panels show the result of the field's own commit or bit flip.
    bool isShowingOwnResult() const { return m_refreshing; }
    // While focus comes or goes: the text is selected or deselected for the move.
    bool isChangingFocus() const { return m_changingFocus; }
    const QString& lastText() const { return m_lastText; }

    // The control number (id base + fieldNumber) that identifies the field in its panel;
    // the object name is "ctl<number>".
    int controlId() const { return m_controlId; }
    void setControlId(int id);

    // The panel the field belongs to, or nullptr before the panel places it.
    PanelHost* host() const { return m_host; }
    void setHost(PanelHost* host) { m_host = host; }

    // Every refresh sets the text through here: the text the panel gives, never one the
    // field works out itself. After the field's own commit the caret keeps its distance
    // from the end of the text.
    void setFieldText(const QString& text);
    // Reads `text` into the panel's value; on success every panel shows the new value.
    // An invalid text shows the field's error message and changes nothing.
    bool commit(const QString& text);
    // Whether the text differs from the last text by more than leading zeros and letter
    // case.
    bool isEdited() const;

    // text and background colours (0x00BBGGRR) through the palette; nothing happens when
    // they are already set.
    void applyColors(Colorref text, Colorref background);
    // Asks the panel for the field's colours in its current state and applies them.
    void updateColors();

    // The field's context menu, for the caller to run and delete. At its top, in a section
    // of their own whatever the text and selection, what a mouse user does on the panel with
    // this field's column, so that the keyboard reaches it too: on the number panels
    // "Signed" (decimal fields), "Clear all bits", "Set all bits", "Invert all bits" and the
    // word operations with their keys; on the colour panel "Choose colour..."; then the
    // "Copy as" forms of the column or the colour. Below them the line edit's own edit
    // actions, whose Paste reads the clipboard as pasteText does. The panel's actions ask
    // the panel through the signals below.
    QMenu* createContextMenu();

    // A paste (the menu's Paste, the paste keys, the middle button, an assistive
    // technology's paste): one number in a programmer's notation (core/pasteread.h), or a
    // colour in a colour code field, becomes the field's whole text in its own base or form,
    // as one edit that Undo takes back, and waits for Return as typed text does. A colour
    // code with alpha sets alpha too when that text is committed. Anything else changes
    // nothing and is refused as a refused key is (inputRefused). Typed keys never come here.
    bool pasteText(const QString& pasted);

    // Applies a word operation to the field's column through the panel's value road, as its
    // key and its menu item do; false on the colour panel, whose fields have none.
    bool applyWordOp(WordOp op);
    // The menu text of a word operation on this field's column: a byte swaps its nibbles, and
    // a right shift says whether it keeps the sign (arithmetic, a column shown signed) or
    // not (logical).
    QString wordOpText(WordOp op) const;

    // Flips bit `bit` (0 the lowest) of the field's column through the panel's value road,
    // as a click on its bit cell does. False when the column has no such bit.
    bool flipBit(int bit);
    // The bit of the column that the character right of the caret shows (at the end of
    // the text, the last character), in a binary field (the float's sign: bit 31); -1
    // elsewhere or on no digit.
    int bitAtCaret() const;

signals:
    // The context menu asks the panel to switch the column between signed and unsigned.
    void signToggleRequested(int column);
    // The context menu asks the panel to clear, set or invert the column's bits.
    void bitButtonRequested(zarnel::BitButton button);
    // The context menu asks the panel for the colour chooser.
    void colourChooserRequested();
    // A commit, a bit flip or a column action of the menu went through the value road
    // from this field, and every panel shows the result, whether or not the value
    // changed; -1 or the bit a flip changed.
    void actionDone(int flippedBit);
    // A typed key or a paste was refused: the field's text stays as it was. `input` is
    // the key's text, empty for a paste.
    void inputRefused(const QString& input);
    // A commit was refused with the field's error message, which has been closed again.
    void commitRefused();

protected:
    NumberField(FieldPart part, Colorref textColor);

    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void showCommitError(const QString& message);
    // The one way a key or a paste is refused.
    void refuseInput(const QString& input = QString());
    // The field's text for a paste, with the alpha a colour code brought; nothing when it
    // is not one number or colour for this field.
    struct PastedText {
        QString text;
        std::optional<std::uint32_t> alpha;
    };
    std::optional<PastedText> readPaste(const QString& pasted) const;
    // The column's section of the context menu, put before `before` (at the end for none).
    void addColumnActions(QMenu* menu, QAction* before);
    void addCopyAsMenu(QMenu* menu, QAction* before);
    static QAction* newMenuAction(QMenu* menu, QAction* before, const QString& text);

    PanelHost* m_host = nullptr;
    Colorref m_textColor;
    Colorref m_editedColor = 0x0000FF;
    // While the field's own commit refreshes the panels.
    bool m_refreshing = false;
    bool m_committing = false;
    bool m_changingFocus = false;
    QPointer<QMenu> m_menu;
    FieldPart m_part;
    int m_column;
    int m_base;
    QString m_lastText;
    // The alpha of a pasted colour code with the text it came with: a commit of exactly that
    // text sets it.
    std::optional<PastedText> m_pastedCode;
    int m_controlId = 0;
    // The colours last set through the palette; 0xFFFFFFFF before the first.
    Colorref m_appliedText = 0xFFFFFFFF;
    Colorref m_appliedBackground = 0xFFFFFFFF;
};

class DecimalField : public NumberField {
    Q_OBJECT
public:
    DecimalField();
};

class HexField : public NumberField {
    Q_OBJECT
public:
    HexField();
};

class OctalField : public NumberField {
    Q_OBJECT
public:
    OctalField();
};

class BinaryField : public NumberField {
    Q_OBJECT
public:
    BinaryField();
};

// A field of the float panel, for one of its parts (kFloatParts): the float texts read the
// nearest float of what is typed; the sign, the exponent and the fraction replace their
// bits and keep the others; what the exponent means is read only.
class FloatField : public NumberField {
    Q_OBJECT
public:
    explicit FloatField(FieldPart part);
};

// A colour code field of the colour panel, in the web or the Windows form. Committing
// replaces red, green and blue and keeps alpha.
class ColourCodeField : public NumberField {
    Q_OBJECT
public:
    explicit ColourCodeField(ColorCodeForm form);
    ColorCodeForm form() const { return m_form; }

private:
    ColorCodeForm m_form;
};

} // namespace zarnel
