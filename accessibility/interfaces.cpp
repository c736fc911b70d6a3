#include "accessibility/interfaces.h"

#include "accessibility/fieldtext.h"
#include "accessibility/modal.h"
#include "accessibility/watcher.h"
#include "controls/bitsbar.h"
#include "controls/channelslider.h"
#include "controls/colorpictures.h"
#include "core/colorcode.h"
#include "fields/numberfield.h"
#include "panel/names.h"
#include "panel/panelgeometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QCoreApplication>
#include <QMetaObject>

namespace zarnel::a11y {

namespace {

// Registers a part with the accessibility cache, which from then on owns it; its id is
// kept for the deletion.
template <typename Part>
Part* registered(Part* part, std::vector<QAccessible::Id>& ids) {
    ids.push_back(QAccessible::registerAccessibleInterface(part));
    return part;
}

void unregister(const std::vector<QAccessible::Id>& ids) {
    // By id: when the cache is torn down as a whole it may have deleted a part already,
    // and deleting an id it no longer holds does nothing.
    for (const QAccessible::Id id : ids) {
        QAccessible::deleteAccessibleInterface(id);
    }
}

} // namespace

// --- painted parts --------------------------------------------------------------------------

PaintedPart::PaintedPart(QAccessibleInterface* parent, QWidget* host, QAccessible::Role role,
                         QStringList actions)
    : m_parent(parent)
    , m_host(host)
    , m_role(role)
    , m_actions(std::move(actions)) {}

bool PaintedPart::isValid() const {
    return !m_host.isNull();
}

QWindow* PaintedPart::window() const {
    return m_parent ? m_parent->window() : nullptr;
}

QString PaintedPart::text(QAccessible::Text t) const {
    if (!m_host) {
        return QString();
    }
    switch (t) {
    case QAccessible::Name:
        return name();
    case QAccessible::Description:
        return description();
    default:
        return QString();
    }
}

QAccessible::State PaintedPart::state() const {
    m_stateKnown = true;
    QAccessible::State state;
    state.checkable = m_role == QAccessible::CheckBox;
    if (!m_host) {
        state.invisible = true;
        state.disabled = true;
        return state;
    }
    state.invisible = !m_host->isVisible() || !shown();
    state.checked = state.checkable && checked();
    state.disabled = !usable();
    return state;
}

QRect PaintedPart::rect() const {
    if (!m_host) {
        return QRect();
    }
    const Rect r = place();
    if (r.isEmpty()) {
        return QRect();
    }
    return QRect(m_host->mapToGlobal(QPoint(r.left, r.top)), QSize(r.width(), r.height()));
}

void* PaintedPart::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::ActionInterface) {
        return static_cast<QAccessibleActionInterface*>(this);
    }
    return nullptr;
}

void PaintedPart::doAction(const QString& action) {
    // A part without a host, or whose host a modal window blocks, takes nothing.
    if (m_actions.contains(action) && !isBlocked(m_host)) {
        activate();
    }
}

SignToggle::SignToggle(QAccessibleInterface* parent, NumberPanel* panel, int column)
    : PaintedPart(parent, panel, QAccessible::CheckBox, {toggleAction()})
    , m_column(column) {}

QString SignToggle::name() const {
    return names::signToggle(panel()->kind(), m_column, panel()->settings().bitsZeroIndex);
}

Rect SignToggle::area() const {
    return panelgeo::toggleRect(panel()->kind(), m_column);
}

bool SignToggle::checked() const {
    return panel()->isColumnSigned(m_column);
}

void SignToggle::activate() {
    // A click on the toggle of the active column. Here any column's toggle switches: a
    // check box that only sometimes toggles would be no check box. The panel repaints the
    // toggle for the new sign.
    panel()->toggleSign(m_column);
}

BitButtonPart::BitButtonPart(QAccessibleInterface* parent, NumberPanel* panel, BitButton button)
    : PaintedPart(parent, panel, QAccessible::PushButton, {pressAction()})
    , m_button(button) {}

