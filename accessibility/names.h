#pragma once

#include <QString>

// The words assistive technologies read for the parts of a value panel. They follow what
// the screen shows: the 16-bit columns are headed "LO:32" and "HI:32", the bytes "LO:16"
// and "HI:16" (twice, so a byte's name also says which half of the value it lies in).
namespace zarnel::a11y {

// "32-bit value", "16-bit values", "8-bit values", "Colour".
QString PanelName(int kind);
// A column as its header reads: "32-bit", "16-bit LO:32", "8-bit HI:16 of LO:32", "red".
QString ColumnName(int kind, int column);
// An edit field: "16-bit HI:32 hexadecimal", "green decimal".
QString FieldName(int kind, int column, int base);
// A colour code field: "web colour code" or "win colour code".
QString ColourCodeName(bool web);
// A decimal field's description.
QString SignDescription(bool isSigned);
// A column's sign toggle: "16-bit LO:32 signed".
QString SignToggleName(int kind, int column);
// Bit button 1 ("0"), 2 ("1") or 3 ("~") of the active column: "Set all bits of 32-bit";
// without an active column only what it does.
QString BitButtonName(int button, int kind, int activeColumn);
// The bits bar: "32-bit bit cells".
QString BitsBarName(int kind);
// Cell 1 (leftmost) to 32 of a bits bar, numbered as the tile shows it: "bit 3 of 8-bit
// LO:16 of HI:32".
QString BitCellName(int kind, int cell, bool zeroIndex);
// Slider 0-3: "red", "green", "blue", "alpha".
QString SliderName(int index);

} // namespace zarnel::a11y
