#include "app/zarnelapp.h"

#include <QApplication>

int main(int argc, char** argv) {
    // The pixel art is scaled by whole factors only, so that it stays crisp.
    QApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zarnel"));
    QApplication::setOrganizationName(QStringLiteral("Tolvik_Zarnel"));
    zarnel::CZarnelApp zarnelApp;
    zarnelApp.InitInstance();
    return 0;
}
