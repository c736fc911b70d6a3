#include "accessibility/watcher.h"

#include "accessibility/interfaces.h"
#include "controls/bitsbar.h"
#include "controls/channelslider.h"
#include "core/value.h"
#include "core/valuemodel.h"
#include "fields/numberfield.h"
#include "panel/floatpanel.h"
#include "panel/names.h"

#include <utility>
#include <vector>

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QStringList>

namespace zarnel::a11y {

namespace {

EventSink g_sink = nullptr;

bool listening() {
    return g_sink != nullptr || QAccessible::isActive();
}

void gate(QAccessibleEvent* event);

void deliver(QAccessibleEvent* event) {
    // A test's sink takes the events even where no bridge is active (Qt passes nothing on
    // then).
    if (g_sink) {
        gate(event);
    } else {
        QAccessible::updateAccessibility(event);
    }
}

bool isTextEvent(QAccessible::Event type) {
    switch (type) {
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
    case QAccessible::TextCaretMoved:
    case QAccessible::TextSelectionChanged:
        return true;
    default:
        return false;
    }
}

// Every event of the program passes here on its way to the bridge. One commit rewrites up
// to 34 fields, and each line edit reports its new text, caret and selection: 70 events
// of which a screen reader needs the focused field's only (it reads any other field's
// text when it gets there, as text is never cached). The flood made Orca drop the queue,
// and with it the result the user waited for.
//
// The focused field's own text events pass, but not while it selects its text for the
// focus coming or going (a screen reader said the value, then "selected" or "Text
// unselected", and then the value again with the field), and not while its own commit or
// bit flip sets the text (the announcement says the result, with more).
void gate(QAccessibleEvent* event) {
    if (isTextEvent(event->type())) {
        const auto* field = qobject_cast<const NumberField*>(event->object());
        if (field &&
            (!field->hasFocus() || field->isChangingFocus() || field->isShowingOwnResult())) {
            return;
        }
    }
    if (g_sink) {
        g_sink(event);
        return;
    }
    // Without a handler Qt hands the event to the platform's bridge; the gate stands aside
    // for that one call.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(gate);
}

// Every live watcher; a window has four panels, so a list is all it takes.
std::vector<PanelWatcher*>& watchers() {
    static std::vector<PanelWatcher*> list;
    return list;
}

// The bits bar of a number panel or the float panel; nullptr for the colour panel.
BitsBar* bitsBarOf(ValuePanel* panel) {
    if (const auto* floating = qobject_cast<const FloatPanel*>(panel)) {
        return floating->bitsBar();
    }
    const auto* numbers = qobject_cast<const NumberPanel*>(panel);
    return numbers ? numbers->bitsBar() : nullptr;
}

template <typename Interface>
Interface* interfaceOf(QObject* object) {
    return object ? dynamic_cast<Interface*>(QAccessible::queryAccessibleInterface(object))
                  : nullptr;
}

void send(QAccessibleInterface* iface, QAccessible::Event type) {
    if (iface) {
        QAccessibleEvent event(iface, type);
        deliver(&event);
    }
}

void sendChecked(QAccessibleInterface* iface) {
    if (iface) {
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(iface, changed);
        deliver(&event);
    }
}

void setDescription(QWidget* widget, const QString& description) {
    // Each call sends a description-changed event, so only a real change is made.
    if (widget->accessibleDescription() != description) {
        widget->setAccessibleDescription(description);
    }
}

} // namespace

void setEventSinkForTesting(EventSink sink) {
    g_sink = sink;
}

void installEventGate() {
    QAccessible::installUpdateHandler(gate);
}

PanelWatcher* PanelWatcher::watch(ValuePanel* panel) {
    if (!panel) {
        return nullptr;
    }
    for (PanelWatcher* w : watchers()) {
        if (w->m_panel == panel) {
            return w;
        }
    }
    return new PanelWatcher(panel);
}

void PanelWatcher::syncAll() {
    for (PanelWatcher* w : watchers()) {
        w->syncDescriptions();
    }
}

PanelWatcher::PanelWatcher(ValuePanel* panel)
    : QObject(panel)
    , m_panel(panel)
    , m_model(&panel->model())
    , m_zeroIndex(panel->settings().bitsZeroIndex) {
    watchers().push_back(this);
    m_model->addListener(*this);
    connect(panel, &ValuePanel::signChanged, this, &PanelWatcher::announceSign);
    connect(panel, &ValuePanel::activeColumnChanged, this, &PanelWatcher::announceActiveColumn);
    connect(panel, &ValuePanel::refreshed, this, &PanelWatcher::onRefreshed);
    followFields();
    // Made while an interface is being created: a description set now would send an event
    // that asks for that same interface again. The descriptions follow as soon as control
    // returns to the event loop.
    QMetaObject::invokeMethod(this, &PanelWatcher::syncDescriptions, Qt::QueuedConnection);
}

PanelWatcher::~PanelWatcher() {
    m_model->removeListener(*this);
    std::erase(watchers(), this);
}

void PanelWatcher::syncDescriptions() {
    if (!listening()) {
        return;
    }
    const auto& fields = m_panel->fieldsInCreationOrder();
    for (NumberField* field : fields) {
        if (field->isDecimal()) {
            setDescription(field, names::sign(field->isSigned()));
        }
    }
    m_describedFields = fields.size();
}

void PanelWatcher::followFields() {
    const auto& fields = m_panel->fieldsInCreationOrder();
    for (std::size_t i = m_followedFields; i < fields.size(); ++i) {
        NumberField* field = fields[i];
        connect(field, &NumberField::actionDone, this, &PanelWatcher::onFieldResult);
        connect(field, &NumberField::inputRefused, this, [this, field](const QString& input) {
            say(field, readsFloatText(field->role().part) ? names::refusedFloatText(input)
                                                          : names::refused(input, field->base()));
        });
        connect(field, &NumberField::commitRefused, this, [this, field] { sayRange(field); });
        if (field->base() == 2) {
            field->installEventFilter(this);
        }
    }
    m_followedFields = fields.size();
}

void PanelWatcher::onRefreshed() {
    followFields();
    if (m_panel->fieldsInCreationOrder().size() != m_describedFields) {
        syncDescriptions();
    }
    // The numbering of the bit cells is a preference; a change of it ends in a refresh.
    if (m_panel->settings().bitsZeroIndex == m_zeroIndex) {
        return;
    }
    m_zeroIndex = m_panel->settings().bitsZeroIndex;
    if (!listening()) {
        return;
    }
    if (auto* bar = interfaceOf<BitsBarAccessible>(bitsBarOf(m_panel))) {
        for (int k = 1; k <= BitsBar::kCellCount; ++k) {
            send(bar->cell(k), QAccessible::NameChanged);
        }
    }
}

void PanelWatcher::valueChanged(const ValueChange& change) {
    if (!listening()) {
        return;
    }
    const std::uint32_t current = change.current;
    const std::uint32_t changed = change.previous ^ current;
    const PanelKind kind = m_panel->kind();
    if (auto* bar = interfaceOf<BitsBarAccessible>(bitsBarOf(m_panel))) {
        for (int k = 1; k <= BitsBar::kCellCount; ++k) {
            const int bit = BitsBar::bitOfCell(kind, k);
            if (bit >= 0 && ((changed >> bit) & 1u) != 0) {
                sendChecked(bar->cellWithKnownState(k));
            }
        }
    }
    const auto* colour = qobject_cast<const ColorPanel*>(m_panel);
    if (!colour) {
        return;
    }
    for (int i = 0; i < 4; ++i) {
        if (((changed >> (8 * i)) & 0xFFu) == 0) {
            continue;
        }
        // A slider's value is read afresh each time; only the one being worked is told:
        // the one that made the change, or the one with the focus.
        ChannelSlider* moved = colour->slider(i);
        const bool worked = change.origin.input == ValueInput::Slider &&
                            change.scope == ValueScope::channel(moved->channelColumn());
        if (!worked && !moved->hasFocus()) {
            continue;
        }
        if (QAccessibleInterface* slider = QAccessible::queryAccessibleInterface(moved)) {
            QAccessibleValueChangeEvent event(slider, int((current >> (8 * i)) & 0xFFu));
            deliver(&event);
        }
    }
    if ((changed & 0xFFFFFFu) != 0) {
        if (auto* panel = interfaceOf<PanelAccessible>(m_panel)) {
            send(panel->colourBoxes(), QAccessible::DescriptionChanged);
        }
    }
}

void PanelWatcher::announceSign(int column) {
    if (!listening()) {
        return;
    }
    if (DecimalField* field = m_panel->decField(column)) {
        setDescription(field, names::sign(field->isSigned()));
        // A screen reader reads the description with the field; the change itself is said,
        // unless the field's menu made it: the field is presented anew as the menu closes.
        if (!field->isMenuOpen()) {
            say(field, names::sign(field->isSigned()));
        }
    }
    if (auto* panel = interfaceOf<PanelAccessible>(m_panel)) {
        sendChecked(panel->signToggle(column));
    }
}

void PanelWatcher::announceActiveColumn() {
    if (!listening()) {
        return;
    }
    if (auto* panel = interfaceOf<PanelAccessible>(m_panel)) {
        for (const BitButton button : kBitButtons) {
            send(panel->bitButton(button), QAccessible::NameChanged);
        }
    }
}

} // namespace zarnel::a11y

