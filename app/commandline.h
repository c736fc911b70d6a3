#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include <QString>

class QApplication;

namespace zarnel {

// What the command line asks of the program.
struct CommandLine {
    // Set when the program ends here, without a window: after --help, --version or
    // --print (0), or after a command line that does not read (2).
    std::optional<int> exitStatus;
    // The value the main window opens with.
    std::uint32_t startValue = 0;
    // The window-system platform asked for with -platform (empty: Qt's choice), and the X
    // display named with -display (empty: DISPLAY's).
    QString platform;
    QString display;
};

// Reads the command line and does at once what needs no window: prints the help, the
// version or the table of texts for a value (under the saved settings, which it only
// reads), or one line on standard error for a command line it cannot read. It creates no
// GUI application, so none of this needs a display.
CommandLine handleCommandLine(int argc, char** argv);

// A piece of the command line as an error line names it: control characters become '?',
// and a text longer than 40 characters keeps its first 40 and "…".
QString echoForError(const QString& text);

// The GUI application of a window start. When it can open no display (none is set, the
// one set does not answer, or the platform asked for is missing), this prints one line on
// standard error and ends the program with exit status 1, instead of Qt's abort. Qt's
// messages while it starts are held back, and passed on only when it started.
std::unique_ptr<QApplication> startGuiApplication(int& argc, char** argv,
                                                  const CommandLine& commandLine);

// The line for a window start without a display, from what the environment and the
// command line named.
QString noDisplayMessage(const QString& platformOption, const QString& display,
                         const QString& waylandDisplay, const QString& qpaPlatform);

} // namespace zarnel
