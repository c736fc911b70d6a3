#pragma once

#include <cstddef>
#include <span>

namespace zarnel {

// One bitmap resource as the build embeds it: its pixels, width x height 32-bit pixels in
// rows from the top, start `offset` bytes into embeddedBitmapPixels() (a multiple of 64).
// depth is 24 for an opaque bitmap (fourth byte 0xFF) and 32 for one with straight alpha.
struct EmbeddedBitmap {
    int id;
    int width;
    int height;
    int depth;
    std::size_t offset;
};

// Every embedded bitmap, by ascending resource number.
std::span<const EmbeddedBitmap> embeddedBitmaps();
// The read-only block that holds their pixels.
const unsigned char* embeddedBitmapPixels();

} // namespace zarnel