namespace zarnel::a11y {

QString PanelWatcher::bitMessage(int column, int place) const {
    const int selector = m_panel->getColumnSelector(column);
    const bool isSet =
        selector >= 0 && ((readSelectedBits(m_panel->value(), selector) >> place) & 1u) != 0;
    return names::bitState(m_panel->kind(), column, place, m_panel->settings().bitsZeroIndex,
                           isSet);
}

void PanelWatcher::onFieldResult(int flippedBit) {
    auto* field = qobject_cast<NumberField*>(sender());
    // After an item of its menu a screen reader presents the field again as the menu
    // closes, with its new text; an announcement then would come late, and twice.
    if (!field || field->isMenuOpen()) {
        return;
    }
    say(field, flippedBit >= 0 ? bitMessage(field->column(), flippedBit) : resultMessage(field));
}

QString PanelWatcher::resultMessage(const NumberField* field) const {
    const QString text = field->text();
    const int column = field->column();
    if (isNumberKind(m_panel->kind())) {
        // A hexadecimal, octal or binary result is said with its decimal value too.
        const DecimalField* decimal = column > 0 ? m_panel->decField(column) : nullptr;
        if (field->isDecimal() || !decimal) {
            return text;
        }
        return tr("%1, decimal %2", "a result in another base, then in decimal")
            .arg(text, decimal->text());
    }
    if (column > 0) {
        return text;
    }
    // A colour code is said with the channels it set.
    QStringList channels;
    for (int c = 1; c <= 4; ++c) {
        if (const DecimalField* decimal = m_panel->decField(c)) {
            channels << tr("%1 %2", "a colour channel and its value")
                            .arg(names::column(PanelKind::Color, c), decimal->text());
        }
    }
    return text + QStringLiteral(", ") + channels.join(QStringLiteral(", "));
}

void PanelWatcher::sayRange(NumberField* field) {
    const int column = field->column();
    if (column <= 0) {
        return;
    }
    // The error box has just closed; the focus is on its way back to the field.
    const FieldPart part = field->role().part;
    say(field,
        isFloatPart(part) ? names::floatRange(part)
                          : names::range(m_panel->kind(), column, field->base(), field->isSigned(),
                                         m_panel->settings().bitsZeroIndex),
        Focus::Returning);
}

bool PanelWatcher::eventFilter(QObject* watched, QEvent* event) {
    // The keys that move a binary field's caret over its digits; once the field has moved
    // it, the bit it is on is said. Typing, a refresh and the field's own caret keeping
    // move it too, and say nothing.
    if (event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End: {
            // Keys handled in one go (a held key's repeats) are said once, after the last.
            auto* field = static_cast<NumberField*>(watched);
            if (m_caretField == field) {
                break;
            }
            m_caretField = field;
            m_caretBefore = field->cursorPosition();
            QMetaObject::invokeMethod(
                this,
                [this] {
                    const QPointer<NumberField> moved = std::exchange(m_caretField, nullptr);
                    if (moved && moved->cursorPosition() != m_caretBefore) {
                        onCaretMoved(moved);
                    }
                },
                Qt::QueuedConnection);
            break;
        }
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void PanelWatcher::onCaretMoved(NumberField* field) {
    const int place = field->bitAtCaret();
    if (place < 0 || field->hasSelectedText() || !field->hasFocus()) {
        return;
    }
    const int selector = m_panel->getColumnSelector(field->column());
    const bool isSet =
        selector >= 0 && ((readSelectedBits(m_panel->value(), selector) >> place) & 1u) != 0;
    const bool zeroIndex = m_panel->settings().bitsZeroIndex;
    // In the float panel the place is the value's bit, said in its part as the tiles say it.
    say(field, m_panel->kind() == PanelKind::Float ? names::floatCaretBit(place, zeroIndex, isSet)
                                                   : names::caretBit(place, zeroIndex, isSet));
}

Announcement* PanelWatcher::announcement() const {
    auto* panel = interfaceOf<PanelAccessible>(m_panel);
    return panel ? panel->announcement() : nullptr;
}

void PanelWatcher::announceResult(int column, int place) {
    auto* field = qobject_cast<NumberField*>(QApplication::focusWidget());
    if (!field || field->parentWidget() != m_panel) {
        return;
    }
    say(field, place >= 0 && column > 0 ? bitMessage(column, place) : resultMessage(field));
}

void PanelWatcher::say(const NumberField* field, const QString& message, Focus focus) {
    const bool focused = field->hasFocus() || focus == Focus::Returning;
    Announcement* shown = listening() && focused ? announcement() : nullptr;
    if (!shown || message.isEmpty()) {
        return;
    }
    // Hidden and shown again, so that even the same words are news to the listener.
    shown->setMessage(QString());
    send(shown, QAccessible::ObjectHide);
    shown->setMessage(message);
    send(shown, QAccessible::ObjectShow);
}

} // namespace zarnel::a11y