QString BitButtonPart::name() const {
    return names::button(m_button, panel()->kind(), panel()->activeColumn(),
                         panel()->settings().bitsZeroIndex);
}

Rect BitButtonPart::area() const {
    return usable() ? panel()->getBitButtonRect(m_button) : Rect{};
}

Rect BitButtonPart::place() const {
    if (usable()) {
        return area();
    }
    // Hidden, the button keeps the place it first shows at (column 1), so that it always
    // has a position and a size.
    const NumberPanel* p = panel();
    const PanelSkin& skin = p->skin();
    return panelgeo::bitButtonRect(p->kind(), 1, m_button, skin.metric(SkinMetric::LeftWidth),
                                   skin.metric(SkinMetric::ButtonHeight),
                                   skin.metric(SkinMetric::RightWidth),
                                   skin.metric(SkinMetric::RightHeight));
}

bool BitButtonPart::usable() const {
    return panel()->activeColumn() > 0;
}

void BitButtonPart::activate() {
    panel()->applyBitButton(m_button);
    // Said through the focused field, the one object whose changes are spoken.
    if (PanelWatcher* watcher = PanelWatcher::watch(panel())) {
        watcher->announceResult(panel()->activeColumn(), -1);
    }
}

ColourBoxes::ColourBoxes(QAccessibleInterface* parent, ColorPanel* panel)
    : PaintedPart(parent, panel, QAccessible::PushButton, {pressAction()}) {}

QString ColourBoxes::name() const {
    return QCoreApplication::translate("zarnel::a11y::ColourBoxes", "Choose colour");
}

QString ColourBoxes::description() const {
    const ColorPanel* p = panel();
    return QString::fromStdWString(formatColorCode(p->value(), ColorCodeForm::Web, p->settings()));
}

Rect ColourBoxes::area() const {
    return kSampleAreaRect;
}

void ColourBoxes::activate() {
    // The chooser is modal: run from the event loop, so that the assistive technology's
    // request is answered first instead of waiting until the chooser closes (unless a
    // modal window opened meanwhile).
    ColorPanel* p = panel();
    QMetaObject::invokeMethod(
        p,
        [p] {
            if (!isBlocked(p)) {
                p->pickColor();
            }
        },
        Qt::QueuedConnection);
}

BitCell::BitCell(QAccessibleInterface* parent, BitsBar* bar, int cell)
    // Press too: a screen reader's "click" on a check box looks for it.
    : PaintedPart(parent, bar, QAccessible::CheckBox, {toggleAction(), pressAction()})
    , m_cell(cell) {}

QString BitCell::name() const {
    const PanelHost* panel = bar()->owner();
    return panel ? names::bitCell(panel->kind(), m_cell, panel->settings().bitsZeroIndex)
                 : QString();
}

Rect BitCell::area() const {
    const int left = 1 + BitsBar::kPitch * (m_cell - 1);
    return Rect{left, 1, left + BitsBar::kTile, 1 + BitsBar::kTile};
}

bool BitCell::checked() const {
    const PanelHost* panel = bar()->owner();
    if (!panel) {
        return false;
    }
    const int bit = BitsBar::bitOfCell(panel->kind(), m_cell);
    return bit >= 0 && ((panel->value() >> bit) & 1u) != 0;
}

void BitCell::activate() {
    // A click in the middle of the tile.
    const Rect r = area();
    constexpr int half = BitsBar::kTile / 2;
    const QPointer<BitsBar> b = bar();
    b->click(Point{r.left + half, r.top + half});
    auto* panel = b ? qobject_cast<ValuePanel*>(b->parentWidget()) : nullptr;
    if (!panel || panel->activeColumn() <= 0) {
        return;
    }
    // The bit of the active column at the cell's place, as the click flipped it.
    const int bits = columnBits(panel->kind());
    const int bit = BitsBar::bitOfCell(panel->kind(), m_cell);
    if (PanelWatcher* watcher = PanelWatcher::watch(panel); watcher && bit >= 0) {
        watcher->announceResult(panel->activeColumn(), bit % bits);
    }
}

