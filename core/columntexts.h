#pragma once

#include "core/settings.h"
#include "core/value.h"

#include <array>
#include <cstdint>
#include <string>

namespace zarnel {

// The texts one column of a panel shows for a value: its decimal field's and, on the
// number panels, its hexadecimal, octal and binary rows'. The window's fields and the
// --print table both take their texts from here, so they never differ.
struct ColumnTexts {
    std::wstring decimal;
    // Hexadecimal, octal and binary, top to bottom; empty on the colour panel, which has
    // no rows.
    std::array<std::wstring, 3> rows;
    friend bool operator==(const ColumnTexts&, const ColumnTexts&) = default;
};

// Column 1 to columnCount(kind) of a panel of `kind`, shown signed when `isSigned` (the
// column's sign in the model; a colour channel is never signed). Empty texts for a column
// the kind does not have.
ColumnTexts columnTexts(std::uint32_t value, PanelKind kind, int column, bool isSigned,
                        const Settings& settings);

} // namespace zarnel
