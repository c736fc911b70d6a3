// Reads arbitrary text as a typed float and checks what every accepted text must satisfy:
// a finite result shows as a decimal and a hexadecimal text that read back to the same
// bits, a NaN is the default quiet NaN, and the readers of the parts keep the other bits.
//
// Input layout: bytes 0-3 the starting bits (little-endian), the rest the text, one
// character per byte.

#include "core/floatbits.h"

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4 || size > 132)
        return 0;
    const std::uint32_t start = std::uint32_t{data[0]} | std::uint32_t{data[1]} << 8 |
                                std::uint32_t{data[2]} << 16 | std::uint32_t{data[3]} << 24;
    std::wstring text;
    for (std::size_t i = 4; i < size; ++i)
        text.push_back(data[i] < 0x80 ? wchar_t(data[i]) : wchar_t(0x100 + data[i]));

    if (const auto bits = readFloatText(text)) {
        const FloatParts parts = floatParts(*bits);
        if (parts.kind == FloatClass::QuietNaN || parts.kind == FloatClass::SignallingNaN) {
            check((*bits & ~kFloatSignBit) == kDefaultQuietNaN, "a NaN text kept a payload", text);
        } else {
            check(readFloatText(formatFloatDecimal(*bits)) == *bits,
                  "decimal text reads differently", text);
            check(readFloatText(formatFloatHex(*bits)) == *bits, "hex float reads differently",
                  text);
        }
    }
    if (const auto bits = readFloatSign(start, text))
        check((*bits & ~kFloatSignBit) == (start & ~kFloatSignBit), "sign changed other bits",
              text);
    if (const auto bits = readFloatExponent(start, text))
        check((*bits & ~kFloatExponentMask) == (start & ~kFloatExponentMask),
              "exponent changed other bits", text);
    for (const int base : {16, 2}) {
        if (const auto bits = readFloatFraction(start, text, base))
            check((*bits & ~kFloatFractionMask) == (start & ~kFloatFractionMask),
                  "fraction changed other bits", text);
    }
    return 0;
}
