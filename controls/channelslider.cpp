#include "controls/channelslider.h"

#include "controls/colorpictures.h"
#include "core/value.h"
#include "platform/qt_bridge.h"
#include "platform/resources.h"

#include <algorithm>

#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace zarnel {

namespace {

constexpr int kMarkerWidth = 5;
constexpr int kMarkerOnInactive = 5; // source x of the marker drawn on 0x333333

} // namespace

ChannelSlider::ChannelSlider()
    : m_marker(loadBitmapResource(BitmapId::SliderMarkers).value_or(Surface()))
    , m_surface(kWidth, kHeight) {
    m_surface.fill(m_surface.rect(), 0x000000);
    // Tab reaches the slider; of the mouse buttons only the left one gives it the focus,
    // in mousePressEvent.
    setFocusPolicy(Qt::TabFocus);
    // Every pixel comes from the surface: nothing is erased before a paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
}

ChannelSlider::~ChannelSlider() = default;

bool ChannelSlider::createSlider(int top, int selector, ChannelSlider* slider, PanelHost* owner,
                                 int controlId) {
    if (slider == nullptr || owner == nullptr) {
        return false;
    }
    slider->m_selector = selector;
    slider->m_owner = owner;
    slider->m_controlId = controlId;
    slider->setParent(owner->hostWidget());
    slider->setGeometry(kLeft, top, kWidth, kHeight);
    slider->show();
    slider->buildTrackImage();
    return true;
}

int ChannelSlider::channelColumn() const {
    switch (m_selector) {
    case kSelectorByte0:
        return 1;
    case kSelectorByte1:
        return 2;
    case kSelectorByte2:
        return 3;
    case kSelectorByte3:
        return 4;
    default:
        return 0;
    }
}

void ChannelSlider::buildTrackImage() {
    if (!exists()) {
        return;
    }
    m_trackImage = buildSliderRamp(m_selector, m_owner->value());
}

void ChannelSlider::drawTrackImage() {
    if (!exists()) {
        return;
    }
    m_surface.copyFrom(kTrackRect.left, kTrackRect.top, kTrackRect.width(), kTrackRect.height(),
                       m_trackImage, 0, 0);
    showArea(kTrackRect);
}

void ChannelSlider::syncFromValue() {
    if (m_owner == nullptr || m_selector == 0) {
        return;
    }
    m_value = int(readSelectedBits(m_owner->value(), m_selector));
    drawThumb();
}

void ChannelSlider::drawThumb(Surface* dc) {
    if (!exists()) {
        return;
    }
    Surface& target = dc != nullptr ? *dc : m_surface;
    const bool active = m_owner->activeColumn() != 0;
    const int top = kHeight - kThumbStripHeight;
    target.fill(0, top, kWidth, kThumbStripHeight,
                active ? kActiveRowBackground : kInactiveRowBackground);
    // The marker's middle column sits at 283 - value: 28 for "MAX", 283 for "MIN".
    const int x = kTrackRect.left + (kMaximum - m_value) - 2;
    target.copyFrom(x, top, kMarkerWidth, kThumbStripHeight, m_marker,
                    active ? 0 : kMarkerOnInactive, 0);
    if (dc == nullptr) {
        showArea({0, top, kWidth, kHeight});
    }
}

void ChannelSlider::applyValue() {
    if (m_owner == nullptr) {
        return;
    }
    const int column = channelColumn();
    const int selector = m_owner->getColumnSelector(column);
    m_owner->changeValue(writeSelectedBits(m_owner->value(), selector, std::uint32_t(m_value)),
                         ValueScope::channel(column), ValueInput::Slider);
}

void ChannelSlider::moveTo(int value) {
    value = std::clamp(value, kMinimum, kMaximum);
    if (value != m_value) {
        m_value = value;
        drawThumb();
    }
    applyValue();
}

void ChannelSlider::invalidate() {
    m_frameDirty = true;
    update();
}

void ChannelSlider::paintFrame() {
    m_frameDirty = false;
    const int activeColumn = m_owner != nullptr ? m_owner->activeColumn() : 0;
    SkinSlot slot = SkinSlot::SliderFrameInactive;
    if (activeColumn != 0) {
        slot = m_hasFocus ? SkinSlot::SliderFrameFocused : SkinSlot::SliderFrameActive;
    }
    const Surface* frame = m_owner != nullptr ? m_owner->skin().slot(slot) : nullptr;
    if (frame != nullptr) {
        m_surface.copyFrom(0, 0, kWidth, kFrameHeight, *frame, 0, 0);
    }
    m_surface.copyFrom(kTrackRect.left, kTrackRect.top, kTrackRect.width(), kTrackRect.height(),
                       m_trackImage, 0, 0);
    drawThumb(&m_surface);
}

