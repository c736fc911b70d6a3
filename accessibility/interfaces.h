#pragma once

#include "core/geometry.h"
#include "panel/colorpanel.h"
#include "panel/floatpanel.h"
#include "panel/numberpanel.h"

#include <vector>

#include <QAccessibleWidget>
#include <QPointer>

// The accessible interfaces of a value panel and of the controls in it. What the panel
// paints itself (sign toggles, bit buttons, the colour boxes, the bits bar's cells) has no
// window of its own; each such part gets an interface that its host's interface creates
// and registers, and deletes again with itself.
namespace zarnel::a11y {

// A painted part of a panel or of a bits bar: an object with a name, a role, a place on
// screen and actions, but no QObject behind it. What every part answers alike is answered
// here: no children; a place mapped from its host's coordinates to the screen; invisible
// while its host is hidden or it has nowhere to be drawn; a check box checkable; actions
// refused while a modal window blocks the host, as a click would be. Once the host is gone
// the part is invalid, nameless, invisible and disabled. A part says only what differs:
// its words, its place, whether it is checked or usable, and what its actions do; these
// are asked only while the host lives.
class PaintedPart : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    bool isValid() const final;
    QObject* object() const final { return nullptr; }
    QWindow* window() const final;
    QAccessibleInterface* parent() const final { return m_parent; }
    QAccessibleInterface* child(int) const final { return nullptr; }
    int childCount() const final { return 0; }
    int indexOfChild(const QAccessibleInterface*) const final { return -1; }
    QAccessibleInterface* childAt(int, int) const final { return nullptr; }
    QAccessibleInterface* focusChild() const final { return nullptr; }
    QString text(QAccessible::Text t) const final;
    void setText(QAccessible::Text, const QString&) final {}
    QAccessible::Role role() const final { return m_role; }
    QAccessible::State state() const final;
    QRect rect() const final;
    void* interface_cast(QAccessible::InterfaceType type) final;

    QStringList actionNames() const final { return m_actions; }
    // Any of the part's actions runs activate(), unless the host takes no input now.
    void doAction(const QString& action) final;
    QStringList keyBindingsForAction(const QString&) const final { return {}; }

    // Whether a client has read the part's state since it was made. A screen reader keeps
    // the states it has read and updates them only from change events, so a part whose
    // state was read needs an event for every change; one never read needs none (a commit
    // flips up to 72 bit cells that nobody is looking at).
    bool stateKnown() const { return m_stateKnown; }

protected:
    PaintedPart(QAccessibleInterface* parent, QWidget* host, QAccessible::Role role,
                QStringList actions);

    QWidget* host() const { return m_host; }

    virtual QString name() const = 0;
    virtual QString description() const { return QString(); }
    // Where the part is drawn, in its host's coordinates; empty while it is not shown.
    virtual Rect area() const = 0;
    // Where rect() puts the part: its area, unless the part keeps a place while hidden.
    virtual Rect place() const { return area(); }
    // Whether it is shown while its host is: while it has an area, unless it says otherwise.
    virtual bool shown() const { return !area().isEmpty(); }
    // For a check box: whether it is checked.
    virtual bool checked() const { return false; }
    // Whether its actions can do anything now.
    virtual bool usable() const { return true; }
    // What its actions do.
    virtual void activate() {}

private:
    QAccessibleInterface* m_parent;
    QPointer<QWidget> m_host;
    QAccessible::Role m_role;
    QStringList m_actions;
    mutable bool m_stateKnown = false;
};

// A column's sign toggle: a check box, checked while the column is signed.
class SignToggle final : public PaintedPart {
public:
    SignToggle(QAccessibleInterface* parent, NumberPanel* panel, int column);
    int column() const { return m_column; }

protected:
    QString name() const override;
    Rect area() const override;
    bool checked() const override;
    void activate() override;

private:
    // The host given to the constructor.
    NumberPanel* panel() const { return static_cast<NumberPanel*>(host()); }
    int m_column;
};

// The "0", "1" or "~" button of the panel's active column: a push button whose name says
// what it does to which column. Without an active column it is neither shown nor usable.
class BitButtonPart final : public PaintedPart {
public:
    BitButtonPart(QAccessibleInterface* parent, NumberPanel* panel, BitButton button);

protected:
    QString name() const override;
    Rect area() const override;
    Rect place() const override;
    bool usable() const override;
    void activate() override;

private:
    NumberPanel* panel() const { return static_cast<NumberPanel*>(host()); }
    BitButton m_button;
};

