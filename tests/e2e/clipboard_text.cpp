// Prints the text on the X clipboard, the way a user's paste would see it: the end-to-end
// tests read the program's field texts back through Ctrl+C and this.
#include <QClipboard>
#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    QTextStream(stdout) << QGuiApplication::clipboard()->text(QClipboard::Clipboard);
    return 0;
}
