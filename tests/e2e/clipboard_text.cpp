// Prints the text on the X clipboard, the way a user's paste would see it: the end-to-end
// tests read the program's field texts back through Ctrl+C and this.
//   e2e_clipboard_text           prints the clipboard's text
//   e2e_clipboard_text --clear   empties the clipboard, so that the next copy is told
//                                from an earlier one with the same text
//   e2e_clipboard_text --wait MS prints the text as soon as the clipboard holds one, waiting
//                                up to MS milliseconds; exit status 1, and nothing printed,
//                                when none came
#include <QClipboard>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QTextStream>
#include <QThread>

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (argc == 2 && std::strcmp(argv[1], "--clear") == 0) {
        clipboard->clear(QClipboard::Clipboard);
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "--wait") == 0) {
        const QDeadlineTimer deadline(std::atoi(argv[2]));
        for (;;) {
            const QString text = clipboard->text(QClipboard::Clipboard);
            if (!text.isEmpty()) {
                QTextStream(stdout) << text;
                return 0;
            }
            if (deadline.hasExpired()) {
                return 1;
            }
            QThread::msleep(20);
        }
    }
    QTextStream(stdout) << clipboard->text(QClipboard::Clipboard);
    return 0;
}
