#pragma once

// The program's table of bitmaps; the generator is built without the program's include
// path.
#include "../../platform/bitmaps.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <vector>

namespace zarnel::art {

// One finished picture: where it goes under res/ and what it looks like.
struct Picture {
    int id = 0;   // resource number: a bitmap's resourceNumber, 206 for every icon size
    QString file; // path relative to res/
    QImage image; // Format_RGB32 for 24-bit pictures, Format_ARGB32 for 32-bit ones
};

// panel skin pictures: headers, sign toggles, row labels, bit strips, bit buttons.
std::vector<Picture> drawPanelArt();
// Colour controls: slider frames and markers, tri-circle backgrounds, disc mask, box
// labels.
std::vector<Picture> drawControlArt();
// Main window and dialogs: background, logo strip, image buttons, About picture, icons.
std::vector<Picture> drawWindowArt();

// Pictures for the desktop only, not carried in the program: the 256-pixel icon that
// launchers and software centres show.
std::vector<Picture> drawDesktopArt();

// The application icon at every size the Windows icon file carries, smallest first.
std::vector<QImage> drawWindowsIconSizes();
// A Windows .ico file of the given square images.
QByteArray icoFile(const std::vector<QImage>& sizes);

// The contact sheet: every bitmap at twice its size with its number.
QImage drawContactSheet(const std::vector<Picture>& pictures);

// A mock-up of the main window built from the pictures, for looking at them in place.
QImage drawPreview(const std::vector<Picture>& pictures);

// Picture helpers shared by the drawing files: a bitmap of the program's table as a 24-bit
// or a 32-bit picture.
Picture bitmap24(BitmapId id, const QImage& image);
Picture bitmap32(BitmapId id, const QImage& image);

} // namespace zarnel::art
