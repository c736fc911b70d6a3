#include "fields/fieldrules.h"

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
    if (isDecimal && isSigned && (s == u'-' || s == u'+')) {
        // A sign goes only at the very front of a text that has none.
        const bool hasSign = text.contains(u'-') || text.contains(u'+');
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
            if (upperCaseHex == isLower) {
                if (repost) {
                    *repost = QChar(isLower ? s : asciiLower(c));
                }
                return KeyAction::Repost;
            }
        }
        return KeyAction::Pass;
    }
    if (s == u'#' || s == u'X') {
        if (!text.isEmpty() && asciiUpper(text.front().unicode()) == s) {
            return KeyAction::Discard;
        }
        return start == 0 && end == 0 ? KeyAction::Pass : KeyAction::Discard;
    }
    return KeyAction::Discard;
}

bool hasField(PanelKind kind, FieldRole role) {
    const bool inColumn = role.column >= 1 && role.column <= columnCount(kind);
    switch (role.part) {
    case FieldPart::Decimal:
        return inColumn;
    case FieldPart::HexRow:
    case FieldPart::OctRow:
    case FieldPart::BinRow:
        return isNumberKind(kind) && inColumn;
    case FieldPart::WebCode:
    case FieldPart::WinCode:
        return kind == PanelKind::Color;
    }
    return false;
}

int fieldNumber(PanelKind kind, FieldRole role) {
    if (!hasField(kind, role)) {
        return 0;
    }
    const int columns = columnCount(kind);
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
        active = activeColumn != 0;
    } else if (kind == PanelKind::Bits32 && role.part != FieldPart::Decimal) {
        active = activeColumn > 0;
    } else {
        active = role.column == activeColumn;
    }
    if (role.part == FieldPart::Decimal) {
        const Colorref text = active ? (edited ? kEditedText : kActiveDecText) : kInactiveDecText;
        return EditColors{text, active ? kActiveDecBackground : kInactiveDecBackground};
    }
    return EditColors{edited ? fieldEdited : fieldText,
                      active ? kActiveRowBackground : kInactiveRowBackground};
}

std::optional<WordOp> wordOpForKey(QKeyCombination key) {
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
