// Cost of producing every text the four panels show for one value: decimal,
// hexadecimal, octal and binary of the seven columns of panels 1-3 (28 texts), the four
// colour channel decimals and the two colour codes, under the default settings.

#include "core/colorcode.h"
#include "core/textforms.h"
#include "core/value.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>

namespace {

using namespace zarnel;

// Every panel text for `value`; returns how many were made.
int formatAllPanels(std::uint32_t value, const Settings& s, std::array<std::wstring, 34>& out) {
    int n = 0;
    for (const PanelKind kind : kPanelKinds) {
        const std::uint32_t signSet = kind == PanelKind::Bits32   ? s.signSet32
                                      : kind == PanelKind::Bits16 ? s.signSet16
                                      : kind == PanelKind::Bits8  ? s.signSet8
                                                                  : 0;
        for (int column = 1; column <= columnCount(kind); ++column) {
            const int selector = getColumnSelector(kind, column);
            const bool isSigned = ((signSet >> (column - 1)) & 1u) != 0;
            out[n++] = formatDec(columnDecNumber(value, selector, isSigned), isSigned, s);
            if (kind == PanelKind::Color)
                continue;
            out[n++] = formatHex(value, selector, s);
            out[n++] = formatOct(value, selector, s);
            out[n++] = formatBin(value, selector, s);
        }
    }
    out[n++] = formatColorCode(value, ColorCodeForm::Web, s);
    out[n++] = formatColorCode(value, ColorCodeForm::Win, s);
    return n;
}

void BM_AllPanelTexts(benchmark::State& state) {
    const Settings settings;
    std::array<std::wstring, 34> texts;
    std::uint32_t value = 0x80FF8001u;
    for (auto _ : state) {
        const int n = formatAllPanels(value, settings, texts);
        benchmark::DoNotOptimize(n);
        benchmark::DoNotOptimize(texts.data());
        value = value * 1664525u + 1013904223u;
    }
    state.SetItemsProcessed(state.iterations() * 34);
}
BENCHMARK(BM_AllPanelTexts);

// The reverse direction, for scale: one commit of each field kind.
void BM_ReadTypedTexts(benchmark::State& state) {
    std::uint32_t colour = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(readDecText(L"-2147483648", true, 32));
        benchmark::DoNotOptimize(readBaseText(L"0x0000FFFF", 16, 16));
        benchmark::DoNotOptimize(readBaseText(L"37777777777", 8, 32));
        benchmark::DoNotOptimize(readBaseText(L"11111111", 2, 8));
        benchmark::DoNotOptimize(setHexRGBA(colour, L"#0080FF", ColorCodeForm::Web));
    }
}
BENCHMARK(BM_ReadTypedTexts);

} // namespace

BENCHMARK_MAIN();
