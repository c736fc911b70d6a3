#include "core/value.h"

namespace zarnel {

int selectorWidth(int selector) {
    if ((selector & (8 | 4)) == 0)
        return 32;
    if ((selector & (1 | 2)) == 0)
        return 16;
    return 8;
}

int selectorShift(int selector) {
    int half = 0;
    if ((selector & 8) != 0)
        half = 0;
    else if ((selector & 4) != 0)
        half = 16;
    else
        return 0;
    return (selector & 1) == 0 && (selector & 2) != 0 ? half + 8 : half;
}

std::uint32_t selectorMask(int selector) {
    const int width = selectorWidth(selector);
    const std::uint32_t low = width == 32 ? 0xFFFFFFFFu : (std::uint32_t{1} << width) - 1;
    return low << selectorShift(selector);
}

std::uint32_t readSelectedBits(std::uint32_t value, int selector) {
    return (value & selectorMask(selector)) >> selectorShift(selector);
}

std::uint32_t writeSelectedBits(std::uint32_t value, int selector, std::uint32_t number) {
    const std::uint32_t mask = selectorMask(selector);
    return (value & ~mask) | ((number << selectorShift(selector)) & mask);
}

int getColumnSelector(PanelKind kind, int column) {
    if (column < 1 || column > columnCount(kind))
        return -1;
    switch (kind) {
    case PanelKind::Bits32:
    case PanelKind::Float:
        return kSelectorWhole;
    case PanelKind::Bits16:
        return column == 1 ? kSelectorLow16 : kSelectorHigh16;
    default:
        return (column <= 2 ? 8 : 4) + (column % 2 == 1 ? 1 : 2);
    }
}

std::uint32_t columnDecNumber(std::uint32_t value, int selector, bool isSigned) {
    const std::uint32_t bits = readSelectedBits(value, selector);
    const int width = selectorWidth(selector);
    if (!isSigned || width == 32)
        return bits;
    const std::uint32_t top = std::uint32_t{1} << (width - 1);
    return (bits & top) != 0 ? bits | ~((top << 1) - 1) : bits;
}

SignFlags signFlagsFromSet(PanelKind kind, std::uint32_t signSet, const SignFlags& current) {
    SignFlags flags = current;
    if (!isNumberKind(kind))
        return flags;
    const int count = columnCount(kind);
    for (int i = 0; i < count; ++i)
        flags[static_cast<std::size_t>(i)] = ((signSet >> i) & 1u) != 0;
    return flags;
}

std::uint32_t signSetFromFlags(PanelKind kind, const SignFlags& flags) {
    if (!isNumberKind(kind))
        return 0;
    std::uint32_t set = 0;
    const int count = columnCount(kind);
    for (int i = 0; i < count; ++i)
        if (flags[static_cast<std::size_t>(i)])
            set |= std::uint32_t{1} << i;
    return set;
}

int mapByteColumn(PanelKind kind, int byteColumn) {
    if (byteColumn < 1 || byteColumn > 4)
        return 0;
    switch (kind) {
    case PanelKind::Bits32:
    case PanelKind::Float:
        return 1;
    case PanelKind::Bits16:
        return byteColumn >= 3 ? 2 : 1;
    case PanelKind::Bits8:
    case PanelKind::Color:
        return byteColumn;
    default:
        return 0;
    }
}

} // namespace zarnel
