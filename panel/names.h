#pragma once

#include "fields/fieldrules.h"
#include "ui/paneltypes.h"

#include <QString>

// The words that name the parts of a value panel for assistive technologies (and for tests
// that find a field by its name), in words a listener understands at once: "32-bit value",
// "low half" and "high half", "byte 1" to "byte 4", with the bits each holds; bits and
// bytes are numbered as the bits bar's tiles number them. Every word goes through Qt's
// translation.
namespace zarnel::names {

// "32-bit value", "16-bit values", "8-bit values", "Colour", "32-bit float".
QString panel(PanelKind kind);
// A column in words: "32-bit value", "low half", "high half", "byte 2", "red", "float" (the
// float panel's one column). Bytes are numbered as the bits are: from 0 with `zeroIndex`,
// else from 1.
QString column(PanelKind kind, int column, bool zeroIndex = false);
// A column with the bits it holds, numbered as the tiles number them (from 0 with
// `zeroIndex`, else from 1; bytes likewise): "high half, bits 17 to 32", "byte 2, bits 9
// to 16"; the 32-bit value and the colour channels as column() names them.
QString columnWithBits(PanelKind kind, int column, bool zeroIndex);
// An edit field of a column in base 10, 16, 8 or 2: "high half, bits 17 to 32,
// hexadecimal", "32-bit value, binary", "green, decimal".
QString field(PanelKind kind, int column, int base, bool zeroIndex = false);
// A field of the float panel: "float, decimal", "float, hexadecimal", "float, sign",
// "float, exponent", "float, scale", "float, fraction hexadecimal", "float, fraction
// binary".
QString floatField(FieldPart part);
// A colour code field: "web colour code" or "win colour code".
QString colourCode(ColorCodeForm form);
// A decimal field's description.
QString sign(bool isSigned);
// A column's sign toggle: "low half, bits 1 to 16, signed".
QString signToggle(PanelKind kind, int column, bool zeroIndex = false);
// A bit button of the active column: "Set all bits of 32-bit value"; without an active
// column what it does and whose it is: "Set all bits, no column of 16-bit values".
QString button(BitButton button, PanelKind kind, int activeColumn, bool zeroIndex = false);
// The bits bar: "32-bit bit cells", "float bit cells".
QString bitsBar(PanelKind kind);
// Cell 1 (leftmost) to 32 of a bits bar, numbered as the tile shows it: "bit 3 of byte 3";
// on the float panel by its part: "bit 8 of float exponent".
QString bitCell(PanelKind kind, int cell, bool zeroIndex);
// A bit of a column after it changed, numbered as the tiles show it (place 0 is the
// lowest): "bit 5 of 32-bit value, set", "bit 1 of red, clear"; on the float panel the
// place is the bit of the value: "bit 1 of float sign, set".
QString bitState(PanelKind kind, int column, int place, bool zeroIndex, bool isSet);
// The bit under a binary field's caret and its value: "bit 6, 1".
QString caretBit(int place, bool zeroIndex, bool isSet);
// A key (its text) or a paste (no text) a field refused, and what the field takes:
// "g refused, 0 to 9 and A to F only", "paste refused, 0 to 7 only".
QString refused(const QString& input, int base);
// What a field of a column takes, in decimal: "byte 1, bits 1 to 8, decimal takes -128 to
// 127", "low half, bits 1 to 16, hexadecimal takes 0 to 65535".
QString range(PanelKind kind, int column, int base, bool isSigned, bool zeroIndex);
// The float panel's own words for the same: a key or paste its decimal or hexadecimal
// field refused ("g refused, a float, inf or nan only"), what one of its fields takes
// ("float, exponent takes 0 to 255"), and the bit under a binary field's caret in its
// part ("bit 23 of float fraction, 1").
QString refusedFloatText(const QString& input);
QString floatRange(FieldPart part);
QString floatCaretBit(int bit, bool zeroIndex, bool isSet);
// What a field's keys do beyond typing: its "What's this" text, which assistive
// technologies offer as its help.
QString fieldKeys();
// Slider 0-3: "red", "green", "blue", "alpha".
QString slider(int index);

} // namespace zarnel::names