Announcement::Announcement(QAccessibleInterface* parent, ValuePanel* panel)
    : PaintedPart(parent, panel, QAccessible::Notification, {}) {}

// --- the panel ------------------------------------------------------------------------------

PanelAccessible::PanelAccessible(ValuePanel* panel)
    : QAccessibleWidget(panel, QAccessible::Grouping) {}

void PanelAccessible::ensureParts() const {
    // An assistive technology may ask for the panel while it is being made; its parts
    // follow from its layout's class, so they are made once the panel is whole.
    ValuePanel* target = panel();
    auto* colour = qobject_cast<ColorPanel*>(target);
    auto* numbers = qobject_cast<NumberPanel*>(target);
    // The float panel paints no part that acts: it has only the announcement.
    const bool floating = qobject_cast<FloatPanel*>(target) != nullptr;
    if (m_partsMade || (!colour && !numbers && !floating)) {
        return;
    }
    m_partsMade = true;
    auto* self = const_cast<PanelAccessible*>(this);
    if (colour) {
        m_colourBoxes = registered(new ColourBoxes(self, colour), m_partIds);
        m_trailing.push_back(m_colourBoxes);
    } else if (numbers) {
        for (int c = 1; c <= numbers->columnCount(); ++c) {
            m_toggles.push_back(registered(new SignToggle(self, numbers, c), m_partIds));
            m_leading.push_back(m_toggles.back());
        }
        for (const BitButton button : kBitButtons) {
            m_bitButtons.push_back(registered(new BitButtonPart(self, numbers, button), m_partIds));
            m_leading.push_back(m_bitButtons.back());
        }
    }
    m_announcement = registered(new Announcement(self, target), m_partIds);
    m_trailing.push_back(m_announcement);
}

PanelAccessible::~PanelAccessible() {
    unregister(m_partIds);
}

ValuePanel* PanelAccessible::panel() const {
    return static_cast<ValuePanel*>(widget());
}

QString PanelAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name) {
        return names::panel(panel()->kind());
    }
    return QAccessibleWidget::text(t);
}

int PanelAccessible::childCount() const {
    ensureParts();
    return int(m_leading.size() + m_trailing.size()) + QAccessibleWidget::childCount();
}

QAccessibleInterface* PanelAccessible::child(int index) const {
    ensureParts();
    const int leading = int(m_leading.size());
    const int windows = QAccessibleWidget::childCount();
    if (index < 0) {
        return nullptr;
    }
    if (index < leading) {
        return m_leading[std::size_t(index)];
    }
    if (index < leading + windows) {
        return QAccessibleWidget::child(index - leading);
    }
    const auto trailing = std::size_t(index - leading - windows);
    return trailing < m_trailing.size() ? m_trailing[trailing] : nullptr;
}

int PanelAccessible::indexOfChild(const QAccessibleInterface* child) const {
    ensureParts();
    const int leading = int(m_leading.size());
    const auto it = std::find(m_leading.begin(), m_leading.end(), child);
    if (it != m_leading.end()) {
        return int(it - m_leading.begin());
    }
    if (const auto after = std::find(m_trailing.begin(), m_trailing.end(), child);
        after != m_trailing.end()) {
        return leading + QAccessibleWidget::childCount() + int(after - m_trailing.begin());
    }
    const int index = QAccessibleWidget::indexOfChild(child);
    return index < 0 ? -1 : leading + index;
}

