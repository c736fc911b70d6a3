/*
 * Decides, without touching a widget, how an edit field treats a typed character or a shortcut,
 * which fields a panel has, how they are numbered and how they are coloured. The functions keep no
 * state: each answer follows from the arguments and constant tables. NumberField asks the
 * character filters while a key is pressed, and readFloatField when a float part is committed or
 * pasted into. hasField is the gate for numbering and colouring, so both rely on a role that has
 * already been checked against its panel.
 */
#include "fields/fieldrules.h"

#include "core/floatbits.h"
#include "core/textforms.h"

#include <algorithm>

namespace zarnel {

namespace {

constexpr char16_t kBackspace = 8;
constexpr char16_t kReturn = 13;

// Upper case for ASCII letters only: the digit table and the prefixes are ASCII, and no
// other character may turn into one of them.
char16_t asciiUpper(char16_t c) {
    return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
}
char16_t asciiLower(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
}
bool isAsciiLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// Looks only at the first `base` characters of the digit table, so the caller must fold letters to
// upper case first. The clamp keeps the length within 0 to 36, and a base of 0 or less accepts
// nothing.
bool isDigitOfBase(char16_t upper, int base) {
    const auto digits = kDigitTable.substr(0, std::size_t(std::clamp(base, 0, 36)));
    return digits.find(wchar_t(upper)) != std::wstring_view::npos;
}

bool beginsWithSign(const QString& t) {
    return !t.isEmpty() && (t.front() == u'-' || t.front() == u'+');
}

} // namespace

KeyAction filterChar(QChar ch, const QString& text, int start, int end, int base, bool isSigned,
                     bool upperCaseHex, QChar* repost) {
    const char16_t c = ch.unicode();
    if (c == kBackspace) {
        return KeyAction::Pass;
    }
    if (c == kReturn) {
        return KeyAction::Commit;
    }
    const bool isDecimal = base == 10;
    const char16_t s = asciiUpper(c);
    // In an unsigned decimal field a sign skips this branch, matches nothing below and is
    // discarded at the end.
    if (isDecimal && isSigned && (s == u'-' || s == u'+')) {
        // A sign goes only at the very front of a text that has none.
        const bool hasSign = text.contains(u'-') || text.contains(u'+');
        // Only the start is tested, so a sign may replace a selection that begins at the front.
        return start == 0 && !hasSign ? KeyAction::Pass : KeyAction::Discard;
    }
    if (isDigitOfBase(s, base)) {
        if (isDecimal) {
            // Nothing may go in front of a sign.
            return beginsWithSign(text) && start == 0 && end == 0 ? KeyAction::Discard
                                                                  : KeyAction::Pass;
        }
        if (base == 16 && isAsciiLetter(c)) {
            const bool isLower = c != s;
            // True when the typed case is the unwanted one. With upperCaseHex set, 'a' gives s =
            // 'A' and isLower true, so 'A' is reposted; when that comes back isLower is false and
            // it passes, so a letter is converted at most once.
            if (upperCaseHex == isLower) {
                if (repost) {
                    *repost = QChar(isLower ? s : asciiLower(c));
                }
                return KeyAction::Repost;
            }
        }
        return KeyAction::Pass;
    }
    // A prefix character enters only with the caret at 0 and nothing selected, and not when the
    // text already begins with the same one.
    if (s == u'#' || s == u'X') {
        if (!text.isEmpty() && asciiUpper(text.front().unicode()) == s) {
            return KeyAction::Discard;
        }
        return start == 0 && end == 0 ? KeyAction::Pass : KeyAction::Discard;
    }
    return KeyAction::Discard;
}

KeyAction filterFloatChar(QChar ch) {
    const char16_t c = ch.unicode();
    if (c == kBackspace) {
        return KeyAction::Pass;
    }
    if (c == kReturn) {
        return KeyAction::Commit;
    }
    // Digits, a point, an exponent's or the number's sign; the letters of hexadecimal
    // digits, of "0x", "p", "e", "inf", "infinity" and "nan".
    static constexpr std::u16string_view kPassing = u"0123456789.+-abcdefinptxy";
    // Position and repetition are not checked here; whether the whole text is a number is decided
    // when readFloatField reads it.
    return kPassing.find(asciiLower(c)) != std::u16string_view::npos ? KeyAction::Pass
                                                                     : KeyAction::Discard;
}

std::optional<std::uint32_t> readFloatField(FieldPart part, std::uint32_t value,
                                            std::wstring_view text) {
    switch (part) {
    case FieldPart::FloatDecimal:
    case FieldPart::FloatHex:
        return readFloatText(text);
    case FieldPart::FloatSign:
        return readFloatSign(value, text);
    case FieldPart::FloatExponent:
        return readFloatExponent(value, text);
    case FieldPart::FloatFractionHex:
        return readFloatFraction(value, text, 16);
    case FieldPart::FloatFractionBin:
        return readFloatFraction(value, text, 2);
    // FloatScale ends here along with the parts that are not float parts.
    default:
        return std::nullopt;
    }
}

bool hasField(PanelKind kind, FieldRole role) {
    const bool inColumn = role.column >= 1 && role.column <= columnCount(kind);
    // Float parts and the float panel go only with each other: a float part on another panel and a
    // Decimal on the float panel are both refused here.
    if (kind == PanelKind::Float || isFloatPart(role.part)) {
        return kind == PanelKind::Float && isFloatPart(role.part) && inColumn;
    }
    switch (role.part) {
    case FieldPart::Decimal:
        return inColumn;
    case FieldPart::HexRow:
    case FieldPart::OctRow:
    case FieldPart::BinRow:
        return isNumberKind(kind) && inColumn;
    case FieldPart::WebCode:
    case FieldPart::WinCode:
        // The role's column is not looked at, since a code field has none.
        return kind == PanelKind::Color;
    case FieldPart::FloatDecimal:
    case FieldPart::FloatHex:
    case FieldPart::FloatSign:
    case FieldPart::FloatExponent:
    case FieldPart::FloatScale:
    case FieldPart::FloatFractionHex:
    case FieldPart::FloatFractionBin:
        break;
    }
    return false;
}

int fieldNumber(PanelKind kind, FieldRole role) {
    if (!hasField(kind, role)) {
        return 0;
    }
    if (isFloatPart(role.part)) {
        // hasField has let through only float parts, and kFloatParts holds each of them, so the
        // search succeeds. FloatScale at index 4 becomes number 5.
        return int(std::find(kFloatParts.begin(), kFloatParts.end(), role.part) -
                   kFloatParts.begin()) +
               1;
    }
    const int columns = columnCount(kind);
    // Three rows for each earlier column. With four columns, the octal row of column 2 is 4 + 3 +
    // 2 = 9. The colour codes must not use this, as their column 0 would make it negative.
    const int rowsBefore = 3 * (role.column - 1);
    switch (role.part) {
    case FieldPart::Decimal:
        return role.column;
    case FieldPart::HexRow:
        return columns + rowsBefore + 1;
    case FieldPart::OctRow:
        return columns + rowsBefore + 2;
    case FieldPart::BinRow:
        return columns + rowsBefore + 3;
    case FieldPart::WebCode:
        return columns + 1;
    case FieldPart::WinCode:
        return columns + 2;
    case FieldPart::FloatDecimal:
    case FieldPart::FloatHex:
    case FieldPart::FloatSign:
    case FieldPart::FloatExponent:
    case FieldPart::FloatScale:
    case FieldPart::FloatFractionHex:
    case FieldPart::FloatFractionBin:
        break;
    }
    return 0;
}

std::optional<EditColors> editFieldColors(PanelKind kind, FieldRole role, int activeColumn,
                                          bool edited, Colorref fieldText, Colorref fieldEdited) {
    if (!hasField(kind, role)) {
        return std::nullopt;
    }
    // On the colour panel every field is lit while any column or code field is active; on
    // the 32-bit panel the one column's rows while it is; elsewhere a column's own fields.
    bool active = false;
    if (kind == PanelKind::Color) {
        // Compared with 0 rather than tested as positive, because an active code field is reported
        // as -1.
        active = activeColumn != 0;
    } else if ((kind == PanelKind::Bits32 && role.part != FieldPart::Decimal) ||
               kind == PanelKind::Float) {
        active = activeColumn > 0;
    } else {
        // hasField guarantees a column of at least 1 here, so an activeColumn of 0 or -1 lights
        // nothing.
        active = role.column == activeColumn;
    }
    if (inDecimalRow(role.part)) {
        // The edited colour shows only while the field is active; the rows and codes below show
        // theirs in either state.
        const Colorref text = active ? (edited ? kEditedText : kActiveDecText) : kInactiveDecText;
        return EditColors{text, active ? kActiveDecBackground : kInactiveDecBackground};
    }
    return EditColors{edited ? fieldEdited : fieldText,
                      active ? kActiveRowBackground : kInactiveRowBackground};
}

std::optional<WordOp> wordOpForKey(QKeyCombination key) {
    // Only the keypad flag is removed. The other modifiers must match exactly, so Ctrl+Shift+B is
    // not taken for Ctrl+B.
    const QKeyCombination plain(key.keyboardModifiers() & ~Qt::KeypadModifier, key.key());
    for (const WordOpKey& k : kWordOpKeys) {
        if (k.key == plain) {
            return k.op;
        }
    }
    return std::nullopt;
}

QKeyCombination wordOpKey(WordOp op) {
    for (const WordOpKey& k : kWordOpKeys) {
        if (k.op == op) {
            return k.key;
        }
    }
    return {};
}

} // namespace zarnel
