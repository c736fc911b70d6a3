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

std::optional<EditColors> editFieldColors(PanelKind kind, int n, int activeColumn, bool edited,
                                          Colorref fieldText, Colorref fieldEdited) {
    const int a = activeColumn;
    // Fields are numbered decimal fields first (one per column), then three rows per
    // column; the colour panel has its two colour code fields after its four decimals.
    const int columns = columnCount(kindNumber(kind));
    bool isDecimal = false;
    bool active = false;
    switch (kind) {
    case PanelKind::Bits32:
    case PanelKind::Bits16:
    case PanelKind::Bits8:
        if (n >= 1 && n <= columns) {
            isDecimal = true;
            active = n == a;
        } else if (n > columns && n <= 4 * columns) {
            // column c's rows are numbers columns + 3(c - 1) + 1 to columns + 3c.
            const int column = (n - columns - 1) / 3 + 1;
            active = kind == PanelKind::Bits32 ? a > 0 : column == a;
        } else {
            return std::nullopt;
        }
        break;
    case PanelKind::Color:
        if (n >= 1 && n <= columns) {
            isDecimal = true;
        } else if (n != columns + formNumber(ColorCodeForm::Web) &&
                   n != columns + formNumber(ColorCodeForm::Win)) {
            return std::nullopt;
        }
        active = a != 0;
        break;
    default:
        return std::nullopt;
    }
    if (isDecimal) {
        const Colorref text = active ? (edited ? kEditedText : kActiveDecText) : kInactiveDecText;
        return EditColors{text, active ? kActiveDecBackground : kInactiveDecBackground};
    }
    return EditColors{edited ? fieldEdited : fieldText,
                      active ? kActiveRowBackground : kInactiveRowBackground};
}

} // namespace zarnel