QAccessibleInterface* PanelAccessible::childAt(int x, int y) const {
    ensureParts();
    for (PaintedPart* part : m_leading) {
        // A hidden bit button keeps a place, but nothing is there to hit.
        if (!part->state().invisible && part->rect().contains(x, y)) {
            return part;
        }
    }
    if (m_colourBoxes && m_colourBoxes->rect().contains(x, y)) {
        return m_colourBoxes;
    }
    // The child windows; Qt's own search would go through the painted parts again.
    for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
        QAccessibleInterface* window = QAccessibleWidget::child(i);
        if (window && !window->state().invisible && window->rect().contains(x, y)) {
            return window;
        }
    }
    return nullptr;
}

SignToggle* PanelAccessible::signToggle(int column) const {
    ensureParts();
    if (column < 1 || column > int(m_toggles.size())) {
        return nullptr;
    }
    return m_toggles[std::size_t(column - 1)];
}

BitButtonPart* PanelAccessible::bitButton(BitButton button) const {
    ensureParts();
    // The parts were made in the order of kBitButtons.
    const auto index = std::size_t(std::find(kBitButtons.begin(), kBitButtons.end(), button) -
                                   kBitButtons.begin());
    return index < m_bitButtons.size() ? m_bitButtons[index] : nullptr;
}

// --- the bits bar ---------------------------------------------------------------------------

BitsBarAccessible::BitsBarAccessible(BitsBar* bar)
    : QAccessibleWidget(bar, QAccessible::Grouping) {}

void BitsBarAccessible::ensureCells() const {
    if (!m_cells.empty()) {
        return;
    }
    auto* self = const_cast<BitsBarAccessible*>(this);
    auto* bar = static_cast<BitsBar*>(widget());
    for (int k = 1; k <= BitsBar::kCellCount; ++k) {
        m_cells.push_back(registered(new BitCell(self, bar, k), m_partIds));
    }
}

BitsBarAccessible::~BitsBarAccessible() {
    unregister(m_partIds);
}

QString BitsBarAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name) {
        const auto* bar = static_cast<const BitsBar*>(widget());
        return bar->owner() ? names::bitsBar(bar->owner()->kind()) : QString();
    }
    return QAccessibleWidget::text(t);
}

int BitsBarAccessible::childCount() const {
    return BitsBar::kCellCount;
}

QAccessibleInterface* BitsBarAccessible::child(int index) const {
    return cell(index + 1);
}

int BitsBarAccessible::indexOfChild(const QAccessibleInterface* child) const {
    ensureCells();
    const auto it = std::find(m_cells.begin(), m_cells.end(), child);
    return it == m_cells.end() ? -1 : int(it - m_cells.begin());
}

QAccessibleInterface* BitsBarAccessible::childAt(int x, int y) const {
    ensureCells();
    for (BitCell* c : m_cells) {
        if (c->rect().contains(x, y)) {
            return c;
        }
    }
    return nullptr;
}

BitCell* BitsBarAccessible::cell(int cell) const {
    ensureCells();
    if (cell < 1 || cell > int(m_cells.size())) {
        return nullptr;
    }
    return m_cells[std::size_t(cell - 1)];
}

BitCell* BitsBarAccessible::cellWithKnownState(int cell) const {
    if (cell < 1 || cell > int(m_cells.size())) {
        return nullptr;
    }
    BitCell* part = m_cells[std::size_t(cell - 1)];
    return part && part->stateKnown() ? part : nullptr;
}

// --- the sliders ----------------------------------------------------------------------------

SliderAccessible::SliderAccessible(ChannelSlider* slider)
    : QAccessibleWidget(slider, QAccessible::Slider) {}

ChannelSlider* SliderAccessible::slider() const {
    return static_cast<ChannelSlider*>(widget());
}

QString SliderAccessible::text(QAccessible::Text t) const {
    switch (t) {
    case QAccessible::Name:
        return names::slider(slider()->channelColumn() - 1);
    case QAccessible::Value:
        return QString::number(slider()->sliderValue());
    default:
        return QAccessibleWidget::text(t);
    }
}

void* SliderAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::ValueInterface) {
        return static_cast<QAccessibleValueInterface*>(this);
    }
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QStringList SliderAccessible::actionNames() const {
    return QStringList{increaseAction(), decreaseAction()} + QAccessibleWidget::actionNames();
}

void SliderAccessible::doAction(const QString& action) {
    if (isBlocked(slider())) {
        return;
    }
    if (action == increaseAction()) {
        setSliderValue(slider(), slider()->sliderValue() + 1);
    } else if (action == decreaseAction()) {
        setSliderValue(slider(), slider()->sliderValue() - 1);
    } else {
        QAccessibleWidget::doAction(action);
    }
}

QVariant SliderAccessible::currentValue() const {
    return slider()->sliderValue();
}

void SliderAccessible::setCurrentValue(const QVariant& value) {
    bool ok = false;
    const double number = value.toDouble(&ok);
    // Not a number, or no finite one: nothing to set. Anything else is clamped first, so
    // the conversion to int always has a value in range.
    if (!ok || !std::isfinite(number) || isBlocked(slider())) {
        return;
    }
    setSliderValue(slider(), int(std::clamp(number, double(ChannelSlider::kMinimum),
                                            double(ChannelSlider::kMaximum))));
}

QVariant SliderAccessible::maximumValue() const {
    return ChannelSlider::kMaximum;
}

QVariant SliderAccessible::minimumValue() const {
    return ChannelSlider::kMinimum;
}

QVariant SliderAccessible::minimumStepSize() const {
    return 1;
}

QString SliderAccessible::caption() const {
    return names::slider(slider()->channelColumn() - 1) + QLatin1Char(' ') +
           QString::number(slider()->sliderValue());
}

QString SliderAccessible::text(int startOffset, int endOffset) const {
    const QString shown = caption();
    const int start = std::clamp(startOffset, 0, int(shown.size()));
    const int end =
        endOffset < 0 ? int(shown.size()) : std::clamp(endOffset, start, int(shown.size()));
    return shown.mid(start, end - start);
}

int SliderAccessible::characterCount() const {
    return int(caption().size());
}

QRect SliderAccessible::characterRect(int offset) const {
    // The caption spread over the slider, one equal slice per character.
    const QRect whole = rect();
    const int count = characterCount();
    if (offset < 0 || offset >= count || whole.isEmpty()) {
        return QRect();
    }
    const int left = whole.left() + whole.width() * offset / count;
    const int right = whole.left() + whole.width() * (offset + 1) / count;
    return QRect(left, whole.top(), right - left, whole.height());
}

int SliderAccessible::offsetAtPoint(const QPoint& point) const {
    const QRect whole = rect();
    if (!whole.contains(point)) {
        return -1;
    }
    return (point.x() - whole.left()) * characterCount() / whole.width();
}

QString SliderAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    // One run without attributes over the whole caption.
    const int count = characterCount();
    *startOffset = offset < 0 || offset >= count ? -1 : 0;
    *endOffset = offset < 0 || offset >= count ? -1 : count;
    return QString();
}

QString SliderAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                           int* startOffset, int* endOffset) const {
    return textBefore(caption(), cursorPosition(), offset, boundaryType, startOffset, endOffset);
}

QString SliderAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                          int* startOffset, int* endOffset) const {
    return textAfter(caption(), cursorPosition(), offset, boundaryType, startOffset, endOffset);
}

QString SliderAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                       int* startOffset, int* endOffset) const {
    return textAt(caption(), cursorPosition(), offset, boundaryType, startOffset, endOffset);
}

void setSliderValue(ChannelSlider* slider, int value) {
    if (!slider || slider->selector() == 0) {
        return;
    }
    // What a drag does, by the slider's own road: the thumb moves and the channel's byte goes
    // in as the slider's change.
    slider->moveTo(value);
}

} // namespace zarnel::a11y
