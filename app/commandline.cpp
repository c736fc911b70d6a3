#include "app/commandline.h"

#include "core/printout.h"
#include "core/settings.h"
#include "platform/settings_store.h"

#include <cstdio>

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
    "hexadecimal, as the 32-bit hexadecimal field reads it: an optional prefix 0x, # or x,\n"
    "then at most 8 significant digits 0-9 and A-F in either case.\n"
    "Examples: 0x80FF8000, ff, 10 (ten), 0x10 (sixteen), -1 (0xFFFFFFFF).";

void printLine(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
    if (!text.endsWith(QLatin1Char('\n'))) {
        std::fputc('\n', stream);
    }
}

// The text as the error line names it: control characters (a line break, an escape
// sequence) become '?', so the message stays one plain line.
QString shown(QString text) {
    for (QChar& c : text) {
        if (!c.isPrint()) {
            c = QLatin1Char('?');
        }
    }
    return text;
}

int usageError(const QString& message) {
    printLine(stderr, QStringLiteral("zarnel: ") + message);
    return kUsageError;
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

} // namespace

CommandLine HandleCommandLine(int argc, char** argv) {
    CommandLine result;
    if (argc <= 1) {
        return result; // the common start: nothing to read
    }
    QCoreApplication::setApplicationVersion(QStringLiteral(ZARNEL_VERSION));

    // A negative number would read as an option: it is taken as a value before parsing.
    QStringList arguments;
    QStringList values;
    bool optionsEnded = false;
    for (int i = 0; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        optionsEnded = optionsEnded || argument == QStringLiteral("--");
        if (i > 0 && !optionsEnded && argument.size() > 1 &&
            argument.startsWith(QLatin1Char('-')) && argument[1].isDigit()) {
            values.append(argument);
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
        QStringLiteral("Print the texts of the four panels for VALUE as a table, under the "
                       "saved settings, and exit without a window."));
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
        result.exitStatus = usageError(parser.errorText());
        return result;
    }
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
                                           .arg(shown(values.join(QStringLiteral("' '")))));
        return result;
    }
    const bool print = parser.isSet(printOption);
    if (values.isEmpty()) {
        if (print) {
            result.exitStatus = usageError(QStringLiteral("--print needs a VALUE"));
        }
        return result;
    }
    const std::optional<std::uint32_t> value = ReadValueArgument(values[0].toStdWString());
    if (!value) {
        result.exitStatus = usageError(
            QStringLiteral("'%1' is not a value: give a decimal number or a hexadecimal one "
                           "such as 0x80FF8000 (see --help)")
                .arg(shown(values[0])));
        return result;
    }
    if (!print) {
        result.startValue = *value;
        return result;
    }
    // Reading the store creates and writes nothing.
    const QSettingsProfile profile;
    Settings settings;
    settings.Load(profile);
    printLine(stdout, QString::fromStdWString(FormatPrintout(*value, settings)));
    result.exitStatus = finishOutput();
    return result;
}

} // namespace zarnel
