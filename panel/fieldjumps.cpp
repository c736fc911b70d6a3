#include "panel/fieldjumps.h"

#include "core/value.h"
#include "fields/numberfield.h"
#include "panel/valuepanel.h"

#include <algorithm>

namespace zarnel {

namespace {

// A colour channel holds one byte.
int bitsPerColumn(PanelKind kind) {
    return kind == PanelKind::Color ? 8 : columnBits(kind);
}

// The field's row: 0 decimal, 1-3 hexadecimal, octal and binary; in the colour panel 1 and
// 2 are the web and the win colour code; in the float panel the rows as they stand, the
// first field of a row leading it.
int rowOf(const NumberField* field) {
    switch (field->role().part) {
    case FieldPart::Decimal:
    case FieldPart::FloatDecimal:
        return 0;
    case FieldPart::HexRow:
    case FieldPart::WebCode:
    case FieldPart::FloatHex:
        return 1;
    case FieldPart::OctRow:
    case FieldPart::WinCode:
    case FieldPart::FloatSign:
    case FieldPart::FloatExponent:
    case FieldPart::FloatScale:
        return 2;
    case FieldPart::BinRow:
    case FieldPart::FloatFractionHex:
    case FieldPart::FloatFractionBin:
        return 3;
    }
    return 0;
}

// The lowest bit of the value that the field shows.
int lowestBit(const ValuePanel* panel, const NumberField* field) {
    return field->column() > 0 ? (field->column() - 1) * bitsPerColumn(panel->kind()) : 0;
}

NumberField* fieldAt(const ValuePanel* panel, int column, int row) {
    for (NumberField* field : panel->fieldsInCreationOrder()) {
        // The colour codes belong to no column.
        if (rowOf(field) == row && (field->isColorCode() || field->column() == column)) {
            return field;
        }
    }
    return nullptr;
}

int lastRow(const ValuePanel* panel) {
    int last = 0;
    for (const NumberField* field : panel->fieldsInCreationOrder()) {
        last = std::max(last, rowOf(field));
    }
    return last;
}

} // namespace

NumberField* jumpTarget(std::span<ValuePanel* const> panels, const NumberField* from,
                        FieldJump jump) {
    const auto at = std::find(panels.begin(), panels.end(), from ? from->parentWidget() : nullptr);
    if (at == panels.end()) {
        return nullptr;
    }
    const ValuePanel* panel = *at;
    const int row = rowOf(from);
    const int column = std::max(from->column(), 1);
    switch (jump) {
    case FieldJump::NextRow:
        return row < lastRow(panel) ? fieldAt(panel, column, row + 1) : nullptr;
    case FieldJump::PreviousRow:
        return row > 0 ? fieldAt(panel, column, row - 1) : nullptr;
    case FieldJump::NextPanel:
    case FieldJump::PreviousPanel: {
        const auto count = std::ptrdiff_t(panels.size());
        const std::ptrdiff_t step = jump == FieldJump::NextPanel ? 1 : count - 1;
        const ValuePanel* target = panels[std::size_t(((at - panels.begin()) + step) % count)];
        const int targetColumn = lowestBit(panel, from) / bitsPerColumn(target->kind()) + 1;
        return fieldAt(target, targetColumn, std::min(row, lastRow(target)));
    }
    }
    return nullptr;
}

} // namespace zarnel
