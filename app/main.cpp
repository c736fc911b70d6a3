#include "app/zarnelapp.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zarnel"));
    QApplication::setOrganizationName(QStringLiteral("Tolvik_Zarnel"));
    zarnel::CZarnelApp zarnelApp;
    zarnelApp.InitInstance();
    return 0;
}
