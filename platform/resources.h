#pragma once

#include "platform/surface.h"

#include <optional>

#include <QIcon>
#include <QString>

namespace zarnel {

// Bitmap resource by number (res/bitmaps/NNN.png, embedded). 24-bit bitmaps come back as
// opaque pixels (fourth byte 0xFF); 32-bit ones keep their straight alpha in the fourth
// byte. Nothing when the number is unknown.
std::optional<Surface> LoadBitmapResource(int id);

// Bits per pixel of a bitmap resource as stored: 24 or 32; 0 when unknown.
int BitmapResourceDepth(int id);

// String resource by number (101, 102, 103); empty when unknown.
QString LoadStringResource(int id);

// The window icon, icon group 206, in 16, 32 and 48 pixels.
QIcon AppIcon();

} // namespace zarnel
