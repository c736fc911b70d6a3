// Prints the text on the X clipboard, the way a user's paste would see it: the end-to-end
// tests read the program's field texts back through Ctrl+C and this.
//   e2e_clipboard_text           prints the clipboard's text
//   e2e_clipboard_text --clear   empties the clipboard, so that the next copy is told
//                                from an earlier one with the same text
#include <QClipboard>
#include <QGuiApplication>
#include <QTextStream>

#include <cstring>

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    if (argc == 2 && std::strcmp(argv[1], "--clear") == 0) {
        QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
        return 0;
    }
    QTextStream(stdout) << QGuiApplication::clipboard()->text(QClipboard::Clipboard);
    return 0;
}
