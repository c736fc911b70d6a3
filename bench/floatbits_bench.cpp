// Cost of the float view's texts for one value, as a panel makes them on every change:
// the shortest decimal, the hexadecimal float, sign, exponent and its meaning, and the
// fraction in hexadecimal and binary. Values step through all classes: normal numbers
// mostly, with zeros, subnormals, infinities and NaNs among them.

#include "core/floatbits.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>

namespace {

using namespace zarnel;

std::uint32_t nextValue(std::uint32_t value) {
    return value * 1664525u + 1013904223u;
}

void BM_AllFloatTexts(benchmark::State& state) {
    const Settings settings;
    std::array<std::wstring, 7> texts;
    std::uint32_t value = 0x3DCCCCCDu;
    for (auto _ : state) {
        texts[0] = formatFloatDecimal(value);
        texts[1] = formatFloatHex(value);
        texts[2] = formatFloatSign(value);
        texts[3] = formatFloatExponent(value);
        texts[4] = formatFloatScale(value);
        texts[5] = formatFloatFractionHex(value, settings);
        texts[6] = formatFloatFractionBin(value);
        benchmark::DoNotOptimize(texts.data());
        value = nextValue(value);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AllFloatTexts);

// The decimal text alone, the one with real work in it.
void BM_ShortestDecimal(benchmark::State& state) {
    std::uint32_t value = 0x3DCCCCCDu;
    for (auto _ : state) {
        benchmark::DoNotOptimize(formatFloatDecimal(value));
        value = nextValue(value);
    }
}
BENCHMARK(BM_ShortestDecimal);

// The reverse direction, for scale: a typed decimal and a typed hexadecimal float.
void BM_ReadTypedFloats(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(readFloatText(L"3.4028235e+38"));
        benchmark::DoNotOptimize(readFloatText(L"-0x1.99999ap-4"));
    }
}
BENCHMARK(BM_ReadTypedFloats);

} // namespace

BENCHMARK_MAIN();
