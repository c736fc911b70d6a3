/*
 * Checks the pixel surface by drawing on small surfaces and comparing the result with one worked
 * out separately: a set of points for fills, lines and frames, a per-pixel reference for block
 * copies. Tables of cases cover clipping, empty sizes and coordinates near the limits of int. The
 * last test covers views, which share borrowed pixels until they are written to.
 */
#include "platform/surface.h"

#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace zarnel {
namespace {

// The fourth byte is 11, while fill writes FF there, so an untouched pixel cannot be mistaken for
// a filled one.
constexpr Pixel kBackground = 0x11223344;
constexpr Colorref kRed = 0x0000FF;

Surface filledWith(int w, int h, Pixel p) {
    Surface s(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            s.setPixel(x, y, p);
    return s;
}

// Every pixel different, fourth byte included, so a copy from the wrong place shows.
Surface numbered(int w, int h) {
    Surface s(w, h);
    // Pixel (2, 1) becomes 0x02000201: row plus one in the top byte, column in the second, row in
    // the lowest.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            s.setPixel(x, y, Pixel(0x01000000u * Pixel(y + 1) + 0x100u * Pixel(x) + Pixel(y)));
    return s;
}

using PointSet = std::set<std::pair<int, int>>;

// Comparing whole sets catches pixels painted by mistake as well as pixels left out.
PointSet pixelsEqualTo(const Surface& s, Pixel p) {
    PointSet out;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (s.pixel(x, y) == p)
                out.insert({x, y});
    return out;
}

// Right and bottom are excluded, and a range without width or height gives the empty set.
PointSet rectPoints(int left, int top, int right, int bottom) {
    PointSet out;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            out.insert({x, y});
    return out;
}

TEST(Surface, NewSurfaceIsZeroAndBadSizesGiveNull) {
    const Surface s(3, 2);
    EXPECT_EQ(s.width(), 3);
    EXPECT_EQ(s.height(), 2);
    EXPECT_EQ(pixelsEqualTo(s, 0).size(), 6u);

    for (const auto& [w, h] : {std::pair{0, 5}, {5, 0}, {-1, 4}, {4, -3}}) {
        const Surface bad(w, h);
        EXPECT_TRUE(bad.isNull()) << w << "x" << h;
        EXPECT_EQ(bad.width() * bad.height(), 0);
    }
}

TEST(Surface, FillWritesColourWithOpaqueFourthByte) {
    Surface s = filledWith(2, 1, 0x00000000);
    // A Colorref keeps red in its lowest byte and a pixel keeps blue there, so the three colour
    // bytes swap ends.
    s.fill(0, 0, 1, 1, 0x00332211);
    EXPECT_EQ(s.pixel(0, 0), 0xFF112233u); // blue, green, red, fourth in memory order
    EXPECT_EQ(s.pixel(1, 0), 0u);
}

TEST(Surface, FillClipsAtEveryEdge) {
    struct Case {
        const char* name;
        int x, y, w, h;
        PointSet expected; // on an 8x6 surface
    };
    // With origin -2, -3 and size 4x5 the block ends at 2, 2, which leaves the 2x2 corner. In the
    // huge origin case x + w is 4294966000, beyond int, so a right edge summed in int would wrap
    // and could let the fill through.
    const std::vector<Case> cases = {
        {"inside", 2, 1, 3, 2, rectPoints(2, 1, 5, 3)},
        {"negative origin", -2, -3, 4, 5, rectPoints(0, 0, 2, 2)},
        {"beyond right and bottom", 6, 4, 10, 10, rectPoints(6, 4, 8, 6)},
        {"covers everything", -100, -100, 1000, 1000, rectPoints(0, 0, 8, 6)},
        {"entirely left", -5, 0, 5, 6, {}},
        {"entirely below", 0, 6, 8, 3, {}},
        {"zero width", 1, 1, 0, 3, {}},
        {"negative height", 1, 4, 3, -2, {}},
        {"huge origin does not overflow", 2147483000, 0, 2147483000, 6, {}},
        {"huge size from negative origin", -2147483647, -2147483647, 2147483647, 2147483647, {}},
    };
    for (const Case& c : cases) {
        Surface s = filledWith(8, 6, kBackground);
        s.fill(c.x, c.y, c.w, c.h, kRed);
        EXPECT_EQ(pixelsEqualTo(s, pixelFromColorref(kRed)), c.expected) << c.name;
        // Red and background must add up to all 48 pixels, so a pixel turned into some third value
        // fails too.
        EXPECT_EQ(pixelsEqualTo(s, kBackground).size() + c.expected.size(), 48u) << c.name;
    }
}

// Reference for a block copy, worked out per destination pixel.
Surface expectedCopy(const Surface& dst, int dx, int dy, int w, int h, const Surface& src, int sx,
                     int sy) {
    Surface out = dst;
    for (int y = 0; y < dst.height(); ++y)
        for (int x = 0; x < dst.width(); ++x) {
            // u and v are the pixel's offset inside the block. They are long long because with dy
            // = -2147483647 row 1 already gives 2147483648, one more than int holds.
            const long long u = 0LL + x - dx, v = 0LL + y - dy;
            const long long fx = sx + u, fy = sy + v;
            if (u >= 0 && u < w && v >= 0 && v < h && fx >= 0 && fx < src.width() && fy >= 0 &&
                fy < src.height())
                out.setPixel(x, y, src.pixel(int(fx), int(fy)));
        }
    return out;
}

TEST(Surface, CopyClipsAgainstSourceAndDestination) {
    struct Case {
        const char* name;
        int srcW, srcH;
        int dx, dy, w, h, sx, sy;
    };
    // A negative source origin also cuts the destination. With source -2, -3 the first two columns
    // and three rows of the block have nothing to read, so only (3, 4) and (4, 4) are written,
    // from source (0, 0) and (1, 0).
    const std::vector<Case> cases = {
        {"inside", 6, 5, 1, 1, 3, 2, 2, 1},
        {"negative destination origin", 6, 5, -2, -1, 4, 4, 0, 0},
        {"negative source origin", 6, 5, 1, 1, 4, 4, -2, -3},
        {"beyond right and bottom of destination", 6, 5, 6, 4, 5, 5, 0, 0},
        {"block larger than smaller source", 3, 2, 0, 0, 8, 6, 0, 0},
        {"larger source, offset into it", 40, 30, 0, 0, 8, 6, 20, 10},
        {"source origin beyond source", 6, 5, 0, 0, 4, 4, 6, 0},
        {"zero width", 6, 5, 0, 0, 0, 4, 0, 0},
        {"negative height", 6, 5, 0, 0, 4, -4, 0, 0},
        {"huge offsets do not overflow", 6, 5, 2147483647, -2147483647, 2147483647, 2147483647,
         -2147483647, 2147483647},
    };
    for (const Case& c : cases) {
        const Surface src = numbered(c.srcW, c.srcH);
        Surface dst = filledWith(8, 6, kBackground);
        const Surface expected = expectedCopy(dst, c.dx, c.dy, c.w, c.h, src, c.sx, c.sy);
        dst.copyFrom(c.dx, c.dy, c.w, c.h, src, c.sx, c.sy);
        EXPECT_EQ(dst, expected) << c.name;
    }
}

TEST(Surface, CopyCopiesAllFourBytes) {
    Surface src(1, 1);
    // The fourth byte is 00 here and FF in the target: unlike fill, a copy carries it over and
    // does not set it to FF.
    src.setPixel(0, 0, 0x00ABCDEF);
    Surface dst = filledWith(1, 1, 0xFF000000);
    dst.copyFrom(0, 0, 1, 1, src, 0, 0);
    EXPECT_EQ(dst.pixel(0, 0), 0x00ABCDEFu);
}

TEST(Surface, CopyWithinOneSurfaceReadsBeforeWriting) {
    // The offsets go both ways because a fixed loop order fails for one of them: at (1, 1),
    // copying rows downwards in place would overwrite source row 2 before it is read.
    for (const auto& [dx, dy] : {std::pair{1, 1}, {-1, -1}, {2, 0}, {0, -2}}) {
        Surface s = numbered(6, 5);
        // The reference reads from a second, separate surface, so the overlap cannot affect it.
        const Surface expected = expectedCopy(s, 1 + dx, 1 + dy, 3, 3, numbered(6, 5), 1, 1);
        s.copyFrom(1 + dx, 1 + dy, 3, 3, s, 1, 1);
        EXPECT_EQ(s, expected) << dx << "," << dy;
    }
}

TEST(Surface, KeyedCopyLeavesKeyColouredCornersUnpainted) {
    // A header-like picture: key-coloured corners (fourth bytes differ, which must not
    // matter), a body, and one pixel a single step away from the key.
    constexpr Colorref kKey = 0x666666;
    constexpr Pixel kBody = 0xFF00C000;
    Surface header = filledWith(10, 4, kBody);
    header.setPixel(0, 0, pixelFromColorref(kKey, 0x00));
    header.setPixel(9, 0, pixelFromColorref(kKey, 0xFF));
    header.setPixel(0, 3, pixelFromColorref(kKey, 0x12));
    header.setPixel(9, 3, pixelFromColorref(kKey, 0xFF));
    header.setPixel(5, 2, pixelFromColorref(0x666667));

    Surface panel = filledWith(12, 6, kBackground);
    // Header (x, y) lands on panel (x + 1, y + 1), so the near-key pixel (5, 2) is looked for at
    // (6, 3).
    panel.copyKeyed(1, 1, 10, 4, header, 0, 0, kKey);

    const PointSet corners = {{1, 1}, {10, 1}, {1, 4}, {10, 4}};
    for (const auto& [x, y] : corners)
        EXPECT_EQ(panel.pixel(x, y), kBackground) << x << "," << y;
    EXPECT_EQ(panel.pixel(6, 3), pixelFromColorref(0x666667));
    PointSet body = rectPoints(1, 1, 11, 5);
    for (const auto& p : corners)
        body.erase(p);
    body.erase({6, 3});
    EXPECT_EQ(pixelsEqualTo(panel, kBody), body);
}

TEST(Surface, KeyedCopyClipsLikeCopy) {
    const Surface src = numbered(6, 5);
    Surface dst = filledWith(8, 6, kBackground);
    const Surface expected = expectedCopy(dst, 5, -2, 6, 6, src, -1, 0);
    // No pixel of numbered() has this colour, since its third byte stays 0, so the result must
    // equal a plain copy.
    dst.copyKeyed(5, -2, 6, 6, src, -1, 0, 0x123456);
    EXPECT_EQ(dst, expected);
}

TEST(Surface, LineExcludesEndPoint) {
    struct Case {
        const char* name;
        int x0, y0, x1, y1;
        PointSet expected; // on a 10x8 surface
    };
    // The shallow case fixes the rounding: at x = 1 the exact y is 0.5 and row 0 is painted, at x
    // = 3 it is 1.5 and row 1 is painted. In the thirds case y is 0.67 at x = 2, which goes to row
    // 1.
    const std::vector<Case> cases = {
        {"horizontal", 1, 2, 5, 2, {{1, 2}, {2, 2}, {3, 2}, {4, 2}}},
        {"horizontal leftwards", 5, 2, 1, 2, {{5, 2}, {4, 2}, {3, 2}, {2, 2}}},
        {"vertical", 3, 1, 3, 4, {{3, 1}, {3, 2}, {3, 3}}},
        {"vertical upwards", 3, 4, 3, 1, {{3, 4}, {3, 3}, {3, 2}}},
        {"diagonal", 0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}},
        {"anti-diagonal", 4, 0, 1, 3, {{4, 0}, {3, 1}, {2, 2}}},
        {"shallow", 0, 0, 4, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {"shallow thirds", 0, 0, 3, 1, {{0, 0}, {1, 0}, {2, 1}}},
        {"steep", 0, 0, 2, 4, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
        {"single step", 7, 7, 8, 7, {{7, 7}}},
        {"start equals end", 4, 4, 4, 4, {}},
        {"clipped on both sides", -3, 5, 20, 5, rectPoints(0, 5, 10, 6)},
        {"clipped vertical", 9, -4, 9, 3, {{9, 0}, {9, 1}, {9, 2}}},
        {"outside entirely", -5, -1, 20, -1, {}},
    };
    for (const Case& c : cases) {
        Surface s = filledWith(10, 8, kBackground);
        s.line(c.x0, c.y0, c.x1, c.y1, kRed);
        EXPECT_EQ(pixelsEqualTo(s, pixelFromColorref(kRed)), c.expected) << c.name;
    }
}

TEST(Surface, LineWithExtremeCoordinatesStaysOnTheSurface) {
    Surface s = filledWith(10, 8, kBackground);
    // The lowest int is written as a difference because 2147483648 is no int literal. The line is
    // 4294967295 pixels long, so its length does not fit into int either.
    s.line(-2147483647 - 1, 4, 2147483647, 4, kRed);
    EXPECT_EQ(pixelsEqualTo(s, pixelFromColorref(kRed)), rectPoints(0, 4, 10, 5));

    // A steep line through the whole int range crosses the surface within one column.
    Surface t = filledWith(10, 8, kBackground);
    t.line(5, -2147483647 - 1, 6, 2147483647, kRed);
    const PointSet lit = pixelsEqualTo(t, pixelFromColorref(kRed));
    // One pixel for each of the 8 rows. The step from column 5 to 6 comes halfway through the
    // range, close to y = 0, so either column is accepted.
    EXPECT_EQ(lit.size(), 8u);
    for (const auto& [x, y] : lit)
        EXPECT_TRUE(x == 5 || x == 6) << x << "," << y;
}

TEST(Surface, FrameRectTouchesOnlyItsOutline) {
    Surface s = filledWith(200, 100, kBackground);
    s.frameRect({79, 55, 163, 75}, kRed);
    // Right and bottom of the rectangle are excluded, so the last painted column is 162 and the
    // last row 74.
    PointSet outline = rectPoints(79, 55, 163, 56);
    outline.merge(rectPoints(79, 74, 163, 75));
    outline.merge(rectPoints(79, 55, 80, 75));
    outline.merge(rectPoints(162, 55, 163, 75));
    EXPECT_EQ(pixelsEqualTo(s, pixelFromColorref(kRed)), outline);

    // Column 100 crosses the inside of the frame, so only the top and bottom rows may be lit
    // there.
    std::set<int> rows;
    for (const auto& p : pixelsEqualTo(s, pixelFromColorref(kRed)))
        if (p.first == 100)
            rows.insert(p.second);
    EXPECT_EQ(rows, (std::set<int>{55, 74}));
}

TEST(Surface, FrameRectOfThinAndEmptyRects) {
    Surface s = filledWith(6, 4, kBackground);
    s.frameRect({1, 1, 5, 2}, kRed); // one row high
    EXPECT_EQ(pixelsEqualTo(s, pixelFromColorref(kRed)), rectPoints(1, 1, 5, 2));

    Surface t = filledWith(6, 4, kBackground);
    // A rectangle without width paints nothing, though it is three rows high; the next one lies
    // wholly off the surface.
    t.frameRect({3, 1, 3, 4}, kRed);
    t.frameRect({-4, -4, -1, -1}, kRed);
    EXPECT_EQ(pixelsEqualTo(t, kBackground).size(), 24u);
}

// A view reads borrowed pixels in place and copies them on its first write, so the
// borrowed memory (read-only in the program) is never written.
TEST(Surface, ViewCopiesOnFirstWriteAndLeavesTheBorrowedPixelsAlone) {
    const std::array<Pixel, 6> borrowed = {1, 2, 3, 4, 5, 6};
    const Surface view = Surface::view(borrowed.data(), 3, 2);
    EXPECT_TRUE(view.isView());
    // The same address, not just equal values, shows that the row is read in place.
    EXPECT_EQ(view.row(1), borrowed.data() + 3);
    EXPECT_EQ(view.pixel(2, 1), 6u);
    Surface owned(3, 2);
    owned.copyFrom(0, 0, 3, 2, view, 0, 0);
    EXPECT_TRUE(owned == view);

    // Copying the view does not detach it from the borrowed pixels; the write that follows does,
    // and it must keep the five pixels it does not touch.
    Surface copy = view;
    copy.setPixel(0, 0, 9);
    EXPECT_FALSE(copy.isView());
    EXPECT_EQ(copy.pixel(0, 0), 9u);
    EXPECT_EQ(copy.pixel(2, 1), 6u);
    EXPECT_EQ(borrowed[0], 1u);
    EXPECT_FALSE(copy == view);

    Surface filled = view;
    filled.fill(0, 0, 3, 2, 0x000000);
    EXPECT_EQ(borrowed, (std::array<Pixel, 6>{1, 2, 3, 4, 5, 6}));
    // A null pointer gives a null surface even with a valid size.
    EXPECT_TRUE(Surface::view(nullptr, 3, 2).isNull());
}

} // namespace
} // namespace zarnel
