#include "panel/valuepanel.h"

#include "core/textforms.h"
#include "core/value.h"
#include "core/valuemodel.h"
#include "panel/names.h"
#include "platform/services.h"

#include <algorithm>
#include <utility>

namespace zarnel {

namespace {

constexpr int kHoverTickMs = 10;

QString fromWide(const std::wstring& s) {
    return QString::fromStdWString(s);
}

} // namespace

ValuePanel::ValuePanel(ValueModel& model, const PanelSkin& skin, const Settings& settings,
                       std::shared_ptr<ActiveColumnGroup> group)
    : m_model(&model)
    , m_group(group ? std::move(group) : std::make_shared<ActiveColumnGroup>())
    , m_skin(&skin)
    , m_settings(&settings) {
    const int dpi = logicalDpiY();
    buildPanelFont(m_decimalFont, L"Verdana", 14, dpi);
    buildPanelFont(m_codeFont, L"Courier New", 8, dpi);
    setFocusPolicy(Qt::NoFocus);
    m_group->add(*this);
}

ValuePanel::~ValuePanel() {
    m_model->removeView(*this);
    m_group->remove(*this);
}

void ValuePanel::wakeHover() {
    m_hoverInput = true;
    if (m_hoverTimerId == 0 || m_hoverTimer.isActive()) {
        // A running timer is not restarted: a pointer that keeps moving still gets its tick
        // every 10 ms.
        return;
    }
    m_hoverTimer.start(kHoverTickMs, this);
}

void ValuePanel::restartHoverTimer() {
    // Timers started in the same instant expire in the same wake-up of the event loop and
    // stay in step, 10 ms apart: the panels tick together instead of each waking the
    // process on its own.
    if (m_hoverTimer.isActive()) {
        m_hoverTimer.start(kHoverTickMs, this);
    }
}

// --- creation ----------------------------------------------------------------------------

bool ValuePanel::createPanel(PanelKind kind, int idBase, QWidget* parent, int x, int y) {
    if (m_kind != PanelKind::None) {
        return false;
    }
    m_kind = kind;
    m_idBase = idBase;
    const int height = panelgeo::panelHeight(kind);
    setParent(parent);
    setGeometry(x, y, kWidth, height);
    m_surface = Surface(kWidth, height);
    m_dirty = true;
    show();
    if (!isKnownKind(kind)) {
        return false;
    }
    m_columnCount = zarnel::columnCount(kind);
    m_model->addView(*this);
    if (kind == PanelKind::Color) {
        createColorChildren();
        return true;
    }
    createNumberFields();
    const int barNumber = m_idBase + 4 * m_columnCount + 1;
    m_bitsBar = new BitsBar();
    m_bitsBar->setOwner(this);
    m_bitsBar->setControlId(barNumber);
    m_bitsBar->setParent(this);
    const Rect bar = panelgeo::kBitsBarRect;
    m_bitsBar->setGeometry(bar.left, bar.top, bar.width(), bar.height());
    m_bitsBar->show();
    // The hover tick takes the pointer from the panel's mouse events; each child tells the
    // panel when the pointer goes on to it.
    setMouseTracking(true);
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        child->installEventFilter(this);
    }
    m_hoverTimerId = barNumber + 1;
    // The first tick learns where the pointer is; the timer stops once nothing changes.
    wakeHover();
    return true;
}

void ValuePanel::placeField(NumberField* field, int column, int offset, const Rect& r,
                            const QString& name) {
    field->setParent(this);
    field->setHost(this);
    field->setGeometry(r.left, r.top, r.width(), r.height());
    field->setFont(field->isDecimal() ? m_decimalFont.font() : m_codeFont.font());
    if (field->isDecimal()) {
        field->setAlignment(Qt::AlignCenter);
    }
    if (column > 0) {
        field->setColumn(column);
    }
    field->setControlId(m_idBase + offset);
    field->setAccessibleName(name);
    // The column actions of the field's context menu take the mouse's roads.
    connect(field, &NumberField::signToggleRequested, this, &ValuePanel::toggleSign);
    connect(field, &NumberField::bitButtonRequested, this, &ValuePanel::applyBitButton);
    // The chooser is modal: it opens once the menu that asked for it is gone.
    connect(field, &NumberField::colourChooserRequested, this, &ValuePanel::pickColor,
            Qt::QueuedConnection);
    m_fieldOrder.push_back(field);
    field->show();
    field->updateColors();
}

