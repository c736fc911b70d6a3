#pragma once

#include "core/geometry.h"
#include "platform/surface.h"

#include <array>
#include <cstdint>

namespace zarnel {

class PanelSkin;

// The colour panel's pictures as pure functions over a surface: they read nothing but
// their arguments, so every pixel can be checked without a window. The value is read as
// 0xAABBGGRR (byte 0 red, byte 1 green, byte 2 blue, byte 3 alpha). All blends are in
// double precision and truncate toward zero.

// Checkerboard squares, COLORREF values.
inline constexpr Colorref kCheckerGrey = 0xB4B4B4;
inline constexpr Colorref kCheckerWhite = 0xFFFFFF;
inline constexpr int kCheckerSquare = 4;

// panel-frame geometry of the colour boxes (panel client coordinates).
inline constexpr Colorref kColorBoxOutline = 0x999999;
inline constexpr Rect kRgbBoxOutline{79, 55, 163, 75};
inline constexpr Rect kRgbaBoxOutline{79, 74, 163, 94}; // shares row 74 with the RGB box
inline constexpr Rect kSampleAreaRect{79, 55, 163, 94};
inline constexpr Point kRgbBoxInner{80, 56};
inline constexpr Point kRgbaBoxInner{80, 75};
inline constexpr int kColorBoxInnerWidth = 82;
inline constexpr int kColorBoxInnerHeight = 18;

// The tri-circle picture: a 72 x 72 background with a 66 x 63 work image of three
// 44 x 44 discs composited into it.
inline constexpr int kTriCircleSize = 72;
inline constexpr int kTriCircleWorkWidth = 66;
inline constexpr int kTriCircleWorkHeight = 63;
inline constexpr int kDiscMaskSize = 44;

// A channel slider's track image (the ramp between "MAX" and "MIN").
inline constexpr int kRampWidth = 256;
inline constexpr int kRampHeight = 13;

// trunc(under (1 - a) + over a): `over` at opacity a (0..1) on `under`.
constexpr std::uint8_t blendByte(std::uint8_t under, std::uint8_t over, double a) {
    return std::uint8_t(int(double(under) * (1.0 - a) + double(over) * a));
}

// 4 x 4 squares from (left, top), grey where column + row is even, white where odd; the
// squares at the right and bottom edges are cut to the rectangle.
void drawCheckerboard(Surface& dc, const Rect& r);

// The colour of `value` at the opacity of its byte 3 over what `r` of dc already shows.
// The fourth byte of each pixel is kept.
void drawAlphaFill(Surface& dc, const Rect& r, std::uint32_t value);

// Swatches 0-2 take the pure red, green or blue of their channel; swatch 3 the colour at
// its own opacity over a checkerboard. Rectangles in dc's coordinates.
void paintChannelSwatches(Surface& dc, const std::array<Rect, 4>& swatches, std::uint32_t value);

// The tri-circle background of the skin for the setting and the panel state (slots 34-37),
// or nullptr while that slot is empty.
const Surface* triCircleBackground(const PanelSkin& skin, bool applyAlpha, bool active);
// The disc mask of the skin (slot 40), or nullptr.
const Surface* triCircleMask(const PanelSkin& skin);

// The three discs stamped with `mask` (only its fourth byte, the alpha, is read), made
// translucent by the value's alpha when `applyAlpha`, and composited into a copy of
// `background`, which lands at `topLeft` of dc. Draws nothing without a background; a
// missing mask leaves the bare background.
void paintTriCircle(Surface& dc, Point topLeft, std::uint32_t value, const Surface* background,
                    const Surface* mask, bool applyAlpha);

// The two outlined sample boxes in panel coordinates: the colour without alpha and the
// colour with alpha over a checkerboard, each with its label (fourth byte = alpha) laid
// over its top-left corner. A missing label is skipped.
void paintColorBoxes(Surface& dc, std::uint32_t value, const Surface* rgbLabel,
                     const Surface* rgbaLabel);

// The 256 x 13 ramp of a channel slider with the given column selector: red (9), green
// (10) and blue (5) run from the full channel at x 0 to black at x 255; alpha (6) is the
// value's colour at opacity (255 - x) / 255 over a checkerboard. A null surface for any
// other selector.
Surface buildSliderRamp(int selector, std::uint32_t value);

} // namespace zarnel
