#include "accessibility/accessibility.h"
#include "app/application.h"
#include "app/caretblink.h"
#include "app/commandline.h"
#include "platform/native_shell.h"
#include "platform/settings_store.h"

#include <QApplication>

int main(int argc, char** argv) {
    zarnel::attachParentConsole();
    QApplication::setApplicationName(QStringLiteral("Zarnel"));
    QApplication::setOrganizationName(zarnel::kOrganizationName);
    QApplication::setDesktopFileName(QStringLiteral("org.tolvik.Zarnel"));
    // --help, --version, --print and a command line that does not read end here, before
    // anything needs a display.
    const zarnel::CommandLine commandLine = zarnel::handleCommandLine(argc, argv);
    if (commandLine.exitStatus) {
        return *commandLine.exitStatus;
    }
    // The pixel art is scaled by whole factors only, so that it stays crisp.
    QApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    // Without a display this ends the program with one line and exit status 1.
    const std::unique_ptr<QApplication> application =
        zarnel::startGuiApplication(argc, argv, commandLine);
    zarnel::installAccessibility();
    const zarnel::CaretBlinkTimeout caretBlink;
    zarnel::Application zarnelApp;
    zarnelApp.setStartValue(commandLine.startValue);
    zarnelApp.initInstance();
    // A refused start (sockets, screen depth) is a failure to a script; a closed window is
    // not.
    return zarnelApp.startRefused() ? 1 : 0;
}
