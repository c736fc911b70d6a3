/*
 * Writes a column or a colour as text for source code and style sheets. A column is first cut out
 * of the value by its selector, and its width then sets the number of hexadecimal or binary
 * digits. A colour is split into four bytes and put together again in the order each form needs.
 * hexDigits serves both paths, and only the CSS alpha goes through floating point.
 */
#include "core/copyas.h"

#include "core/textforms.h"
#include "core/value.h"

#include <array>
#include <charconv>
#include <cmath>

namespace zarnel {

namespace {

// Fills from the last digit backwards, so small numbers keep their leading zeros and bits beyond
// count digits are dropped.
std::wstring hexDigits(std::uint32_t n, int count, bool upperCase) {
    const std::wstring_view digits =
        upperCase ? std::wstring_view(L"0123456789ABCDEF") : L"0123456789abcdef";
    std::wstring text(std::size_t(count), L'0');
    for (auto it = text.rbegin(); it != text.rend(); ++it, n >>= 4)
        *it = digits[n & 0xF];
    return text;
}

// Alpha as CSS writes it, 0 to 1: the shortest of 0 to 3 decimals that reads back (the
// nearest byte, halves up) as the same byte.
std::wstring cssAlpha(std::uint32_t alpha) {
    const double fraction = alpha / 255.0;
    std::array<char, 32> buf{};
    // Alpha 128 is 0.50196: no decimals gives "1", which reads back as 255, and one gives "0.5",
    // which is 127.5 and rounds up to 128. Three decimals are enough for every byte, since an
    // error of 0.0005 is only 0.13 of a byte step, so the loop ends there.
    for (int decimals = 0;; ++decimals) {
        const auto end = std::to_chars(buf.data(), buf.data() + buf.size(), fraction,
                                       std::chars_format::fixed, decimals)
                             .ptr;
        double shown = 0;
        std::from_chars(buf.data(), end, shown);
        if (decimals == 3 || std::lround(shown * 255.0) == long(alpha)) {
            std::string text(buf.data(), end);
            if (text.find('.') != std::string::npos) {
                text.erase(text.find_last_not_of('0') + 1);
                if (text.back() == '.')
                    text.pop_back();
            }
            return std::wstring(text.begin(), text.end());
        }
    }
}

} // namespace

std::wstring copyColumnAs(std::uint32_t value, int selector, ColumnCopyForm form,
                          const Settings& settings) {
    const std::uint32_t bits = readSelectedBits(value, selector);
    const int width = selectorWidth(selector);
    switch (form) {
    case ColumnCopyForm::CLiteral:
        return L"0x" + hexDigits(bits, width / 4, settings.hexUpperCase);
    case ColumnCopyForm::CLiteralGrouped: {
        const std::wstring digits = hexDigits(bits, width / 4, settings.hexUpperCase);
        std::wstring text = L"0x";
        for (std::size_t i = 0; i < digits.size(); ++i) {
            // Counting the digits still to come makes the groups start from the right: eight
            // digits get one mark, at i = 4, and four or fewer get none.
            if (i > 0 && (digits.size() - i) % 4 == 0)
                text += L'_';
            text += digits[i];
        }
        return text;
    }
    case ColumnCopyForm::BinaryLiteral: {
        std::wstring text = L"0b";
        for (int i = width - 1; i >= 0; --i)
            text += (bits >> i) & 1u ? L'1' : L'0';
        return text;
    }
    case ColumnCopyForm::SignedDecimal:
    case ColumnCopyForm::UnsignedDecimal: {
        // A literal for source code: no '+' whatever showSignedPlusSign says.
        const bool isSigned = form == ColumnCopyForm::SignedDecimal;
        return formatDec(columnDecNumber(value, selector, isSigned), isSigned, Settings{});
    }
    }
    return {};
}

std::wstring copyColourAs(std::uint32_t value, ColourCopyForm form, const Settings& settings) {
    const std::uint32_t red = value & 0xFF;
    const std::uint32_t green = value >> 8 & 0xFF;
    const std::uint32_t blue = value >> 16 & 0xFF;
    const std::uint32_t alpha = value >> 24;
    const bool upper = settings.hexUpperCase;
    // Red moves from the lowest byte to the highest of the three: 0x800080FF gives 0xFF8000 here,
    // then "#FF800080" as WebRgba and "0x80FF8000" as Argb.
    const std::uint32_t rgb = red << 16 | green << 8 | blue;
    // The closing bracket is left off so that the rgba form can add its alpha.
    const auto css = [&](std::wstring_view name) {
        return std::wstring(name) + L"(" + std::to_wstring(red) + L", " + std::to_wstring(green) +
               L", " + std::to_wstring(blue);
    };
    switch (form) {
    case ColourCopyForm::WebRgb:
        return L"#" + hexDigits(rgb, 6, upper);
    case ColourCopyForm::WebRgba:
        return L"#" + hexDigits(rgb << 8 | alpha, 8, upper);
    case ColourCopyForm::CssRgb:
        return css(L"rgb") + L")";
    case ColourCopyForm::CssRgba:
        return css(L"rgba") + L", " + cssAlpha(alpha) + L")";
    case ColourCopyForm::Argb:
        return L"0x" + hexDigits(alpha << 24 | rgb, 8, upper);
    }
    return {};
}

} // namespace zarnel
