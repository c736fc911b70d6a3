// The floor Zarnel's start-up is measured against: a bare Qt Widgets window holding 40 line
// edits, built with the same compiler settings. With --focus it activates its window, so
// that its first line edit has the focus and blinks its caret, as Zarnel's first field does.
#include <QApplication>
#include <QGridLayout>
#include <QLineEdit>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    auto* grid = new QGridLayout(&window);
    constexpr int kEdits = 40;
    constexpr int kColumns = 4;
    for (int i = 0; i < kEdits; ++i) {
        grid->addWidget(new QLineEdit(QStringLiteral("0"), &window), i / kColumns, i % kColumns);
    }
    window.show();
    if (QCoreApplication::arguments().contains(QStringLiteral("--focus"))) {
        window.activateWindow();
    }
    return application.exec();
}
