#pragma once

#include "fields/fieldrules.h"
#include "ui/paneltypes.h"

#include <QString>

// The words that name the parts of a value panel for assistive technologies (and for tests
// that find a field by its name). They follow what the screen shows: the 16-bit columns are
// headed "LO:32" and "HI:32", the bytes "LO:16" and "HI:16" (twice, so a byte's name also
// says which half of the value it lies in). Every word goes through Qt's translation.
namespace zarnel::names {

// "32-bit value", "16-bit values", "8-bit values", "Colour", "32-bit float".
QString panel(PanelKind kind);
// A column as its header reads: "32-bit", "16-bit LO:32", "8-bit HI:16 of LO:32", "red";
// "float" for the float panel's one column.
QString column(PanelKind kind, int column);
// An edit field of a column in base 10, 16, 8 or 2: "16-bit HI:32 hexadecimal",
// "green decimal".
QString field(PanelKind kind, int column, int base);
// A field of the float panel: "float, decimal", "float, hexadecimal", "float, sign",
// "float, exponent", "float, scale", "float, fraction hexadecimal", "float, fraction
// binary".
QString floatField(FieldPart part);
// A colour code field: "web colour code" or "win colour code".
QString colourCode(ColorCodeForm form);
// A decimal field's description.
QString sign(bool isSigned);
// A column's sign toggle: "16-bit LO:32 signed".
QString signToggle(PanelKind kind, int column);
// A bit button of the active column: "Set all bits of 32-bit"; without an active column
// what it does and whose it is: "Set all bits, no column of 16-bit values".
QString button(BitButton button, PanelKind kind, int activeColumn);
// The bits bar: "32-bit bit cells", "float bit cells".
QString bitsBar(PanelKind kind);
// Cell 1 (leftmost) to 32 of a bits bar, numbered as the tile shows it: "bit 3 of 8-bit
// LO:16 of HI:32"; on the float panel by its part: "bit 8 of float exponent".
QString bitCell(PanelKind kind, int cell, bool zeroIndex);
// A bit of a column after it changed, numbered as the tiles show it (place 0 is the
// lowest): "bit 5 of 32-bit, set", "bit 1 of red, clear", "bit 1 of float sign, set".
QString bitState(PanelKind kind, int column, int place, bool zeroIndex, bool isSet);
// Slider 0-3: "red", "green", "blue", "alpha".
QString slider(int index);

} // namespace zarnel::names
