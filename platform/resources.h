#pragma once

#include "platform/bitmaps.h"
#include "platform/surface.h"

#include <optional>

#include <QIcon>
#include <QString>

namespace zarnel {

// A bitmap resource (res/bitmaps/NNN.png, embedded). 24-bit bitmaps come back as opaque
// pixels (fourth byte 0xFF); 32-bit ones keep their straight alpha in the fourth byte.
// Nothing when the bitmap is not embedded.
std::optional<Surface> loadBitmapResource(BitmapId id);

// bits per pixel of a bitmap resource as stored: 24 or 32; 0 when it is not embedded.
int bitmapResourceDepth(BitmapId id);

// The string resources, by their resource numbers.
enum class StringId {
    AboutItem = 101,      // the About item of the window menu
    DepthMessage = 102,   // the refusal of a screen below 24 bits, a printf format
    SocketsMessage = 103, // the failed sockets start-up
};

// A string resource; empty for a number that names none.
QString loadStringResource(StringId id);

// The window icon, icon group 206, in 16, 32 and 48 pixels.
QIcon appIcon();

} // namespace zarnel
