#pragma once

#include "panel/zrshowctrl.h"

#include <QLineEdit>
#include <QString>

namespace zarnel {

// A number field of a value panel: a frameless single-line edit that filters typed
// characters by its base, commits its text into the panel's value with Return, follows
// the value through SetFieldText and puts its last text back when left uncommitted.
// The five subclasses differ only in what their constructors set.
class CZRShowCtrl::CEdits : public QLineEdit {
    Q_OBJECT

public:
    ~CEdits() override;

    // Colours (0x00BBGGRR): the normal text colour of the field's class, and the text
    // colour while IsEdited holds.
    Colorref textColor() const { return m_textColor; }
    Colorref editedColor() const { return m_editedColor; }

    // 1-4 a column of the panel, -1 a colour code field, 0 before the panel places it.
    int column() const { return m_column; }
    void setColumn(int column) { m_column = column; }
    int base() const { return m_base; }
    bool isDecimal() const { return m_base == 10; }
    bool isColorCode() const { return m_column == -1; }

    // Decimal fields: the column is shown and read as signed.
    bool isSigned() const { return m_signed != 0; }
    void setSigned(bool isSigned) { m_signed = isSigned ? 1 : 0; }

    bool isRefreshing() const { return m_refreshing != 0; }
    bool isCommitting() const { return m_committing != 0; }
    const QString& lastText() const { return m_lastText; }

    // The control number (id base + offset) that identifies the field in its panel; the
    // object name is "ctl<number>".
    int controlId() const { return m_controlId; }
    void setControlId(int id);

    // The panel the field belongs to (its parent), or nullptr.
    CZRShowCtrl* panel() const;

    // Every refresh sets the text through here. After the field's own commit the text is
    // worked out anew and the caret keeps its distance from the end of the text.
    void SetFieldText(const QString& text);
    // Reads `text` into the panel's value; on success the panel refreshes and propagates.
    // An invalid text shows the field's error message and changes nothing.
    bool Commit(const QString& text);
    // Whether the text differs from the last text by more than leading zeros and letter
    // case.
    bool IsEdited() const;

    // Text and background colours (0x00BBGGRR) through the palette; nothing happens when
    // they are already set.
    void applyColors(Colorref text, Colorref background);
    // Asks the panel for the field's colours in its current state and applies them.
    void updateColors();

    // Outcome of the keystroke filter for one typed character.
    enum class KeyAction { Pass, Discard, Commit, Repost };
    // The filter on a typed character, given the field's text and selection (start and
    // end, start <= end). With Repost, `repost` receives the character to post instead.
    KeyAction FilterChar(QChar ch, const QString& text, int start, int end, bool upperCaseHex,
                         QChar* repost) const;

protected:
    CEdits(int base, Colorref textColor, int column);

    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The text the field shows for the panel's value after its own commit.
    QString refreshedText(const QString& given) const;
    void showCommitError(const QString& message);

    Colorref m_textColor;
    Colorref m_editedColor = 0x0000FF;
    int m_refreshing = 0;
    int m_signed = 0;
    int m_committing = 0;
    int m_column = 0;
    int m_base = 10;
    QString m_lastText;
    int m_controlId = 0;
    // The colours last set through the palette; 0xFFFFFFFF before the first.
    Colorref m_appliedText = 0xFFFFFFFF;
    Colorref m_appliedBackground = 0xFFFFFFFF;
};

class CZRShowCtrl::CDecEdit : public CZRShowCtrl::CEdits {
    Q_OBJECT
public:
    CDecEdit();
};

class CZRShowCtrl::CHexEdit : public CZRShowCtrl::CEdits {
    Q_OBJECT
public:
    CHexEdit();
};

class CZRShowCtrl::COctEdit : public CZRShowCtrl::CEdits {
    Q_OBJECT
public:
    COctEdit();
};

class CZRShowCtrl::CBinEdit : public CZRShowCtrl::CEdits {
    Q_OBJECT
public:
    CBinEdit();
};

// A colour code field of the colour panel: the web form '#RRGGBB' (form 1) or the
// Windows form 'xBBGGRR' (form 2). Committing replaces red, green and blue and keeps
// alpha.
class CZRShowCtrl::CHexClrEdit : public CZRShowCtrl::CEdits {
    Q_OBJECT
public:
    static constexpr int kWebForm = 1;
    static constexpr int kWinForm = 2;

    explicit CHexClrEdit(int form);
    int form() const { return m_form; }
    bool isWebForm() const { return m_form == kWebForm; }

    // The panel's colour in the field's form, prefixed as the settings say.
    QString FormatColorCode() const;

private:
    int m_form;
};

} // namespace zarnel
