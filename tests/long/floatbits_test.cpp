// Every one of the 2^32 bit patterns through the float texts and back: the shortest
// decimal text and the hexadecimal float read back to the same bits (a NaN to the default
// quiet NaN of its sign), and the C library reads the decimal text to the same bits too.
// Minutes of work, split over the machine's cores; registered only with -DZARNEL_LONG=ON.

#include "core/floatbits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cwchar>
#include <optional>
#include <thread>
#include <vector>

namespace zarnel {
namespace {

// The first pattern of [first, last] that fails, or nothing.
std::optional<std::uint32_t> firstFailure(std::uint32_t first, std::uint32_t last) {
    for (std::uint64_t b = first; b <= last; ++b) {
        const auto bits = static_cast<std::uint32_t>(b);
        const FloatClass kind = floatParts(bits).kind;
        const bool isNaN = kind == FloatClass::QuietNaN || kind == FloatClass::SignallingNaN;
        const std::uint32_t expected = isNaN ? (bits & kFloatSignBit) | kDefaultQuietNaN : bits;
        const std::wstring decimal = formatFloatDecimal(bits);
        if (readFloatText(decimal) != expected || readFloatText(formatFloatHex(bits)) != expected)
            return bits;
#ifdef __GLIBC__
        // glibc's reader rounds correctly and shares no code with std::from_chars.
        if (!isNaN && std::bit_cast<std::uint32_t>(std::wcstof(decimal.c_str(), nullptr)) != bits)
            return bits;
#endif
    }
    return std::nullopt;
}

TEST(FloatBitsLongTest, EveryPatternRoundTrips) {
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    // Small slices handed out in turn keep every thread busy to the end.
    constexpr std::uint64_t kSlice = std::uint64_t{1} << 20;
    std::atomic<std::uint64_t> next{0};
    std::atomic<std::uint64_t> failure{~std::uint64_t{0}};
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            for (std::uint64_t start = next.fetch_add(kSlice); start < (std::uint64_t{1} << 32);
                 start = next.fetch_add(kSlice)) {
                if (const auto bad =
                        firstFailure(std::uint32_t(start), std::uint32_t(start + kSlice - 1))) {
                    std::uint64_t seen = failure.load();
                    while (*bad < seen && !failure.compare_exchange_weak(seen, *bad)) {
                    }
                }
            }
        });
    }
    for (auto& worker : workers)
        worker.join();
    EXPECT_EQ(failure.load(), ~std::uint64_t{0})
        << "first failing pattern " << std::hex << failure.load();
}

} // namespace
} // namespace zarnel
