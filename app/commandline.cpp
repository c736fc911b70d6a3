#include "app/commandline.h"

#include "core/printout.h"
#include "core/settings.h"
#include "platform/settings_store.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

namespace zarnel {

namespace {

constexpr int kUsageError = 2;

// Qt's own window-system options, which the GUI application reads from the same command
// line: accepted here and left to it.
constexpr const char* kQtValueOptions[] = {
    "platform",        "platformpluginpath", "platformtheme", "plugin",
    "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "display",
    "style",           "stylesheet",         "session",       "qmljsdebugger"};
constexpr const char* kQtFlagOptions[] = {"reverse", "nograb", "dograb", "sync", "widgetcount"};

const char* const kDescription =
    "A programmer's calculator: one 32-bit value as a number, two 16-bit halves, four bytes\n"
    "and an RGBA colour, each in decimal, hexadecimal, octal and binary.\n"
    "\n"
    "VALUE is a decimal number when it holds only the digits 0-9 or starts with '-' or '+'\n"
    "(-2147483648 to 4294967295; negative numbers in two's complement). Any other VALUE is\n"
    "hexadecimal: an optional prefix 0x, # or x, then 1 to 8 significant digits 0-9 and A-F\n"
    "in either case, and nothing else (no spaces, no prefix alone).\n"
    "Examples: 0x80FF8000, ff, 10 (ten), 0x10 (sixteen), -1 (0xFFFFFFFF).";

void printLine(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
    if (!text.endsWith(QLatin1Char('\n'))) {
        std::fputc('\n', stream);
    }
}

// Characters of a piece of the command line that an error line names.
constexpr qsizetype kEchoLimit = 40;

bool isPlainPrintable(QChar c) {
    // Line and paragraph separators count as printable to Qt, but end a line on screen.
    return c.isPrint() && c.category() != QChar::Separator_Line &&
           c.category() != QChar::Separator_Paragraph;
}

// The text as an error line names it: control characters (a line break, an escape
// sequence) become '?', so the message stays one plain line.
QString printable(QString text) {
    for (QChar& c : text) {
        if (!isPlainPrintable(c)) {
            c = QLatin1Char('?');
        }
    }
    return text;
}

// Longest message of an error line; each echo in it is cut shorter still.
constexpr qsizetype kMessageLimit = 200;

void printError(const QString& message) {
    QString line = printable(message);
    if (line.size() > kMessageLimit) {
        line.truncate(kMessageLimit);
        line += QChar(0x2026); // "…"
    }
    printLine(stderr, QStringLiteral("zarnel: ") + line);
}

int usageError(const QString& message) {
    printError(message);
    return kUsageError;
}

// The option names of our own that end the program without a window. They win wherever
// they stand: Qt's options that take a value never take one of them as theirs.
bool isDisplayFreeOption(const QString& argument) {
    if (!argument.startsWith(QLatin1Char('-'))) {
        return false;
    }
    const QString name = argument.mid(argument.startsWith(QStringLiteral("--")) ? 2 : 1);
    for (const char* own : {"print", "help", "h", "?", "help-all", "version", "v"}) {
        if (name == QLatin1String(own)) {
            return true;
        }
    }
    return false;
}

bool isQtValueOption(const QString& argument) {
    if (!argument.startsWith(QLatin1Char('-'))) {
        return false;
    }
    const QString name = argument.mid(argument.startsWith(QStringLiteral("--")) ? 2 : 1);
    for (const char* option : kQtValueOptions) {
        if (name == QLatin1String(option)) {
            return true;
        }
    }
    return false;
}

// Ends a path that wrote to standard output: 0, or 1 when the output could not be written
// (a full disk or a closed pipe), so that a script never takes a cut table for a whole.
int finishOutput() {
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        printLine(stderr, QStringLiteral("zarnel: cannot write to standard output"));
        return 1;
    }
    return 0;
}

// Qt's messages while the GUI application starts, held back until it has started: a start
// that fails ends with one line of ours instead.
struct HeldMessage {
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};
std::vector<HeldMessage> g_heldMessages;
QString g_noDisplayMessage;

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // Qt found no platform it could start and would abort next.
        printError(g_noDisplayMessage);
        std::fflush(stderr);
        std::_Exit(1);
    }
    g_heldMessages.push_back({type, QByteArray(context.file), context.line,
                              QByteArray(context.function), QByteArray(context.category), text});
}

QString environment(const char* name) {
    return qEnvironmentVariable(name);
}

} // namespace

QString noDisplayMessage(const QString& platformOption, const QString& display,
                         const QString& waylandDisplay, const QString& qpaPlatform) {
    if (!platformOption.isEmpty()) {
        return QStringLiteral("cannot start the window-system platform '%1' given by -platform: "
                              "it is not installed or finds no display; or use --print")
            .arg(echoForError(platformOption));
    }
    if (display.isEmpty() && waylandDisplay.isEmpty()) {
        return QStringLiteral("cannot open a display: set DISPLAY or WAYLAND_DISPLAY, or use "
                              "--print");
    }
    QStringList named;
    if (!display.isEmpty()) {
        named << QStringLiteral("DISPLAY '%1'").arg(echoForError(display));
    }
    if (!waylandDisplay.isEmpty()) {
        named << QStringLiteral("WAYLAND_DISPLAY '%1'").arg(echoForError(waylandDisplay));
    }
    QString message = QStringLiteral("cannot open a display: none answers at ") +
                      named.join(QStringLiteral(" or "));
    if (!qpaPlatform.isEmpty()) {
        message += QStringLiteral(" through QT_QPA_PLATFORM '%1'").arg(echoForError(qpaPlatform));
    }
    return message + QStringLiteral("; or use --print");
}