void ValuePanel::createNumberFields() {
    const int count = m_columnCount;
    // Every object first, then the windows in creation order (which is the tab order).
    for (int c = 1; c <= count; ++c) {
        m_decFields[std::size_t(c - 1)] = new DecimalField();
        auto& rows = m_rowFields[std::size_t(c - 1)];
        rows[rowIndex(Row::Hex)] = new HexField();
        rows[rowIndex(Row::Oct)] = new OctalField();
        rows[rowIndex(Row::Bin)] = new BinaryField();
    }
    for (int c = 1; c <= count; ++c) {
        placeField(m_decFields[std::size_t(c - 1)], c, c, panelgeo::decFieldRect(m_kind, c),
                   names::field(m_kind, c, 10));
    }
    for (int c = 1; c <= count; ++c) {
        for (const Row row : kRows) {
            NumberField* field = m_rowFields[std::size_t(c - 1)][rowIndex(row)];
            placeField(field, c, fieldNumber(m_kind, {rowPart(row), c}),
                       panelgeo::rowFieldRect(m_kind, c, row),
                       names::field(m_kind, c, field->base()));
        }
    }
}

void ValuePanel::createColorChildren() {
    for (int c = 1; c <= 4; ++c) {
        auto* field = new DecimalField();
        m_decFields[std::size_t(c - 1)] = field;
        placeField(field, c, c, panelgeo::decFieldRect(m_kind, c), names::field(m_kind, c, 10));
    }
    m_webField = new ColourCodeField(ColorCodeForm::Web);
    placeField(m_webField, kNoColumn, fieldNumber(m_kind, {FieldPart::WebCode}),
               panelgeo::kWebFieldRect, names::colourCode(ColorCodeForm::Web));
    m_winField = new ColourCodeField(ColorCodeForm::Win);
    placeField(m_winField, kNoColumn, fieldNumber(m_kind, {FieldPart::WinCode}),
               panelgeo::kWinFieldRect, names::colourCode(ColorCodeForm::Win));
    static constexpr int kSelectors[4] = {kSelectorByte0, kSelectorByte1, kSelectorByte2,
                                          kSelectorByte3};
    for (int i = 0; i < 4; ++i) {
        auto* slider = new ChannelSlider();
        ChannelSlider::createSlider(panelgeo::kSliderTops[i], kSelectors[i], slider, this,
                                    m_idBase + 7 + i);
        // Owned by the panel even if its window could not be made.
        if (slider->parentWidget() != this) {
            slider->setParent(this);
        }
        slider->setObjectName(QStringLiteral("ctl%1").arg(m_idBase + 7 + i));
        m_sliders[std::size_t(i)] = slider;
    }
    m_webLabelArea = panelgeo::kWebLabelArea;
    m_winLabelArea = panelgeo::kWinLabelArea;
    for (int c = 1; c <= 4; ++c) {
        m_swatchRects[std::size_t(c - 1)] = panelgeo::swatchRect(c);
    }
    m_circleRect = panelgeo::kCircleRect;
}

// --- children ------------------------------------------------------------------------------

DecimalField* ValuePanel::decField(int column) const {
    if (column < 1 || column > 4) {
        return nullptr;
    }
    return m_decFields[std::size_t(column - 1)];
}

NumberField* ValuePanel::rowField(int column, Row row) const {
    if (column < 1 || column > 4 || rowIndex(row) >= kRows.size()) {
        return nullptr;
    }
    return m_rowFields[std::size_t(column - 1)][rowIndex(row)];
}

// --- the value ---------------------------------------------------------------------------

std::uint32_t ValuePanel::value() const {
    return m_model->value();
}

int ValuePanel::getColumnSelector(int column) const {
    return zarnel::getColumnSelector(m_kind, column);
}

bool ValuePanel::isColumnSigned(int column) const {
    return m_model->isSigned(m_kind, column);
}

void ValuePanel::showSign(int column, bool isSigned) {
    // The text first, so that a listener finds the field showing the new sign.
    updateDecFields(column);
    emit signChanged(column, isSigned);
}

void ValuePanel::toggleSign(int column) {
    if (!isNumberKind(m_kind) || column < 1 || column > m_columnCount) {
        return;
    }
    m_model->setSigned(m_kind, column, !isColumnSigned(column));
}

