#pragma once

// Every bitmap the program carries, by resource number, with its size and depth. This is
// the one table of them: the panel skin, the artwork generator and the artwork test all
// read it. Standard library only, so that the generator reads it without the platform
// layer.

#include <array>

namespace zarnel {

// resource numbers of the bitmaps. "Bright" pictures are for the active column or panel,
// "Dim" ones for the others, "Hover" ones for a sign toggle under the pointer; "OnBlack"
// and "OnGrey" name the background (0x000000 or 0x333333) a picture is drawn on.
enum class BitmapId : int {
    Background = 130, // main window, behind the panels
    ToggleUnsignedBright = 137,
    Header8Dim = 138,
    Header8Bright = 139,
    Header16Dim = 140,
    Header16Bright = 141,
    Header32Dim = 142,
    Header32Bright = 143,
    LabelBinOnGrey = 144,
    LabelBinOnBlack = 145,
    BitCellsOff = 146, // 33 numbered tiles for bits that are 0
    BitCellsOn = 147,  // the same for bits that are 1
    LabelHexOnGrey = 148,
    LabelHexOnBlack = 149,
    LabelOctOnGrey = 150,
    LabelOctOnBlack = 151,
    ShortSignedDim = 152,
    ShortSignedBright = 153,
    ToggleSignedDim = 154,
    ToggleSignedBright = 155,
    ShortUnsignedDim = 156,
    ShortUnsignedBright = 157,
    ToggleUnsignedDim = 158,
    ShortSignedHover = 160,
    ToggleSignedHover = 161,
    ShortUnsignedHover = 162,
    ToggleUnsignedHover = 163,
    HeaderColorDim = 164,
    HeaderColorBright = 165,
    SliderFrameOnGrey = 166,
    SliderFrameOnBlack = 167,
    CheckerDiscOnBlack = 170,
    CheckerDiscOnGrey = 171,
    DiscMask = 172,
    SettingsButton = 173,
    Logo = 175,
    WhiteDiscOnGrey = 176,
    WhiteDiscOnBlack = 177,
    SliderMarkers = 178,
    SliderFrameFocusedOnGrey = 179,
    SliderFrameFocusedOnBlack = 180,
    RgbaLabel = 181,
    RgbLabel = 182,
    WebWinLabelOnGrey = 183,
    WebWinLabelOnBlack = 184,
    BitButtons = 185,
    SettingsButtonBright = 195,
    CloseButton = 196,
    CloseButtonBright = 197,
    AboutButton = 198,
    AboutButtonBright = 199,
    OkButton = 203,
    OkButtonBright = 204,
    AboutPicture = 205,
    // The float panel: its header, the row labels of its sign, exponent and fraction, and
    // the bit cell strips of its sign and exponent (the fraction's are 146 and 147).
    HeaderFloatDim = 210,
    HeaderFloatBright = 211,
    LabelSgnOnGrey = 212,
    LabelSgnOnBlack = 213,
    LabelExpOnGrey = 214,
    LabelExpOnBlack = 215,
    LabelFrcOnGrey = 216,
    LabelFrcOnBlack = 217,
    BitCellsSignOff = 218,
    BitCellsSignOn = 219,
    BitCellsExponentOff = 220,
    BitCellsExponentOn = 221,
    // What the main window shows below the background and the logo strip while the float
    // panel makes it taller.
    BackgroundBelow = 222,
    LogoBelow = 223,
};

// The number by which the resources know a bitmap: its file res/bitmaps/NNN.png and its row
// in the embedded table.
constexpr int resourceNumber(BitmapId id) {
    return static_cast<int>(id);
}

// A bitmap's size in pixels and whether it is a 32-bit picture with an alpha channel (the
// others are 24-bit).
struct BitmapInfo {
    BitmapId id;
    int width;
    int height;
    bool alpha;
};

inline constexpr std::array<BitmapInfo, 68> kBitmaps = {{
    {BitmapId::Background, 550, 600, false},
    {BitmapId::ToggleUnsignedBright, 75, 24, false},
    {BitmapId::Header8Dim, 483, 26, false},
    {BitmapId::Header8Bright, 483, 26, false},
    {BitmapId::Header16Dim, 483, 26, false},
    {BitmapId::Header16Bright, 483, 26, false},
    {BitmapId::Header32Dim, 483, 26, false},
    {BitmapId::Header32Bright, 483, 26, false},
    {BitmapId::LabelBinOnGrey, 36, 18, false},
    {BitmapId::LabelBinOnBlack, 36, 18, false},
    {BitmapId::BitCellsOff, 462, 14, false},
    {BitmapId::BitCellsOn, 462, 14, false},
    {BitmapId::LabelHexOnGrey, 36, 18, false},
    {BitmapId::LabelHexOnBlack, 36, 18, false},
    {BitmapId::LabelOctOnGrey, 36, 18, false},
    {BitmapId::LabelOctOnBlack, 36, 18, false},
    {BitmapId::ShortSignedDim, 20, 24, false},
    {BitmapId::ShortSignedBright, 20, 24, false},
    {BitmapId::ToggleSignedDim, 75, 24, false},
    {BitmapId::ToggleSignedBright, 75, 24, false},
    {BitmapId::ShortUnsignedDim, 20, 24, false},
    {BitmapId::ShortUnsignedBright, 20, 24, false},
    {BitmapId::ToggleUnsignedDim, 75, 24, false},
    {BitmapId::ShortSignedHover, 20, 24, false},
    {BitmapId::ToggleSignedHover, 75, 24, false},
    {BitmapId::ShortUnsignedHover, 20, 24, false},
    {BitmapId::ToggleUnsignedHover, 75, 24, false},
    {BitmapId::HeaderColorDim, 483, 26, false},
    {BitmapId::HeaderColorBright, 483, 26, false},
    {BitmapId::SliderFrameOnGrey, 311, 15, false},
    {BitmapId::SliderFrameOnBlack, 311, 15, false},
    {BitmapId::CheckerDiscOnBlack, 72, 72, false},
    {BitmapId::CheckerDiscOnGrey, 72, 72, false},
    {BitmapId::DiscMask, 44, 44, true},
    {BitmapId::SettingsButton, 32, 32, true},
    {BitmapId::Logo, 58, 600, false},
    {BitmapId::WhiteDiscOnGrey, 72, 72, false},
    {BitmapId::WhiteDiscOnBlack, 72, 72, false},
    {BitmapId::SliderMarkers, 10, 3, false},
    {BitmapId::SliderFrameFocusedOnGrey, 311, 15, false},
    {BitmapId::SliderFrameFocusedOnBlack, 311, 15, false},
    {BitmapId::RgbaLabel, 38, 18, true},
    {BitmapId::RgbLabel, 31, 18, true},
    {BitmapId::WebWinLabelOnGrey, 37, 33, false},
    {BitmapId::WebWinLabelOnBlack, 37, 33, false},
    {BitmapId::BitButtons, 26, 26, false},
    {BitmapId::SettingsButtonBright, 32, 32, true},
    {BitmapId::CloseButton, 32, 32, true},
    {BitmapId::CloseButtonBright, 32, 32, true},
    {BitmapId::AboutButton, 32, 32, true},
    {BitmapId::AboutButtonBright, 32, 32, true},
    {BitmapId::OkButton, 32, 32, true},
    {BitmapId::OkButtonBright, 32, 32, true},
    {BitmapId::AboutPicture, 421, 263, false},
    {BitmapId::HeaderFloatDim, 483, 26, false},
    {BitmapId::HeaderFloatBright, 483, 26, false},
    {BitmapId::LabelSgnOnGrey, 36, 18, false},
    {BitmapId::LabelSgnOnBlack, 36, 18, false},
    {BitmapId::LabelExpOnGrey, 36, 18, false},
    {BitmapId::LabelExpOnBlack, 36, 18, false},
    {BitmapId::LabelFrcOnGrey, 36, 18, false},
    {BitmapId::LabelFrcOnBlack, 36, 18, false},
    {BitmapId::BitCellsSignOff, 462, 14, false},
    {BitmapId::BitCellsSignOn, 462, 14, false},
    {BitmapId::BitCellsExponentOff, 462, 14, false},
    {BitmapId::BitCellsExponentOn, 462, 14, false},
    {BitmapId::BackgroundBelow, 550, 134, false},
    {BitmapId::LogoBelow, 58, 134, false},
}};

// The entry of a bitmap; nullptr for an id that is none of them.
constexpr const BitmapInfo* findBitmap(BitmapId id) {
    for (const BitmapInfo& b : kBitmaps) {
        if (b.id == id) {
            return &b;
        }
    }
    return nullptr;
}

// The entry of the bitmap a resource number names (a file name, an embedded table's row);
// nullptr for a number that is none of them.
constexpr const BitmapInfo* findBitmapByNumber(int number) {
    for (const BitmapInfo& b : kBitmaps) {
        if (resourceNumber(b.id) == number) {
            return &b;
        }
    }
    return nullptr;
}

} // namespace zarnel
