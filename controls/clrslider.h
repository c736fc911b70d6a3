#pragma once

#include "panel/zrshowctrl.h"

#include <QWidget>

namespace zarnel {

// A 311 x 18 channel slider of the colour panel: a framed ramp between "MAX" (left,
// 255) and "MIN" (right, 0) with a thumb strip below. Pressing, dragging and the arrow
// keys set the channel and spread the change to the panel and the linked panels.
class CZRShowCtrl::CClrSliderCtrl : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWidth = 311;
    static constexpr int kHeight = 18;
    static constexpr int kLeft = 168;

    CClrSliderCtrl();
    ~CClrSliderCtrl() override;

    // Stores selector and owner, creates the slider as the owner's child at (168, top),
    // 311 x 18, and builds its track image. The control number is kept as the slider's
    // identity. The owner takes ownership of the slider's window through Qt parenting.
    static bool CreateSlider(int top, int selector, CClrSliderCtrl* slider, CZRShowCtrl* owner,
                             int controlId);

    int selector() const { return m_selector; }
    int controlId() const { return m_controlId; }
    int sliderValue() const { return m_value; }

    void BuildTrackImage();
    void DrawTrackImage();
    void SyncFromValue();
    void DrawThumb();
    void ApplyValue();

private:
    CZRShowCtrl* m_owner = nullptr;
    int m_selector = 0;
    int m_controlId = 0;
    int m_value = 0;
};

} // namespace zarnel
