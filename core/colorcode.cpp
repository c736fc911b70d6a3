/*
 * Turns a colour value into six hexadecimal digits and reads typed digits back. Both writers hand
 * their three bytes to formatBytes and differ only in the order, and formatColorCode picks the
 * writer and its sign. Reading lays the digits out on six fixed places, reorders them for the web
 * form and puts the old alpha back.
 */
#include "core/colorcode.h"

#include "core/textforms.h"

#include <array>
#include <utility>

namespace zarnel {

namespace {

// Writes two digits for each byte, high half first, so 0x0A gives "0A" and six digits always
// follow the prefix.
std::wstring formatBytes(std::uint32_t first, std::uint32_t second, std::uint32_t third,
                         std::wstring_view prefix, bool upperCase) {
    const std::wstring_view digits =
        upperCase ? std::wstring_view(L"0123456789ABCDEF") : std::wstring_view(L"0123456789abcdef");
    std::wstring text;
    text.reserve(prefix.size() + 6);
    text.append(prefix);
    for (const std::uint32_t byte : {first, second, third}) {
        text.push_back(digits[(byte >> 4) & 0xF]);
        text.push_back(digits[byte & 0xF]);
    }
    return text;
}

} // namespace

std::wstring formatWebColor(std::uint32_t value, std::wstring_view prefix,
                            const Settings& settings) {
    return formatBytes(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF, prefix,
                       settings.hexUpperCase);
}

std::wstring formatWinColor(std::uint32_t value, std::wstring_view prefix,
                            const Settings& settings) {
    return formatBytes((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF, prefix,
                       settings.hexUpperCase);
}

std::wstring formatColorCode(std::uint32_t value, ColorCodeForm form, const Settings& settings) {
    switch (form) {
    case ColorCodeForm::Web:
        return formatWebColor(value, settings.applyWebColorSign ? L"#" : L"", settings);
    case ColorCodeForm::Win:
        return formatWinColor(value, settings.applyWinColorSign ? L"x" : L"", settings);
    }
    return {};
}

bool setHexRGBA(std::uint32_t& value, std::wstring_view text, ColorCodeForm form) {
    const bool webForm = form == ColorCodeForm::Web;
    const std::uint32_t alpha = value & 0xFF000000u;
    if (!isValidBaseText(text, 16, 24))
        return false;
    // The check allows white space around the digits; the digits alone are laid out.
    const std::wstring stripped = stripBasePrefix(text, 16).text;
    // The digits are only a view into stripped, which has to stay alive until they are copied
    // below.
    std::wstring_view digits = trimNumberText(stripped);
    // Leading zeros beyond six digits carry nothing; anything else there is refused, which
    // the check above already guarantees.
    while (digits.size() > 6) {
        if (digits.front() != L'0')
            return false;
        digits.remove_prefix(1);
    }
    std::array<wchar_t, 6> six{};
    six.fill(L'0');
    // Short input is padded with zeros on the right for the web form and on the left for the
    // Windows form: "F" becomes "F00000" or "00000F".
    const std::size_t offset = webForm ? 0 : six.size() - digits.size();
    for (std::size_t i = 0; i < digits.size(); ++i)
        six[offset + i] = digits[i];
    // Red has to end up in the lowest byte, so the outer pairs change places and green stays:
    // "F00000" becomes "0000F0", red 0xF0.
    if (webForm) {
        // RRGGBB becomes BBGGRR.
        std::swap(six[0], six[4]);
        std::swap(six[1], six[5]);
    }
    std::uint32_t n = 0;
    for (const wchar_t c : six) {
        const auto d = kDigitTable.find(c);
        if (d == std::wstring_view::npos || d >= 16)
            return false;
        n = n * 16 + static_cast<std::uint32_t>(d);
    }
    value = alpha | n;
    return true;
}

} // namespace zarnel
