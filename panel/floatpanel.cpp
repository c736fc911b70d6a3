// The float panel: creation, its part of the value road, its render and its clicks.
#include "panel/floatpanel.h"

#include "core/floatbits.h"
#include "panel/names.h"
#include "panel/panelart.h"

namespace zarnel {

namespace {

// Where each part's field stands, by the order of kFloatParts.
constexpr std::array<Rect, kFloatParts.size()> kFieldRects = {
    panelgeo::kFloatDecFieldRect,        panelgeo::kFloatHexFieldRect,
    panelgeo::kFloatSignFieldRect,       panelgeo::kFloatExponentFieldRect,
    panelgeo::kFloatScaleFieldRect,      panelgeo::kFloatFractionHexFieldRect,
    panelgeo::kFloatFractionBinFieldRect};

std::size_t partIndex(FieldPart part) {
    return std::size_t(std::find(kFloatParts.begin(), kFloatParts.end(), part) -
                       kFloatParts.begin());
}

// A row label: its row, its x and its pictures on the active and the inactive background.
struct Label {
    Row row;
    int x;
    SkinSlot bright;
    SkinSlot dim;
};
constexpr Label kLabels[] = {
    {Row::Hex, panelgeo::kBodyLeft, SkinSlot::LabelHexBright, SkinSlot::LabelHexDim},
    {Row::Oct, panelgeo::kBodyLeft, SkinSlot::LabelSignBright, SkinSlot::LabelSignDim},
    {Row::Oct, panelgeo::kFloatSecondLabelX, SkinSlot::LabelExponentBright,
     SkinSlot::LabelExponentDim},
    {Row::Bin, panelgeo::kBodyLeft, SkinSlot::LabelFractionBright, SkinSlot::LabelFractionDim},
    {Row::Bin, panelgeo::kFloatSecondLabelX, SkinSlot::LabelBinBright, SkinSlot::LabelBinDim},
};

// The bits bar's groups: the sign, the exponent and the fraction, each numbered from its
// own lowest bit and in its own colours; the fraction in the number panels' colours.
std::vector<BitGroup> bitGroups() {
    const auto group = [](FloatPart part, SkinSlot on, SkinSlot off) {
        return BitGroup{floatPartLowBit(part), floatPartWidth(part), on, off};
    };
    return {group(FloatPart::Sign, SkinSlot::BitCellsSignOn, SkinSlot::BitCellsSignOff),
            group(FloatPart::Exponent, SkinSlot::BitCellsExponentOn, SkinSlot::BitCellsExponentOff),
            group(FloatPart::Fraction, SkinSlot::BitCellsOn, SkinSlot::BitCellsOff)};
}

const std::wstring& textOf(const FloatTexts& texts, FieldPart part) {
    switch (part) {
    case FieldPart::FloatHex:
        return texts.hex;
    case FieldPart::FloatSign:
        return texts.sign;
    case FieldPart::FloatExponent:
        return texts.exponent;
    case FieldPart::FloatScale:
        return texts.scale;
    case FieldPart::FloatFractionHex:
        return texts.fractionHex;
    case FieldPart::FloatFractionBin:
        return texts.fractionBin;
    default:
        return texts.decimal;
    }
}

} // namespace

FloatPanel::FloatPanel(const PanelContext& context, int idBase, QWidget* parent, Point topLeft)
    : ValuePanel(PanelKind::Float, context, idBase, parent, topLeft,
                 panelgeo::panelHeight(PanelKind::Float)) {
    createChildren();
}

FloatPanel::~FloatPanel() = default;

void FloatPanel::createChildren() {
    for (std::size_t i = 0; i < kFloatParts.size(); ++i) {
        m_fields[i] = new FloatField(kFloatParts[i]);
    }
    // The windows in creation order, which is the tab order.
    for (std::size_t i = 0; i < kFloatParts.size(); ++i) {
        const FieldPart part = kFloatParts[i];
        placeField(m_fields[i], 1, fieldNumber(kind(), {part, 1}), kFieldRects[i],
                   names::floatField(part));
    }
    m_bitsBar = new BitsBar();
    m_bitsBar->setOwner(this);
    m_bitsBar->setControlId(idBase() + int(kFloatParts.size()) + 1);
    m_bitsBar->setGroups(bitGroups(), true);
    m_bitsBar->setParent(this);
    const Rect bar = panelgeo::kBitsBarRect;
    m_bitsBar->setGeometry(bar.left, bar.top, bar.width(), bar.height());
    m_bitsBar->show();
}

FloatField* FloatPanel::field(FieldPart part) const {
    const std::size_t i = partIndex(part);
    return i < m_fields.size() ? m_fields[i] : nullptr;
}

// --- the value ---------------------------------------------------------------------------

void FloatPanel::refresh(int column) {
    const FloatTexts texts = floatTexts(value(), settings());
    for (FloatField* f : m_fields) {
        f->setFieldText(QString::fromStdWString(textOf(texts, f->role().part)));
    }
    m_bitsBar->invalidate();
    emit refreshed(column);
}

void FloatPanel::showValue(ValueScope) {
    refresh(kAllColumns);
}

// --- active column and mouse ---------------------------------------------------------------

void FloatPanel::showActiveColumn(int, int) {
    invalidateAll();
    for (FloatField* f : m_fields) {
        invalidateField(f);
    }
    m_bitsBar->invalidate();
}

FloatField* FloatPanel::fieldAt(Point p) const {
    const std::optional<Row> row = panelgeo::hitRow(p.y);
    if (!row) {
        return p.y >= panelgeo::kBitsBarPressTop ? nullptr : field(FieldPart::FloatDecimal);
    }
    // A row's label takes the press for the field right of it.
    const bool left = p.x < panelgeo::kFloatSecondLabelX;
    switch (*row) {
    case Row::Hex:
        return field(FieldPart::FloatHex);
    case Row::Oct:
        if (left) {
            return field(FieldPart::FloatSign);
        }
        return field(p.x < panelgeo::kFloatScaleFieldRect.left ? FieldPart::FloatExponent
                                                               : FieldPart::FloatScale);
    case Row::Bin:
        return field(left ? FieldPart::FloatFractionHex : FieldPart::FloatFractionBin);
    }
    return nullptr;
}

void FloatPanel::leftButtonDown(Point p) {
    // A press the bits bar passes on while the panel is active leaves the focus alone;
    // any other focuses the field it is on, or beside.
    FloatField* target = fieldAt(p);
    if (!target && activeColumn() != 1) {
        target = field(FieldPart::FloatDecimal);
    }
    if (target) {
        target->setFocus(Qt::MouseFocusReason);
    }
    // Normally the focus change has made the panel active already; when it could not (the
    // window is not active, say), it still becomes active here.
    if (activeColumn() != 1) {
        setActiveColumn(1);
        clearOtherActiveColumns();
        invalidateAll();
    }
}

// --- render ----------------------------------------------------------------------------------

void FloatPanel::render(Surface& s) {
    const PanelSkin& art = skin();
    const bool active = activeColumn() != 0;
    blitHeader(s, art, active ? SkinSlot::HeaderFloatBright : SkinSlot::HeaderFloatDim);
    fillDecRow(s, active ? kActiveDecBackground : kInactiveDecBackground);
    paintRowBands(s, active ? kActiveRowBackground : kInactiveRowBackground);
    for (const Label& label : kLabels) {
        blitPicture(s, label.x, panelgeo::kRowTops[rowIndex(label.row)],
                    art.slot(active ? label.bright : label.dim));
    }
}

} // namespace zarnel
