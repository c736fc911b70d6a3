#pragma once

#include "platform/surface.h"

#include <optional>

#include <QString>

class QWidget;

namespace zarnel {

// The application name: caption of every message box of the program.
inline constexpr char16_t kAppName[] = u"Zarnel";

// Modal message box: the text, an OK button, the warning icon and kAppName as caption.
// After it closes the owner's window is activated again, so the focus returns where it
// was even without a window manager.
void ShowAppMessage(QWidget* owner, const QString& text);

// Modal colour chooser starting from `initial` (0x00BBGGRR; preselected only when it is
// not 0). The chosen 24-bit colour, or nothing on cancel.
std::optional<Colorref> ChooseColor(QWidget* owner, Colorref initial);

// Bits per pixel of the primary screen and its logical dots per inch (vertical).
int ScreenColorDepth();
int LogicalDpiY();

// Sockets start-up: on Windows WSAStartup 1.1 accepting only 1.1; elsewhere nothing to
// start, so it succeeds. Tests can force the result.
bool StartSockets();
void SetSocketsStartupResultForTesting(std::optional<bool> result);

// Tests can replace the modal dialogs above: a hook set here is called instead of
// showing the box or the chooser.
struct DialogHooks {
    // Called with the message text instead of showing the box.
    void (*message)(QWidget* owner, const QString& text) = nullptr;
    // Called instead of the colour chooser; returns what the chooser would.
    std::optional<Colorref> (*chooseColor)(QWidget* owner, Colorref initial) = nullptr;
};
void SetDialogHooksForTesting(const DialogHooks& hooks);

} // namespace zarnel