void ChannelSlider::showArea(const Rect& r) {
    // Through the panel, which gathers what a refresh shows into one repaint.
    if (m_owner != nullptr) {
        m_owner->showChildNow(this, r);
    } else {
        update(r.left, r.top, r.width(), r.height());
    }
}

void ChannelSlider::paintEvent(QPaintEvent* e) {
    // The ramp and the thumb are drawn into the surface when they change; only the frame
    // waits for the paint.
    if (m_frameDirty) {
        paintFrame();
    }
    // Every pixel of the surface is opaque (it starts black and only opaque artwork,
    // fills and ramps are written), so it is shown as it stands.
    QPainter painter(this);
    const QRect area = e->rect();
    painter.drawImage(area, surfaceImage(m_surface, SurfaceAlpha::Opaque), area);
}

void ChannelSlider::trackTo(int x) {
    // Left of the ramp is "MAX", right of it "MIN".
    moveTo(kMaximum - (x - kTrackRect.left));
}

void ChannelSlider::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(e);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    // While the button is down Qt sends every move and the release here, wherever the
    // pointer goes.
    m_dragging = true;
    trackTo(e->position().toPoint().x());
    e->accept();
}

void ChannelSlider::mouseMoveEvent(QMouseEvent* e) {
    if (!m_dragging) {
        QWidget::mouseMoveEvent(e);
        return;
    }
    trackTo(e->position().toPoint().x());
    e->accept();
}

void ChannelSlider::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        m_dragging = false;
    }
    e->accept();
}

void ChannelSlider::mouseDoubleClickEvent(QMouseEvent* e) {
    // The second press of a double click neither sets the value nor starts a drag; it is
    // accepted so that the panel does not take it for a click of its own.
    e->accept();
}

bool ChannelSlider::event(QEvent* e) {
    // The slider's keys belong to it: neither a shortcut nor the dialog's own key handling
    // may see them.
    if (e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        if (isSliderKey(key->key())) {
            if (e->type() == QEvent::KeyPress) {
                countKeyDown(*key);
                stepByKey(key->key());
            }
            e->accept();
            return true;
        }
    }
    return QWidget::event(e);
}

bool ChannelSlider::isSliderKey(int key) {
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

void ChannelSlider::stepByKey(int key) {
    // A held arrow key steps by 1, then by 10.
    const int step = m_repeatCount <= kFineSteps ? 1 : 10;
    int value = m_value;
    // Left, Up, Page Up and Home move toward "MAX" (left), as the thumb does.
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        value += step;
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        value -= step;
        break;
    case Qt::Key_PageUp:
        value += kPageStep;
        break;
    case Qt::Key_PageDown:
        value -= kPageStep;
        break;
    case Qt::Key_Home:
        value = kMaximum;
        break;
    case Qt::Key_End:
        value = kMinimum;
        break;
    default:
        return;
    }
    moveTo(value);
}

// A held key comes as release/press pairs. Qt on X11 marks a pair auto-repeat only when
// the press is already queued as it handles the release, so a busy program sees many
// repeats as plain pairs. The X server stamps both events of a repeat with the same
// time, a finger cannot release and press again within a few milliseconds: the next
// key-down decides whether an unmarked release was real.
void ChannelSlider::countKeyDown(const QKeyEvent& e) {
    if (m_releasePending) {
        m_releasePending = false;
        // A time stamp of 0 is an event without one (synthesised): its release is real.
        const bool repeat = e.key() == m_releasedKey && m_releaseTime != 0 &&
                            e.timestamp() >= m_releaseTime &&
                            e.timestamp() - m_releaseTime <= kRepeatPairMs;
        if (!repeat && !e.isAutoRepeat()) {
            m_repeatCount = 0;
        }
    }
    ++m_repeatCount;
}

void ChannelSlider::keyReleaseEvent(QKeyEvent* e) {
    if (!e->isAutoRepeat()) {
        m_releasePending = true;
        m_releasedKey = e->key();
        m_releaseTime = e->timestamp();
    }
    QWidget::keyReleaseEvent(e);
}

void ChannelSlider::focusInEvent(QFocusEvent* e) {
    QWidget::focusInEvent(e);
    m_hasFocus = true;
    invalidate();
    if (m_owner != nullptr) {
        m_owner->activateColumn(channelColumn());
    }
}

void ChannelSlider::focusOutEvent(QFocusEvent* e) {
    QWidget::focusOutEvent(e);
    m_hasFocus = false;
    invalidate();
}

} // namespace zarnel
