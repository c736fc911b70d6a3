#include "core/printout.h"

#include "core/colorcode.h"
#include "core/columntexts.h"
#include "core/floatbits.h"
#include "core/textforms.h"
#include "core/value.h"

#include <algorithm>
#include <utility>

namespace zarnel {

namespace {

// The bits a column selector names, as the table labels its line.
std::wstring bitsLabel(int selector) {
    const int low = selectorShift(selector);
    const int high = low + selectorWidth(selector) - 1;
    return L"bits " + std::to_wstring(low) + L"-" + std::to_wstring(high);
}

std::uint32_t signSetOf(PanelKind kind, const Settings& settings) {
    switch (kind) {
    case PanelKind::Bits32:
        return settings.signSet32;
    case PanelKind::Bits16:
        return settings.signSet16;
    case PanelKind::Bits8:
        return settings.signSet8;
    default:
        return 0;
    }
}

bool isDecimalDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}

bool allDecimalDigits(std::wstring_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), isDecimalDigit);
}

} // namespace

std::vector<std::vector<PrintRow>> printRows(std::uint32_t value, const Settings& settings) {
    std::vector<std::vector<PrintRow>> groups;
    // The number panels: their decimal fields start unsigned and take their sign set, as
    // the main window applies it when it opens.
    for (const PanelKind kind : {PanelKind::Bits32, PanelKind::Bits16, PanelKind::Bits8}) {
        const SignFlags flags = signFlagsFromSet(kind, signSetOf(kind, settings), SignFlags{});
        std::vector<PrintRow> rows;
        for (int column = 1; column <= columnCount(kind); ++column) {
            ColumnTexts texts =
                columnTexts(value, kind, column, flags[std::size_t(column - 1)], settings);
            rows.push_back({bitsLabel(getColumnSelector(kind, column)),
                            {std::move(texts.decimal), std::move(texts.rows[0]),
                             std::move(texts.rows[1]), std::move(texts.rows[2])}});
        }
        groups.push_back(std::move(rows));
    }
    // The colour panel: unsigned channel decimals and the two colour codes.
    std::vector<PrintRow> colour;
    constexpr const wchar_t* kChannels[] = {L"red", L"green", L"blue", L"alpha"};
    for (int column = 1; column <= columnCount(PanelKind::Color); ++column) {
        colour.push_back({kChannels[column - 1],
                          {columnTexts(value, PanelKind::Color, column, false, settings).decimal}});
    }
    colour.push_back({L"web code", {L"", formatColorCode(value, ColorCodeForm::Web, settings)}});
    colour.push_back({L"win code", {L"", formatColorCode(value, ColorCodeForm::Win, settings)}});
    groups.push_back(std::move(colour));
    return groups;
}

std::wstring formatPrintout(std::uint32_t value, const Settings& settings) {
    const PrintRow heading{L"", {L"Decimal", L"Hexadecimal", L"Octal", L"Binary"}};
    const auto groups = printRows(value, settings);

    std::array<std::size_t, 5> widths{};
    const auto measure = [&](const PrintRow& row) {
        widths[0] = std::max(widths[0], row.label.size());
        for (std::size_t i = 0; i < row.cells.size(); ++i) {
            widths[i + 1] = std::max(widths[i + 1], row.cells[i].size());
        }
    };
    measure(heading);
    for (const auto& group : groups) {
        std::for_each(group.begin(), group.end(), measure);
    }

    std::wstring out;
    const auto write = [&](const PrintRow& row) {
        std::wstring line;
        for (std::size_t i = 0; i < widths.size(); ++i) {
            const std::wstring& text = i == 0 ? row.label : row.cells[i - 1];
            if (i > 0) {
                line += L"  ";
            }
            line += text;
            line.append(widths[i] - text.size(), L' ');
        }
        line.erase(line.find_last_not_of(L' ') + 1);
        out += line;
        out += L'\n';
    };
    write(heading);
    for (const auto& group : groups) {
        out += L'\n';
        std::for_each(group.begin(), group.end(), write);
    }
    // Last, so that every line of the four panels keeps its place.
    out += formatFloatPrintLines(value, settings);
    return out;
}

std::optional<std::uint32_t> readValueArgument(std::wstring_view text) {
    if (!text.empty() && (text.front() == L'-' || text.front() == L'+')) {
        const std::wstring_view digits = text.substr(1);
        if (!allDecimalDigits(digits)) {
            return std::nullopt;
        }
        // A negative number is a signed 32-bit one; with '+' the unsigned range applies.
        return text.front() == L'-' ? readDecText(text, true, 32) : readDecText(digits, false, 32);
    }
    if (allDecimalDigits(text)) {
        return readDecText(text, false, 32);
    }
    // Hexadecimal digits after the prefix, nothing else: the field itself would also take
    // white space at the ends and a lone prefix.
    const std::wstring digits = stripBasePrefix(text, 16).text;
    const auto isHexDigit = [](wchar_t c) {
        return kDigitTable.substr(0, 16).find(c) != std::wstring_view::npos;
    };
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), isHexDigit)) {
        return std::nullopt;
    }
    return readBaseText(text, 16, 32);
}

} // namespace zarnel
