#pragma once

#include "fields/numberfield.h"

#include <span>

namespace zarnel {

class ValuePanel;

// The field that `jump` leads to from `from`, or nullptr where there is none (Up on the
// top row, Down on the bottom one, a field of no panel in `panels`). Rows are the decimal,
// hexadecimal, octal and binary fields of a number panel; in the colour panel the
// channels' decimal fields, then the web and the win colour code; in the float panel its
// four rows, each entered at its first field. Moving to another panel
// keeps the row (the nearest one it has) and goes to the column that holds the lowest bit
// of the column it leaves: from the high half to byte 3, from byte 3 to blue.
NumberField* jumpTarget(std::span<ValuePanel* const> panels, const NumberField* from,
                        FieldJump jump);

} // namespace zarnel
