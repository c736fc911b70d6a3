#pragma once

#include <optional>

#include <QByteArray>
#include <QString>
#include <QWindow>

class QWidget;

namespace zarnel {

// What the program asks of the native window system beyond Qt: on Windows only; elsewhere
// these do nothing.

// On Windows the program is a GUI-subsystem executable: started from the desktop it opens
// no console window, and started from a console its standard streams lead nowhere. This
// attaches to the console of the process that started it, so that --help, --version,
// --print and error lines are written there. A stream that already leads somewhere (a
// pipe, a file) is kept.
void attachParentConsole();

// Appends a separator and an item with the command id and text to the window's system
// menu. False where there is no such menu (not Windows, or the window has none).
bool appendSystemMenuItem(QWidget* window, unsigned commandId, const QString& text);

// Appends a checkable item with the command id and text to the window's system menu, after
// what is there, and checks it. False where there is no such menu.
bool appendSystemMenuCheckItem(QWidget* window, unsigned commandId, const QString& text,
                               bool checked);
// Puts a checkable item with the command id and text into the window's system menu,
// checked or not: right before the item of `beforeCommandId`, or at the end when the menu
// has none. False where there is no such menu.
bool insertSystemMenuCheckItem(QWidget* window, unsigned beforeCommandId, unsigned commandId,
                               const QString& text, bool checked);
// Checks or clears an item added by either.
void checkSystemMenuItem(QWidget* window, unsigned commandId, bool checked);

// The native window that a release of the left mouse button went to, from a native event
// (a native event filter's arguments): on X11 the window that took the press, whichever
// window the pointer is over then; on Windows the window under the pointer. Nullopt for any
// other event, and under Wayland, whose events carry no place on the screen.
std::optional<WId> leftButtonReleaseWindow(const QByteArray& eventType, void* message);

// The command id of a system-menu command carried by a native event (a nativeEvent's
// arguments), with the system's four low bits masked off; nullopt for any other event.
std::optional<unsigned> systemMenuCommand(const QByteArray& eventType, void* message);

} // namespace zarnel
