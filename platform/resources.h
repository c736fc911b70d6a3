#pragma once

#include "platform/surface.h"

#include <optional>

#include <QIcon>
#include <QString>

namespace zarnel {

// bitmap resource by number (res/bitmaps/NNN.png, embedded). 24-bit bitmaps come back as
// opaque pixels (fourth byte 0xFF); 32-bit ones keep their straight alpha in the fourth
// byte. Nothing when the number is unknown.
std::optional<Surface> loadBitmapResource(int id);

// bits per pixel of a bitmap resource as stored: 24 or 32; 0 when unknown.
int bitmapResourceDepth(int id);

// String resource by number (101, 102, 103); empty when unknown.
QString loadStringResource(int id);

// The window icon, icon group 206, in 16, 32 and 48 pixels.
QIcon appIcon();

} // namespace zarnel
