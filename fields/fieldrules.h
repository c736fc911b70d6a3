#pragma once

// The rules of the edit fields that need no widget: the keystroke filter and the colours a
// field takes from its panel's state.

#include "ui/paneltypes.h"

#include <optional>

#include <QChar>
#include <QString>

namespace zarnel {

// Outcome of the keystroke filter for one typed character.
enum class KeyAction { Pass, Discard, Commit, Repost };

// The filter on a character typed into a field of `base` (10, 16, 8 or 2; a decimal field
// takes a sign when `isSigned`), given the field's text and selection (start and end,
// start <= end). With Repost, `repost` receives the character to type instead: a
// hexadecimal letter in the case `upperCaseHex` asks for.
KeyAction filterChar(QChar ch, const QString& text, int start, int end, int base, bool isSigned,
                     bool upperCaseHex, QChar* repost);

// The colours of field number n (control number minus id base) of a panel of `kind` with
// active column `activeColumn` (0 none): decimal fields take the panel's decimal colours
// (red text while `edited`), the hexadecimal, octal, binary and colour code fields their
// own text colours `fieldText` and `fieldEdited` on the row background. Nothing for a
// number that is no edit field of that kind.
std::optional<EditColors> editFieldColors(PanelKind kind, int n, int activeColumn, bool edited,
                                          Colorref fieldText, Colorref fieldEdited);

} // namespace zarnel