std::unique_ptr<QApplication> startGuiApplication(int& argc, char** argv,
                                                  const CommandLine& commandLine) {
    const QString display =
        commandLine.display.isEmpty() ? environment("DISPLAY") : commandLine.display;
    g_noDisplayMessage =
        noDisplayMessage(commandLine.platform, display, environment("WAYLAND_DISPLAY"),
                         environment("QT_QPA_PLATFORM"));
    const QtMessageHandler passOn = qInstallMessageHandler(&holdMessage);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(passOn);
    for (const HeldMessage& m : g_heldMessages) {
        const auto text = [](const QByteArray& bytes) {
            return bytes.isNull() ? nullptr : bytes.constData();
        };
        const QMessageLogContext context(text(m.file), m.line, text(m.function), text(m.category));
        passOn(m.type, context, m.text);
    }
    g_heldMessages.clear();
    return application;
}

QString echoForError(const QString& text) {
    QString echo = printable(text);
    if (echo.size() > kEchoLimit) {
        echo.truncate(kEchoLimit);
        echo += QChar(0x2026); // "…"
    }
    return echo;
}

CommandLine handleCommandLine(int argc, char** argv) {
    CommandLine result;
    if (argc <= 1) {
        return result; // the common start: nothing to read
    }
    QCoreApplication::setApplicationVersion(QStringLiteral(ZARNEL_VERSION));

    // Read from left to right as Qt reads them: one of Qt's options that takes a value
    // takes the next argument whatever it looks like, unless that is --print, --help or
    // --version: ours end the program without a window, where Qt's mean nothing, so such
    // an option is left out and ours is read. A negative number would read as an option:
    // one that no option takes is a value.
    QStringList arguments{QString::fromLocal8Bit(argv[0])};
    QStringList values;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        optionsEnded = optionsEnded || argument == QStringLiteral("--");
        if (optionsEnded) {
            arguments.append(argument);
        } else if (argument.size() > 1 && argument.startsWith(QLatin1Char('-')) &&
                   argument[1].isDigit()) {
            values.append(argument);
        } else if (isQtValueOption(argument) && i + 1 < argc) {
            const QString next = QString::fromLocal8Bit(argv[i + 1]);
            if (!isDisplayFreeOption(next)) {
                arguments << argument << next;
                ++i;
            }
        } else {
            arguments.append(argument);
        }
    }

    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QString::fromLatin1(kDescription));
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    const QCommandLineOption printOption(
        QStringLiteral("print"),
        QStringLiteral("Print the texts of the four panels for VALUE as a table, then VALUE "
                       "read as a float, under the saved settings, and exit without a window."));
    parser.addOption(printOption);
    for (const char* name : kQtValueOptions) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : kQtFlagOptions) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    parser.addPositionalArgument(QStringLiteral("VALUE"),
                                 QStringLiteral("The value to start with (0 without it)."),
                                 QStringLiteral("[VALUE]"));

    if (!parser.parse(arguments)) {
        // The parser's message names the options it did not know: cut, as any echo.
        QString message = parser.errorText();
        for (const QString& name : parser.unknownOptionNames()) {
            const QString cut = echoForError(name);
            if (cut != name) {
                message.replace(name, cut);
            }
        }
        result.exitStatus = usageError(message);
        return result;
    }
    result.platform = parser.value(QStringLiteral("platform"));
    result.display = parser.value(QStringLiteral("display"));
    if (parser.isSet(helpOption) || parser.isSet(QStringLiteral("help-all"))) {
        // The usage line names the program as it was started, which takes an application
        // object; a core one needs no display.
        QCoreApplication application(argc, argv);
        if (parser.isSet(QStringLiteral("help-all"))) {
            parser.process(arguments); // prints the help with Qt's own options and exits 0
        }
        printLine(stdout, parser.helpText());
        result.exitStatus = finishOutput();
        return result;
    }
    if (parser.isSet(versionOption)) {
        printLine(stdout, QCoreApplication::applicationName() + QLatin1Char(' ') +
                              QCoreApplication::applicationVersion());
        result.exitStatus = finishOutput();
        return result;
    }

    values += parser.positionalArguments();
    if (values.size() > 1) {
        result.exitStatus = usageError(QStringLiteral("one VALUE only, not '%1'")
                                           .arg(echoForError(values.join(QStringLiteral("' '")))));
        return result;
    }
    const bool print = parser.isSet(printOption);
    if (values.isEmpty()) {
        if (print) {
            result.exitStatus = usageError(QStringLiteral("--print needs a VALUE"));
        }
        return result;
    }
    const std::optional<std::uint32_t> value = readValueArgument(values[0].toStdWString());
    if (!value) {
        result.exitStatus = usageError(
            QStringLiteral("'%1' is not a value: give a decimal number or a hexadecimal one "
                           "such as 0x80FF8000 (see --help)")
                .arg(echoForError(values[0])));
        return result;
    }
    if (!print) {
        result.startValue = *value;
        return result;
    }
    // Reading the store creates and writes nothing.
    const IniFileProfile profile;
    Settings settings;
    settings.load(profile);
    printLine(stdout, QString::fromStdWString(formatPrintout(*value, settings)));
    result.exitStatus = finishOutput();
    return result;
}

} // namespace zarnel
