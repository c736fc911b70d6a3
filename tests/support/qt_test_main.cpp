// Entry point for tests that need Qt: one QApplication for every test of the executable,
// on the offscreen platform unless the environment asks for another (on Linux), with a
// private configuration directory.
#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
#ifndef _WIN32
    // On Windows the tests use the system's own platform: Qt's offscreen platform needs
    // FreeType, which the Windows build leaves out.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
#endif
    // Settings written by a test never reach the user's own configuration.
    QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
