#pragma once

#include "platform/surface.h"

#include <optional>

#include <QString>
#include <QStringView>

class QWidget;

namespace zarnel {

// The application name: caption of every message box of the program (translated where it
// is shown).
inline constexpr char kAppName[] = QT_TRANSLATE_NOOP("zarnel::services", "Zarnel");

// Modal message box: the text, an OK button, the warning icon and kAppName as caption.
// After it closes the owner's window is activated again, so the focus returns where it
// was even without a window manager.
void showAppMessage(QWidget* owner, const QString& text);

// Modal colour chooser starting from `initial` (0x00BBGGRR; preselected only when it is
// not 0). The chosen 24-bit colour, or nothing on cancel.
std::optional<Colorref> chooseColor(QWidget* owner, Colorref initial);

// What the window system behind the running platform plugin lets the program do with its
// own top-level windows. Everything that differs between X11 and Wayland is decided here,
// from the plugin's name, and nowhere else.
struct WindowSystem {
    // The program may place its top-level windows and move them by hand. Under Wayland the
    // compositor owns placement: a client can neither learn nor set where its window is.
    bool placesTopLevels = true;
    // Every window is composed from 32-bit buffers whatever the screen reports (Wayland's
    // shared-memory formats always include XRGB8888), so a low or unknown depth is not a
    // reason to refuse the screen.
    bool alwaysTrueColor = false;
    // A window may ask to stay above the others. Wayland's protocol gives a client no such
    // request: the compositor alone decides the stacking.
    bool keepsWindowsOnTop = true;
};
WindowSystem windowSystemFor(QStringView platformName);
WindowSystem currentWindowSystem();

// bits per pixel of the primary screen, as the start-up check should judge it, and the
// screen's logical dots per inch (vertical).
int screenColorDepth();
int screenColorDepthFor(const WindowSystem& system, int reportedDepth);
int logicalDpiY();

// Makes a top-level window stay above the other windows (or no longer), shown or not; a
// shown window keeps its place and native window.
void setStaysOnTop(QWidget* window, bool onTop);
// Whether a widget's top-level window stays above the others.
bool staysOnTop(const QWidget* widget);
// A dialog of `owner` opens above it even when the owner's window stays on top, as every
// dialog of such a window has to: call before showing it.
void keepAboveOwner(QWidget* dialog, const QWidget* owner);

// Centres a top-level window in the primary screen's available area, where the program
// places its windows; elsewhere the compositor places it and this does nothing.
void centerOnPrimaryScreen(QWidget* window, const WindowSystem& system = currentWindowSystem());

// Hands a drag of `widget`'s top-level window by its surface to the window system, for a
// left press that has just arrived. Manual: the window system declined and the caller may
// move the window by hand with the pointer; None: nothing can move it (a compositor that
// refuses the move also refuses any position the program would set).
enum class SurfaceMove { System, Manual, None };
SurfaceMove startSurfaceMove(QWidget* widget, const WindowSystem& system = currentWindowSystem());

// Sockets start-up: on Windows WSAStartup 1.1 accepting only 1.1; elsewhere nothing to
// start, so it succeeds. Tests can force the result.
bool startSockets();
void setSocketsStartupResultForTesting(std::optional<bool> result);

// Tests can replace the modal dialogs above: a hook set here is called instead of
// showing the box or the chooser.
struct DialogHooks {
    // Called with the message text instead of showing the box.
    void (*message)(QWidget* owner, const QString& text) = nullptr;
    // Called instead of the colour chooser; returns what the chooser would.
    std::optional<Colorref> (*chooseColor)(QWidget* owner, Colorref initial) = nullptr;
};
void setDialogHooksForTesting(const DialogHooks& hooks);

} // namespace zarnel
