#pragma once

#include "controls/channelslider.h"
#include "panel/valuepanel.h"

#include <optional>

namespace zarnel {

// The colour panel: per channel (red, green, blue, alpha) a decimal field, a swatch and a
// slider; the web and the Windows colour code fields; the disc picture and the colour
// sample boxes. Clicking the sample boxes opens the colour chooser.
class ColorPanel final : public ValuePanel {
    Q_OBJECT

public:
    ColorPanel(const PanelContext& context, int idBase, QWidget* parent, Point topLeft);
    ~ColorPanel() override;

    void refresh(int column) override;
    // Every column: a refresh. A slider's channel, whose slider stands already: that
    // channel's decimal text, both colour codes and the pictures (the alpha ramp only when
    // alpha did not move), without a refreshed.
    void showValue(ValueScope scope) override;
    // The web code, then the Windows code.
    void updateCodeFields();

    ColourCodeField* webCodeField() const { return m_webField; }
    ColourCodeField* winCodeField() const { return m_winField; }
    ChannelSlider* slider(int index) const { return m_sliders[std::size_t(index)]; } // 0-3
    ChannelSlider* alphaSlider() const { return m_sliders[3]; }

    // The sliders take their positions from the value: all four for kAllColumns, else the
    // one of that channel column.
    void syncSliders(int column);
    // The platform's colour chooser with the panel's colour; a colour picked replaces red,
    // green and blue through the value road, alpha stays.
    void pickColor();
    // A left-button press at panel point `p`.
    void leftButtonDown(Point p) override;

protected:
    void render(Surface& s) override;
    void showActiveColumn(int old, int column) override;

private:
    void createChildren();
    // The pictures show the value anew, with the alpha ramp when `alphaRamp` and the
    // sliders of `sliderColumn` (kAllColumns or one; none when empty).
    void showPictures(bool alphaRamp, std::optional<int> sliderColumn);

    // The children, owned through Qt parenting.
    ColourCodeField* m_webField = nullptr;
    ColourCodeField* m_winField = nullptr;
    std::array<ChannelSlider*, 4> m_sliders{};
};

} // namespace zarnel
