// Pastes arbitrary text into every kind of field and checks what every accepted paste must
// satisfy: the bits fit the column, the text the field then shows commits to the same
// bits, and pasting that text again gives it back unchanged.
//
// Input layout: byte 0 picks the settings, the rest is the text, one character per byte
// (bytes from 0x80 up become characters outside ASCII, a few of them spaces).

#include "core/colorcode.h"
#include "core/pasteread.h"
#include "core/textforms.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using namespace zarnel;

void check(bool ok, const char* what, const std::wstring& text) {
    if (ok)
        return;
    std::fprintf(stderr, "invariant broken: %s; text:", what);
    for (const wchar_t c : text)
        std::fprintf(stderr, " %04X", static_cast<unsigned>(c));
    std::fprintf(stderr, "\n");
    std::abort();
}

wchar_t toChar(std::uint8_t b) {
    switch (b) {
    case 0xFF:
        return L'\u00A0'; // no-break space
    case 0xFE:
        return L'\u2009'; // thin space
    case 0xFD:
        return L'\u202F'; // narrow no-break space
    case 0xFC:
        return L'\uFF11'; // full-width digit one
    case 0xFB:
        return L'\u2212'; // minus sign
    default:
        return b < 0x80 ? wchar_t(b) : wchar_t(0x100 + b);
    }
}

Settings settingsFrom(std::uint8_t b) {
    Settings s;
    s.hexUpperCase = b & 1;
    s.zeroFill = b & 2;
    s.showSignedPlusSign = b & 4;
    s.applyWebColorSign = b & 8;
    s.applyWinColorSign = b & 16;
    return s;
}

void checkNumber(const std::wstring& text, const NumberFieldSpec& field, const Settings& s) {
    const auto pasted = readPastedNumber(text, field, s);
    if (!pasted)
        return;
    const std::uint64_t max = (std::uint64_t{1} << field.width) - 1;
    check(pasted->bits <= max, "pasted bits outside the column", text);
    const auto committed = field.base == 10 ? readDecText(pasted->text, field.isSigned, field.width)
                                            : readBaseText(pasted->text, field.base, field.width);
    check(committed && (*committed & max) == pasted->bits, "shown text commits differently", text);
    const auto again = readPastedNumber(pasted->text, field, s);
    check(again && again->bits == pasted->bits && again->text == pasted->text,
          "shown text pastes differently", text);
}

void checkColour(const std::wstring& text, ColorCodeForm form, const Settings& s) {
    const auto pasted = readPastedColour(text, form, s);
    if (!pasted)
        return;
    check(pasted->rgb <= 0xFFFFFFu, "colour outside 24 bits", text);
    check(!pasted->alpha || *pasted->alpha <= 0xFF, "alpha outside a byte", text);
    check(pasted->text == formatColorCode(pasted->rgb, form, s), "shown code differs", text);
    std::uint32_t committed = 0xAB000000u;
    check(setHexRGBA(committed, pasted->text, form) && committed == (0xAB000000u | pasted->rgb),
          "shown code commits differently", text);
    const auto again = readPastedColour(pasted->text, form, s);
    check(again && again->rgb == pasted->rgb && !again->alpha, "shown code pastes differently",
          text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > 96)
        return 0;
    const Settings s = settingsFrom(data[0]);
    std::wstring text;
    for (std::size_t i = 1; i < size; ++i)
        text.push_back(toChar(data[i]));
    for (const int width : {8, 16, 32}) {
        for (const int base : {10, 16, 8, 2})
            checkNumber(text, {base, width, false}, s);
        checkNumber(text, {10, width, true}, s);
    }
    for (const ColorCodeForm form : kColorCodeForms)
        checkColour(text, form, s);
    return 0;
}
