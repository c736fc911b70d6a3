#pragma once

#include "platform/bitmaps.h"
#include "platform/surface.h"

#include <array>
#include <functional>
#include <optional>

namespace zarnel {

// The skin's picture slots: the 42 of the four panels, then the float panel's. "Bright"
// pictures are for the active column or panel, "Dim" ones for the others, "Hover" ones for
// the active column's sign toggle under the pointer; "Active" and "Inactive" pictures are
// drawn on the active (black) and inactive (0x333333) row background.
enum class SkinSlot : int {
    Header32Bright,
    Header32Dim,
    Header16Bright,
    Header16Dim,
    Header8Bright,
    Header8Dim,
    HeaderColorBright,
    HeaderColorDim,
    // The short S and U sign toggles of the byte panel.
    ShortSignedBright,
    ShortSignedDim,
    ShortSignedHover,
    ShortUnsignedBright,
    ShortUnsignedDim,
    ShortUnsignedHover,
    // The long Signed and Unsigned toggles of the 32- and 16-bit panels.
    SignedBright,
    SignedDim,
    SignedHover,
    UnsignedBright,
    UnsignedDim,
    UnsignedHover,
    // Row labels HEX:, OCT:, BIN:.
    LabelHexBright,
    LabelHexDim,
    LabelOctBright,
    LabelOctDim,
    LabelBinBright,
    LabelBinDim,
    // WEB: above WIN: beside the colour code fields.
    WebWinBright,
    WebWinDim,
    BitCellsOn,
    BitCellsOff,
    SliderFrameActive,
    SliderFrameInactive,
    SliderFrameFocused,
    SliderFrameFocusedInactive, // loaded, drawn by nothing
    CheckerDiscActive,
    CheckerDiscInactive,
    WhiteDiscActive,
    WhiteDiscInactive,
    RgbLabel,
    RgbaLabel,
    DiscMask,
    BitButtons,
    // The float panel's header, its SGN:, EXP: and FRC: labels and its sign's and
    // exponent's bit cell strips.
    HeaderFloatBright,
    HeaderFloatDim,
    LabelSignBright,
    LabelSignDim,
    LabelExponentBright,
    LabelExponentDim,
    LabelFractionBright,
    LabelFractionDim,
    BitCellsSignOn,
    BitCellsSignOff,
    BitCellsExponentOn,
    BitCellsExponentOff,
};

// The metrics of the bit-button picture: its left part holds the "0" button above the "1"
// button, its right part the "~" button.
enum class SkinMetric {
    PictureWidth,
    LeftHeight,   // "0" and "1" together
    LeftWidth,    // also the x of the right part within the picture
    ButtonHeight, // one of "0" and "1"
    RightWidth,
    RightHeight,
};

// The one set of bitmaps and metrics from which every value panel, bits bar, colour
// slider and colour picture draws. The main window owns it; panels borrow it.
class PanelSkin {
public:
    static constexpr int kSlotCount = 54;
    // The bitmap in each slot, in slot order.
    static constexpr std::array<BitmapId, kSlotCount> kSlotBitmaps = {
        BitmapId::Header32Bright,
        BitmapId::Header32Dim,
        BitmapId::Header16Bright,
        BitmapId::Header16Dim,
        BitmapId::Header8Bright,
        BitmapId::Header8Dim,
        BitmapId::HeaderColorBright,
        BitmapId::HeaderColorDim,
        BitmapId::ShortSignedBright,
        BitmapId::ShortSignedDim,
        BitmapId::ShortSignedHover,
        BitmapId::ShortUnsignedBright,
        BitmapId::ShortUnsignedDim,
        BitmapId::ShortUnsignedHover,
        BitmapId::ToggleSignedBright,
        BitmapId::ToggleSignedDim,
        BitmapId::ToggleSignedHover,
        BitmapId::ToggleUnsignedBright,
        BitmapId::ToggleUnsignedDim,
        BitmapId::ToggleUnsignedHover,
        BitmapId::LabelHexOnBlack,
        BitmapId::LabelHexOnGrey,
        BitmapId::LabelOctOnBlack,
        BitmapId::LabelOctOnGrey,
        BitmapId::LabelBinOnBlack,
        BitmapId::LabelBinOnGrey,
        BitmapId::WebWinLabelOnBlack,
        BitmapId::WebWinLabelOnGrey,
        BitmapId::BitCellsOn,
        BitmapId::BitCellsOff,
        BitmapId::SliderFrameOnBlack,
        BitmapId::SliderFrameOnGrey,
        BitmapId::SliderFrameFocusedOnBlack,
        BitmapId::SliderFrameFocusedOnGrey,
        BitmapId::CheckerDiscOnBlack,
        BitmapId::CheckerDiscOnGrey,
        BitmapId::WhiteDiscOnBlack,
        BitmapId::WhiteDiscOnGrey,
        BitmapId::RgbLabel,
        BitmapId::RgbaLabel,
        BitmapId::DiscMask,
        BitmapId::BitButtons,
        BitmapId::HeaderFloatBright,
        BitmapId::HeaderFloatDim,
        BitmapId::LabelSgnOnBlack,
        BitmapId::LabelSgnOnGrey,
        BitmapId::LabelExpOnBlack,
        BitmapId::LabelExpOnGrey,
        BitmapId::LabelFrcOnBlack,
        BitmapId::LabelFrcOnGrey,
        BitmapId::BitCellsSignOn,
        BitmapId::BitCellsSignOff,
        BitmapId::BitCellsExponentOn,
        BitmapId::BitCellsExponentOff};
    static constexpr Colorref kKeyColor = 0x666666;

    // A bitmap, or nothing when it cannot be had.
    using Loader = std::function<std::optional<Surface>(BitmapId id)>;

    // 26, 26, 13, 13, 13, 26 in the order of SkinMetric.
    constexpr int metric(SkinMetric m) const {
        switch (m) {
        case SkinMetric::PictureWidth:
        case SkinMetric::LeftHeight:
        case SkinMetric::RightHeight:
            return 26;
        case SkinMetric::LeftWidth:
        case SkinMetric::ButtonHeight:
        case SkinMetric::RightWidth:
            return 13;
        }
        return 0;
    }
    // The bitmap in a slot, or nullptr while the slot is empty.
    const Surface* slot(SkinSlot s) const;
    // 0 until loaded, then 0x666666.
    Colorref keyColor() const { return m_keyColor; }

    // Loads every slot from the resources, or from `loader` when given; a bitmap that
    // fails to load leaves its slot empty. Then sets the key colour.
    void loadSkinBitmaps(const Loader& loader = {});
    // Releases every slot, the last first.
    void release();

private:
    std::array<std::optional<Surface>, kSlotCount> m_slots;
    Colorref m_keyColor = 0;
};

} // namespace zarnel
