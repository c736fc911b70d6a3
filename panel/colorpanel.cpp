// The colour panel: creation, its part of the value road, its pictures, sliders and
// colour chooser.
#include "panel/colorpanel.h"

#include "controls/colorpictures.h"
#include "core/colorcode.h"
#include "core/textforms.h"
#include "panel/names.h"
#include "panel/panelart.h"
#include "platform/services.h"

#include <QRegion>

namespace zarnel {

namespace {

constexpr std::uint32_t kColorBits = 0x00FFFFFF;

QRect toQRect(const Rect& r) {
    return QRect(r.left, r.top, r.width(), r.height());
}

std::array<Rect, 4> swatchRects() {
    return {panelgeo::swatchRect(1), panelgeo::swatchRect(2), panelgeo::swatchRect(3),
            panelgeo::swatchRect(4)};
}

} // namespace

ColorPanel::ColorPanel(const PanelContext& context, int idBase, QWidget* parent, Point topLeft)
    : ValuePanel(PanelKind::Color, context, idBase, parent, topLeft, panelgeo::kColorPanelHeight) {
    createChildren();
}

ColorPanel::~ColorPanel() = default;

void ColorPanel::createChildren() {
    const auto place = [this](NumberField* field, int column, int offset, const Rect& r,
                              const QString& name) {
        placeField(field, column, offset, r, name);
        // The chooser is modal: it opens once the context menu that asked for it is gone.
        connect(field, &NumberField::colourChooserRequested, this, &ColorPanel::pickColor,
                Qt::QueuedConnection);
    };
    for (int c = 1; c <= 4; ++c) {
        auto* field = new DecimalField();
        setDecField(c, field);
        place(field, c, c, panelgeo::decFieldRect(kind(), c), names::field(kind(), c, 10));
    }
    m_webField = new ColourCodeField(ColorCodeForm::Web);
    place(m_webField, kNoColumn, fieldNumber(kind(), {FieldPart::WebCode}), panelgeo::kWebFieldRect,
          names::colourCode(ColorCodeForm::Web));
    m_winField = new ColourCodeField(ColorCodeForm::Win);
    place(m_winField, kNoColumn, fieldNumber(kind(), {FieldPart::WinCode}), panelgeo::kWinFieldRect,
          names::colourCode(ColorCodeForm::Win));
    static constexpr int kSelectors[4] = {kSelectorByte0, kSelectorByte1, kSelectorByte2,
                                          kSelectorByte3};
    for (int i = 0; i < 4; ++i) {
        auto* slider = new ChannelSlider();
        ChannelSlider::createSlider(panelgeo::kSliderTops[std::size_t(i)], kSelectors[i], slider,
                                    this, idBase() + 7 + i);
        // Owned by the panel even if its window could not be made.
        if (slider->parentWidget() != this) {
            slider->setParent(this);
        }
        slider->setObjectName(QStringLiteral("ctl%1").arg(idBase() + 7 + i));
        m_sliders[std::size_t(i)] = slider;
    }
}

// --- the value ---------------------------------------------------------------------------

void ColorPanel::updateCodeFields() {
    for (ColourCodeField* field : {m_webField, m_winField}) {
        field->setFieldText(
            QString::fromStdWString(formatColorCode(value(), field->form(), settings())));
    }
}

void ColorPanel::refresh(int column) {
    updateDecFields(column);
    updateCodeFields();
    showPictures(true, column);
    emit refreshed(column);
}

void ColorPanel::showValue(ValueScope scope) {
    if (scope.isAllColumns()) {
        refresh(kAllColumns);
        return;
    }
    updateDecFields(scope.byteColumn);
    updateCodeFields();
    // The alpha ramp shows red, green and blue only. The slider that moved stands already.
    showPictures(scope.byteColumn != alphaSlider()->channelColumn(), std::nullopt);
}

void ColorPanel::showPictures(bool alphaRamp, std::optional<int> sliderColumn) {
    // The swatches, the disc picture and the sample boxes are rendered anew with the
    // surface.
    QRegion pictures;
    for (const Rect& r : swatchRects()) {
        invalidate(r);
        pictures += toQRect(r);
    }
    for (const Rect& r : {panelgeo::kCircleRect, kSampleAreaRect}) {
        invalidate(r);
        pictures += toQRect(r);
    }
    if (ChannelSlider* alpha = alphaSlider(); alphaRamp && alpha->selector() == kSelectorByte3) {
        alpha->buildTrackImage();
        alpha->drawTrackImage();
    }
    if (sliderColumn) {
        syncSliders(*sliderColumn);
    }
    // Synchronous, measured: a colour change is on screen, sliders too, before control
    // returns (colorpanel_test SlidersOnScreen; a held arrow key on a slider otherwise
    // shows every other step, tests/e2e/heldkey.sh). One repaint shows the pictures and
    // every slider marked above together.
    repaint(pictures);
}

void ColorPanel::syncSliders(int column) {
    for (int c = 1; c <= 4; ++c) {
        if (column == kAllColumns || column == c) {
            m_sliders[std::size_t(c - 1)]->syncFromValue();
        }
    }
}

void ColorPanel::pickColor() {
    const std::optional<Colorref> chosen = chooseColor(window(), value() & kColorBits);
    if (!chosen) {
        return;
    }
    // The chooser gives a COLORREF, the layout of the value's low three bytes; alpha stays.
    changeValue((value() & ~kColorBits) | (*chosen & kColorBits), ValueScope::allColumns(),
                ValueInput::ColourChooser);
}

// --- active column and mouse ---------------------------------------------------------------

void ColorPanel::showActiveColumn(int old, int column) {
    for (int c = 1; c <= 4; ++c) {
        invalidateField(decField(c));
    }
    invalidateField(m_webField);
    invalidateField(m_winField);
    // The colour panel looks the same whichever channel is active.
    if (!(old > 0 && column > 0)) {
        invalidateAll();
        for (ChannelSlider* s : m_sliders) {
            s->invalidate();
        }
    }
}

void ColorPanel::leftButtonDown(Point p) {
    if (kSampleAreaRect.contains(p)) {
        if (activeColumn() != 0) {
            pickColor();
            return;
        }
    } else if (panelgeo::kWebLabelArea.contains(p)) {
        m_webField->setFocus(Qt::MouseFocusReason);
        return;
    } else if (panelgeo::kWinLabelArea.contains(p)) {
        m_winField->setFocus(Qt::MouseFocusReason);
        return;
    }
    const int column = panelgeo::hitColumn(kind(), p.x);
    if (DecimalField* field = decField(column)) {
        field->setFocus(Qt::MouseFocusReason);
    }
    // Normally the focus change has made the column active already; when it could not
    // (the window is not active, say), the column still becomes active here.
    if (column != activeColumn()) {
        setActiveColumn(column);
        clearOtherActiveColumns();
        invalidateAll();
    }
}

// --- render ----------------------------------------------------------------------------------

void ColorPanel::render(Surface& s) {
    const PanelSkin& art = skin();
    const bool active = activeColumn() != 0;
    blitHeader(s, art, active ? SkinSlot::HeaderColorBright : SkinSlot::HeaderColorDim);
    for (int c = 1; c <= columnCount(); ++c) {
        const auto dec = panelgeo::colorDecSpan(c);
        s.fill(dec.x, panelgeo::kDecRowTop, dec.width, panelgeo::kDecRowHeight,
               active ? kActiveDecBackground : kInactiveDecBackground);
    }
    const Rect lower = panelgeo::kColorLowerArea;
    s.fill(lower, active ? kActiveRowBackground : kInactiveRowBackground);
    const bool applyAlpha = settings().applyAlphaOnTriCircle;
    const Rect circle = panelgeo::kCircleRect;
    paintTriCircle(s, Point{circle.left, circle.top}, value(),
                   triCircleBackground(art, applyAlpha, active), triCircleMask(art), applyAlpha);
    paintColorBoxes(s, value(), art.slot(SkinSlot::RgbLabel), art.slot(SkinSlot::RgbaLabel));
    // The WEB:/WIN: label lies over the disc picture's last column.
    blitPicture(s, panelgeo::kWebWinLabelPos.x, panelgeo::kWebWinLabelPos.y,
                art.slot(active ? SkinSlot::WebWinBright : SkinSlot::WebWinDim));
    makeOpaque(s, lower);
    const std::array<Rect, 4> swatches = swatchRects();
    paintChannelSwatches(s, swatches, value());
    for (const Rect& r : swatches) {
        makeOpaque(s, r);
    }
}

} // namespace zarnel