void ValuePanel::updateDecFields(int column) {
    // The 32-bit panel's one column is rewritten whatever the column asked for.
    const bool whole = m_kind == PanelKind::Bits32;
    const int count = whole ? 1 : m_columnCount;
    const std::uint32_t shown = value();
    for (int c = 1; c <= count; ++c) {
        if (!whole && column != kAllColumns && column != c) {
            continue;
        }
        DecimalField* field = decField(c);
        if (!field) {
            continue;
        }
        const bool isSigned = isColumnSigned(c);
        const std::uint32_t number = columnDecNumber(shown, getColumnSelector(c), isSigned);
        field->setFieldText(fromWide(formatDec(number, isSigned, *m_settings)));
    }
}

void ValuePanel::updateRowFields(int column) {
    if (m_kind == PanelKind::Color) {
        if (m_webField && m_winField) {
            m_webField->setFieldText(m_webField->formatColorCode());
            m_winField->setFieldText(m_winField->formatColorCode());
        }
        return;
    }
    const std::uint32_t shown = value();
    for (int c = 1; c <= m_columnCount; ++c) {
        if (m_kind != PanelKind::Bits32 && column != kAllColumns && column != c) {
            continue;
        }
        const int selector = getColumnSelector(c);
        NumberField* hex = rowField(c, Row::Hex);
        if (!hex) {
            continue;
        }
        hex->setFieldText(fromWide(formatHex(shown, selector, *m_settings)));
        rowField(c, Row::Oct)->setFieldText(fromWide(formatOct(shown, selector, *m_settings)));
        rowField(c, Row::Bin)->setFieldText(fromWide(formatBin(shown, selector, *m_settings)));
    }
}

void ValuePanel::refresh(int column) {
    updateDecFields(column);
    updateRowFields(column);
    if (isNumberKind(m_kind)) {
        invalidateBitsBar();
    } else if (m_kind == PanelKind::Color) {
        redrawColorPictures(true, column);
    }
    emit refreshed(column);
}

void ValuePanel::showValue(ValueScope scope) {
    if (scope.isAllColumns()) {
        refresh(kAllColumns);
        return;
    }
    if (m_kind != PanelKind::Color) {
        refresh(mapByteColumn(m_kind, scope.byteColumn));
        return;
    }
    updateDecFields(scope.byteColumn);
    // On the colour panel this rewrites the web code, then the Windows code, whatever the
    // column.
    updateRowFields(scope.byteColumn);
    // The alpha ramp shows red, green and blue only. The slider that moved stands already.
    const ChannelSlider* alpha = alphaSlider();
    redrawColorPictures(alpha == nullptr || scope.byteColumn != alpha->channelColumn(),
                        std::nullopt);
}

void ValuePanel::redrawColorPictures(bool alphaRamp, std::optional<int> sliderColumn) {
    const bool outermost = !std::exchange(m_gatheringShow, true);
    drawChannelSwatches();
    drawTriCircle();
    drawColorBoxes();
    if (ChannelSlider* alpha = alphaSlider();
        alphaRamp && alpha && alpha->selector() == kSelectorByte3) {
        alpha->buildTrackImage();
        alpha->drawTrackImage();
    }
    if (sliderColumn) {
        syncSliders(*sliderColumn);
    }
    if (!outermost) {
        return;
    }
    m_gatheringShow = false;
    if (!m_pendingShow.isEmpty()) {
        // Synchronous: a colour change shows at once, sliders too (colorpanel_test SlidersOnScreen)
        repaint(std::exchange(m_pendingShow, QRegion()));
    }
}

void ValuePanel::changeValue(std::uint32_t value, ValueScope scope, ValueInput input) {
    m_model->change(value, scope, ValueOrigin{m_kind, input});
}

void ValuePanel::applyBitButton(BitButton button) {
    if (m_activeColumn == 0 || button == BitButton::None) {
        return;
    }
    const int selector = getColumnSelector(m_activeColumn);
    if (selector < 0) {
        return;
    }
    const std::uint32_t current = value();
    std::uint32_t number = 0;
    if (button == BitButton::Set) {
        number = 0xFFFFFFFF;
    } else if (button == BitButton::Invert) {
        number = ~readSelectedBits(current, selector);
    }
    changeValue(writeSelectedBits(current, selector, number), ValueScope::allColumns(),
                ValueInput::BitButton);
}

void ValuePanel::activateColumn(int column) {
    clearOtherActiveColumns();
    setActiveColumn(column);
}

} // namespace zarnel