// The colour panel's RGB and RGBA sample boxes: a push button that opens the colour
// chooser, described by the current web colour code.
class ColourBoxes final : public PaintedPart {
public:
    ColourBoxes(QAccessibleInterface* parent, ColorPanel* panel);

protected:
    QString name() const override;
    QString description() const override;
    Rect area() const override;
    void activate() override;

private:
    ColorPanel* panel() const { return static_cast<ColorPanel*>(host()); }
};

// Cell 1 (leftmost) to 32 of a bits bar: a check box, checked while its bit is set.
class BitCell final : public PaintedPart {
public:
    BitCell(QAccessibleInterface* parent, BitsBar* bar, int cell);

protected:
    QString name() const override;
    Rect area() const override;
    bool checked() const override;
    void activate() override;

private:
    BitsBar* bar() const { return static_cast<BitsBar*>(host()); }
    int m_cell;
};

// What the user just did, said: a notification whose name is the message. It draws
// nothing and has no place on the screen; the panel's watcher shows it anew for each
// message, and a screen reader speaks it then.
class Announcement final : public PaintedPart {
public:
    Announcement(QAccessibleInterface* parent, ValuePanel* panel);
    void setMessage(const QString& message) { m_message = message; }

protected:
    QString name() const override { return m_message; }
    Rect area() const override { return Rect{}; }
    // Shown while it holds a message, without a place of its own.
    bool shown() const override { return !m_message.isEmpty(); }

private:
    QString m_message;
};

// A value panel: a named group holding its painted parts and its child windows. The sign
// toggles and bit buttons come first, then the fields and the bits bar or the sliders in
// their tab order, then the colour boxes and the announcement.
class PanelAccessible final : public QAccessibleWidget {
public:
    explicit PanelAccessible(ValuePanel* panel);
    ~PanelAccessible() override;

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    ValuePanel* panel() const;
    // The painted parts; nullptr where the panel's kind has none.
    SignToggle* signToggle(int column) const;
    BitButtonPart* bitButton(BitButton button) const;
    ColourBoxes* colourBoxes() const {
        ensureParts();
        return m_colourBoxes;
    }
    Announcement* announcement() const {
        ensureParts();
        return m_announcement;
    }

private:
    void ensureParts() const;

    mutable bool m_partsMade = false;
    mutable std::vector<PaintedPart*> m_leading;
    mutable std::vector<SignToggle*> m_toggles;
    mutable std::vector<BitButtonPart*> m_bitButtons;
    mutable ColourBoxes* m_colourBoxes = nullptr;
    mutable Announcement* m_announcement = nullptr;
    // The parts after the child windows.
    mutable std::vector<PaintedPart*> m_trailing;
    mutable std::vector<QAccessible::Id> m_partIds;
};

// A bits bar: a named group of its 32 cells, left to right.
class BitsBarAccessible final : public QAccessibleWidget {
public:
    explicit BitsBarAccessible(BitsBar* bar);
    ~BitsBarAccessible() override;

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    // Cell 1 (leftmost) to 32.
    BitCell* cell(int cell) const;
    // The cell if a client has read its state, else nullptr; makes no cell.
    BitCell* cellWithKnownState(int cell) const;

private:
    // The cells are made when they are first asked for.
    void ensureCells() const;

    mutable std::vector<BitCell*> m_cells;
    mutable std::vector<QAccessible::Id> m_partIds;
};

// A colour slider: a slider from 0 to 255 in steps of 1 whose value can be read and set;
// Increase raises the channel, Decrease lowers it. Its text is its caption, name and value
// ("red 201"), so that a screen reader's review of the window names it.
class SliderAccessible final : public QAccessibleWidget,
                               public QAccessibleValueInterface,
                               public QAccessibleTextInterface {
public:
    explicit SliderAccessible(ChannelSlider* slider);

    QString text(QAccessible::Text t) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;
    QStringList actionNames() const override;
    void doAction(const QString& action) override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

    // The text interface: the caption, read only, without a caret or selection.
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;
    // By boundary, as the fields answer (accessibility/fieldtext.h): Qt's default answers
    // never return for a word at the end of the text.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;

private:
    ChannelSlider* slider() const;
    QString caption() const;
};

// Puts `value` (clamped to 0-255) into the slider's channel as a drag to it would.
void setSliderValue(ChannelSlider* slider, int value);

} // namespace zarnel::a11y
