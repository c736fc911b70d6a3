#pragma once

#include "core/valuemodel.h"
#include "panel/colorpanel.h"
#include "panel/numberpanel.h"

#include <cstdint>

#include <QObject>
#include <QPointer>

class QAccessibleEvent;

namespace zarnel::a11y {

class Announcement;

// Where the watchers' events go: to the platform's accessibility bridge while an
// assistive technology listens. A test takes them itself (nullptr gives them back).
using EventSink = void (*)(QAccessibleEvent* event);
void setEventSinkForTesting(EventSink sink);
// Puts the program's filter in front of the platform's bridge: from then on every
// accessibility event of the program, Qt's own included, passes it (and the test's sink).
void installEventGate();

// Follows one value panel for assistive technologies, from the moment one first asks for
// a part of it: keeps the descriptions of its fields current (signed or unsigned; the
// panel names its fields itself) and turns the panel's signals into the events that say
// what changed, and only what changed: a state change for each bit cell and sign toggle
// that flipped, a value change for each colour slider that moved, a description change of
// the colour boxes, and name changes of the bit buttons when the active column moves. It
// lives as the panel's child and hears of value changes from the panel's value model, as
// one of its listeners.
//
// What the user did in a field of the panel is said by the panel's announcement (a
// notification, which a screen reader speaks as it shows): the field's new text after a
// commit or a column action of its menu ("1234"), the bit after a bit flip ("bit 6 of
// 32-bit, set"), the sign after a sign change ("unsigned"). Only for the focused field:
// a change passed on from another panel is not the user's to hear.
class PanelWatcher : public QObject, public ValueListener {
    Q_OBJECT

public:
    // The panel's watcher, made on first use.
    static PanelWatcher* watch(ValuePanel* panel);
    // Describes every watched panel's fields; for when an assistive technology starts to
    // listen. Without one listening the descriptions are left alone, as their events would
    // ask for interfaces nobody needs.
    static void syncAll();

    // A part of the panel was worked through its accessible interface: says the result as
    // if the panel's focused field had done it. `place` is the bit (0 the lowest) of
    // `column` that flipped, or -1 for the field's new text.
    void announceResult(int column, int place);

private:
    explicit PanelWatcher(ValuePanel* panel);
    ~PanelWatcher() override;

    void syncDescriptions();
    void onRefreshed();
    // The model's call after every change of the value.
    void valueChanged(const ValueChange& change) override;
    void announceSign(int column);
    void announceActiveColumn();
    // Follows the fields' own results; the panel may make fields after the watcher.
    void followFields();
    void onFieldResult(int flippedBit);
    Announcement* announcement() const;
    // Shows the message in the announcement, when `field` has the focus (or, Returning,
    // is about to have it back).
    enum class Focus { Held, Returning };
    void say(const NumberField* field, const QString& message, Focus focus = Focus::Held);
    QString bitMessage(int column, int place) const;
    // What a field's result is said as: its text, with the decimal value for another base
    // and the channels for a colour code.
    QString resultMessage(const NumberField* field) const;
    // After a refused commit: what the field's column takes.
    void sayRange(NumberField* field);
    // A binary field's caret moved: which bit it is on, and the bit's value.
    void onCaretMoved(NumberField* field);
    bool eventFilter(QObject* watched, QEvent* event) override;

    ValuePanel* m_panel;
    // The panel's model, which outlives the panel and so its watcher.
    ValueModel* m_model;
    // How many fields have been described: the panel may be asked for before it has them
    // all.
    std::size_t m_describedFields = 0;
    std::size_t m_followedFields = 0;
    bool m_zeroIndex = false;
    // The binary field whose caret keys are being handled, and where its caret was.
    QPointer<NumberField> m_caretField;
    int m_caretBefore = 0;
};

} // namespace zarnel::a11y
