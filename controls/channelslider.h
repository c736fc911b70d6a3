#pragma once

#include "core/geometry.h"
#include "platform/surface.h"
#include "ui/panelhost.h"

#include <QWidget>

namespace zarnel {

// A 311 x 18 channel slider of the colour panel: a framed ramp between "MAX" (left,
// 255) and "MIN" (right, 0) with a thumb strip below. Pressing, dragging and the keys set
// the channel through the panel's value road, which every panel shows: Left and Up raise
// it by 1 (by 10 once held), Right and Down lower it, Page Up and Page Down by 16, Home
// sets 255 ("MAX") and End 0 ("MIN").
class ChannelSlider : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWidth = 311;
    static constexpr int kHeight = 18;
    static constexpr int kLeft = 168;
    // Where the ramp shows, in slider coordinates (256 x 13).
    static constexpr Rect kTrackRect{28, 1, 284, 14};
    static constexpr int kFrameHeight = 15;
    static constexpr int kThumbStripHeight = 3;
    static constexpr int kMinimum = 0;
    static constexpr int kMaximum = 255;
    // Arrow key-downs that step by 1 before the step becomes 10.
    static constexpr int kFineSteps = 10;
    // The step of Page Up and Page Down.
    static constexpr int kPageStep = 16;
    // A release followed by a press of the same key at most this many milliseconds later
    // (by the window system's own time stamps) is one auto-repeat, not a real release.
    static constexpr unsigned long kRepeatPairMs = 10;

    ChannelSlider();
    ~ChannelSlider() override;

    // Stores selector and owner, creates the slider as the owner's child at (168, top),
    // 311 x 18, and builds its track image. The control number is kept as the slider's
    // identity. The owner takes ownership of the slider's window through Qt parenting.
    static bool createSlider(int top, int selector, ChannelSlider* slider, PanelHost* owner,
                             int controlId);

    int selector() const { return m_selector; }
    int controlId() const { return m_controlId; }
    int sliderValue() const { return m_value; }
    // The panel column of the slider's channel: red 1, green 2, blue 3, alpha 4 (0 before
    // creation).
    int channelColumn() const;
    bool isDragging() const { return m_dragging; }
    const Surface& trackImage() const { return m_trackImage; }
    // What the slider shows: frame, ramp and thumb strip, 311 x 18.
    const Surface& surface() const { return m_surface; }

    void buildTrackImage();
    void drawTrackImage();
    void syncFromValue();
    // Draws the thumb strip into dc at slider coordinates; without one, onto the slider's
    // own surface, shown at once.
    void drawThumb(Surface* dc = nullptr);
    // Puts the slider's value into its channel through the panel's value road (the
    // channel's scope, the slider's input).
    void applyValue();
    // Moves the thumb to `value`, clamped to 0-255, and applies it: what a drag, a key and
    // an assistive technology do.
    void moveTo(int value);
    // The panel's active column has changed: the frame and thumb strip are drawn anew
    // before the slider is next shown.
    void invalidate();

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    bool exists() const { return m_owner != nullptr && m_selector != 0; }
    static bool isSliderKey(int key);
    void stepByKey(int key);
    void countKeyDown(const QKeyEvent& e);
    void trackTo(int x);
    void paintFrame();
    void showArea(const Rect& r);

    PanelHost* m_owner = nullptr;
    int m_selector = 0;
    int m_controlId = 0;
    int m_value = kMinimum;
    bool m_dragging = false;
    bool m_hasFocus = false;
    int m_repeatCount = 0;
    // A release not marked auto-repeat, which the next key-down judges: key and time stamp.
    bool m_releasePending = false;
    int m_releasedKey = 0;
    unsigned long m_releaseTime = 0;
    Surface m_trackImage;
    Surface m_marker; // bitmap 178: two 5 x 3 markers, on black (x 0) and on 0x333333 (x 5)
    Surface m_surface;
    // The frame, which follows the focus and the panel's active column, needs drawing.
    bool m_frameDirty = true;
};

} // namespace zarnel
