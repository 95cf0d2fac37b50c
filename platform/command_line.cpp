// The shared command-line parser: QCommandLineParser for the syntax, strict values, one-line
// refusals; and the QApplication, which ends the program cleanly where Qt finds no display.
#include "platform/command_line.h"

#include <QApplication>
#include <QByteArray>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QHash>
#include <QList>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace vellumio {

namespace {

// Largest width or height that --size takes. It keeps both sides small enough for the casts to int
// in strictSize. The help and the refusal message spell out 16384 themselves, so they have to
// change with it.
constexpr int kMaxSide = 16384;
// The largest value a std::uint32_t holds, so parseCommandLine can narrow an accepted seed without
// losing bits.
constexpr std::uint64_t kMaxSeed = 0xFFFFFFFFull;

// The options QApplication takes out of argv on Linux (Qt 6.4): those of QGuiApplication, of
// QApplication and of the xcb platform plugin. Qt takes each with one dash or two and its value
// as the next argument; only -style, -stylesheet and -qmljsdebugger also after '='. So the
// parser reads every form, and Qt is handed the two-word one.
//
// The xcb plugin's -visual is not offered: Qt 6.4 crashes creating the window with any id that is
// not a visual of the screen, which only the X server can tell, and the game draws the same
// 32-bit image whatever the visual.
struct QtOption {
    const char* name;
    const char* valueName;  // nullptr for a flag
    const char* help;
};
constexpr QtOption kQtOptions[] = {
    {"style", "style", "Qt: the widget style, for example fusion or windows."},
    {"stylesheet", "file", "Qt: a style sheet for the widgets."},
    {"widgetcount", nullptr, "Qt: report the widgets left undestroyed at the end."},
    {"reverse", nullptr, "Qt: lay the widgets out right to left."},
    {"qmljsdebugger", "settings", "Qt: settings for the QML debugger."},
    {"platform", "name[:options]", "Qt: the platform plugin, for example xcb or wayland."},
    {"platformpluginpath", "path", "Qt: where to look for platform plugins."},
    {"platformtheme", "theme", "Qt: the platform theme."},
    {"plugin", "plugin", "Qt: load this generic plugin too."},
    {"qwindowgeometry", "geometry", "Qt: the main window's geometry, as WxH+X+Y."},
    {"qwindowicon", "icon", "Qt: the main window's icon."},
    {"qwindowtitle", "title", "Qt: the main window's title."},
    {"session", "session", "Qt: restore this session."},
    {"display", "display", "Qt on X11: the display to connect to, as hostname:screen."},
    {"geometry", "geometry", "Qt on X11: the same as --qwindowgeometry."},
    {"title", "title", "Qt on X11: the same as --qwindowtitle."},
    {"icon", "icon", "Qt on X11: the same as --qwindowicon."},
    {"name", "name", "Qt on X11: the instance name in the window's class."},
    {"nograb", nullptr, "Qt on X11: never grab the mouse or the keyboard."},
    {"dograb", nullptr, "Qt on X11: grab the mouse and the keyboard even under a debugger."},
};

const QtOption* findQtOption(const QString& name) {
    for (const QtOption& q : kQtOptions) {
        if (name == QLatin1String(q.name)) {
            return &q;
        }
    }
    return nullptr;
}

// A decimal number as people write it: ASCII digits only, no sign, space or leading zero.
std::optional<std::uint64_t> strictNumber(QStringView text, std::uint64_t max) {
    // A lone "0" passes, while "007" and the empty string do not.
    if (text.isEmpty() || (text.size() > 1 && text.front() == u'0')) {
        return std::nullopt;
    }
    std::uint64_t n = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        const std::uint64_t digit = c.unicode() - u'0';
        // Tests n * 10 + digit > max before computing it, so n cannot overflow. With max 16384 and
        // n at 1638, digit 4 gives (16384 - 4) / 10 = 1638 and passes, while digit 5 gives 1637
        // and is refused. The subtraction is unsigned, so max must be at least 9.
        if (n > (max - digit) / 10) {
            return std::nullopt;
        }
        n = n * 10 + digit;
    }
    return n;
}

// Splits at the first lower-case x and holds both sides to strictNumber. "1024x" fails on its
// empty height, and "10x20x30" fails because "20x30" is not all digits.
std::optional<Size> strictSize(QStringView text, Size minimum) {
    const qsizetype x = text.indexOf(u'x');
    if (x < 0) {
        return std::nullopt;
    }
    const auto w = strictNumber(text.left(x), kMaxSide);
    const auto h = strictNumber(text.mid(x + 1), kMaxSide);
    // Both bounds are inclusive. The minimum is cast to unsigned, so a negative one would become
    // huge and refuse every size.
    if (!w || !h || *w < std::uint64_t(minimum.width) || *h < std::uint64_t(minimum.height)) {
        return std::nullopt;
    }
    return Size{int(*w), int(*h)};
}

QString minimumText(Size minimum) {
    return QStringLiteral("%1x%2").arg(minimum.width).arg(minimum.height);
}

// The parser for one program; with showQtOptions, Qt's options appear in its help.
struct Parser {
    QCommandLineParser parser;
    QCommandLineOption version{QStringLiteral("version"),
                               QStringLiteral("Show the version and exit.")};
    QCommandLineOption size;
    QCommandLineOption roster;
    QCommandLineOption seed{QStringLiteral("seed"),
                            QStringLiteral("Deal the models in the order of this seed (from 0 to "
                                           "4294967295; the time when not given)."),
                            QStringLiteral("N")};

    Parser(const ProgramOptions& options, bool showQtOptions)
        : size(QStringLiteral("size"),
               QStringLiteral("%1 (from %2 to 16384x16384).")
                   .arg(options.sizeHelp, minimumText(options.minimumSize)),
               QStringLiteral("WxH")),
          roster(QStringLiteral("roster"), options.rosterHelp, QStringLiteral("FILE")) {
        // Qt's options are words after one dash, so every option is read that way: -size
        // works as --size does, and no option is a cluster of one-letter ones.
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.setApplicationDescription(options.description);
        parser.addHelpOption();
        parser.addOption(version);
        parser.addOption(size);
        parser.addOption(seed);
        parser.addOption(roster);
        for (const QString& name : options.hiddenFlags) {
            QCommandLineOption flag(name);
            flag.setFlags(QCommandLineOption::HiddenFromHelp);
            parser.addOption(flag);
        }
        if (options.qtOptions) {
            for (const QtOption& q : kQtOptions) {
                QCommandLineOption option(QString::fromLatin1(q.name), QString::fromLatin1(q.help));
                if (q.valueName != nullptr) {
                    option.setValueName(QString::fromLatin1(q.valueName));
                }
                if (!showQtOptions) {
                    option.setFlags(QCommandLineOption::HiddenFromHelp);
                }
                parser.addOption(option);
            }
        }
        if (!options.argumentName.isEmpty()) {
            parser.addPositionalArgument(
                options.argumentName, options.argumentHelp,
                QLatin1Char('[') + options.argumentName + QLatin1Char(']'));
        }
    }

    // Without an application object, Qt cannot name the program in the usage line.
    std::string help(const ProgramOptions& options) const {
        QString text = parser.helpText();
        text.replace(QStringLiteral("<executable_name>"), options.program);
        return text.toStdString();
    }
};

// Leaves run empty, which tells the caller to end with status 2. The message has the form
// "program: text" and a newline.
CommandLineOutcome refuse(const ProgramOptions& options, const QString& text) {
    CommandLineOutcome outcome;
    outcome.exitStatus = 2;
    outcome.err = (options.program + QStringLiteral(": ") + text + QLatin1Char('\n')).toStdString();
    return outcome;
}

}  // namespace

CommandLineOutcome parseCommandLine(const ProgramOptions& options, const QStringList& arguments) {
    Parser p(options, false);
    QCommandLineParser& parser = p.parser;
    if (!parser.parse(arguments)) {
        return refuse(options, parser.errorText());
    }
    CommandLineOutcome outcome;
    if (parser.isSet(QStringLiteral("help-all"))) {
        outcome.out = Parser(options, true).help(options);
        return outcome;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        outcome.out = p.help(options);
        return outcome;
    }
    if (parser.isSet(p.version)) {
        outcome.out = (options.versionLine + QLatin1Char('\n')).toStdString();
        return outcome;
    }
    const QStringList positional = parser.positionalArguments();
    const qsizetype taken = options.argumentName.isEmpty() ? 0 : 1;
    if (positional.size() > taken) {
        return refuse(options, QStringLiteral("unexpected argument '%1'").arg(positional[taken]));
    }
    CommandLine line;
    if (parser.isSet(p.size)) {
        const QString text = parser.value(p.size);
        line.size = strictSize(text, options.minimumSize);
        if (!line.size) {
            return refuse(options, QStringLiteral("--size takes WxH from %1 to 16384x16384, for "
                                                  "example 1024x740; got '%2'")
                                       .arg(minimumText(options.minimumSize), text));
        }
    }
    if (parser.isSet(p.seed)) {
        const QString text = parser.value(p.seed);
        const auto n = strictNumber(text, kMaxSeed);
        if (!n) {
            return refuse(
                options,
                QStringLiteral("--seed takes a number from 0 to 4294967295; got '%1'").arg(text));
        }
        line.seed = std::uint32_t(*n);
    }
    if (parser.isSet(p.roster)) {
        line.rosterFile = parser.value(p.roster);
        if (line.rosterFile->isEmpty()) {
            return refuse(options, QStringLiteral("--roster takes the name of a file; got ''"));
        }
    }
    if (!positional.isEmpty()) {
        line.argument = positional.first();
    }
    for (const QString& name : options.hiddenFlags) {
        if (parser.isSet(name)) {
            line.flags.append(name);
        }
    }
    line.qtArguments.append(arguments.value(0));
    if (options.qtOptions) {
        // optionNames() lists the options in the order given, once per use; the values of each
        // come in the same order.
        QHash<QString, qsizetype> used;
        for (const QString& name : parser.optionNames()) {
            const QtOption* q = findQtOption(name);
            if (q == nullptr) {
                continue;
            }
            line.qtArguments.append(QLatin1Char('-') + name);
            if (q->valueName != nullptr) {
                line.qtArguments.append(parser.values(name).value(used[name]++));
            }
        }
    }
    outcome.run = line;
    return outcome;
}

std::optional<CommandLine> readCommandLine(const ProgramOptions& options, int argc,
                                           const char* const* argv, int* exitStatus) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    CommandLineOutcome outcome = parseCommandLine(options, arguments);
    std::fputs(outcome.out.c_str(), stdout);
    std::fputs(outcome.err.c_str(), stderr);
    *exitStatus = outcome.exitStatus;
    // Help or a version line that did not reach standard output is a failure.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "%s: cannot write standard output: %s\n",
                     options.program.toLocal8Bit().constData(), std::strerror(errno));
        *exitStatus = 1;
        return std::nullopt;
    }
    return outcome.run;
}

namespace {

// QApplication keeps argc and argv for its whole life; there is one in a process.
struct QtArgv {
    QList<QByteArray> strings;
    std::vector<char*> pointers;
    int argc = 0;
};

// While QApplication is being made: the line to end with on a fatal message, and the handler
// that prints Qt's messages otherwise.
std::string noDisplayLine;
QtMessageHandler qtHandler = nullptr;

// Qt reports a platform it cannot open with qFatal, which aborts once the handler returns; ending
// here instead gives a failed start its usual status.
void endOnFatal(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    qtHandler(type, context, message);
    if (type == QtFatalMsg) {
        std::fputs(noDisplayLine.c_str(), stderr);
        std::fflush(nullptr);
        std::_Exit(1);
    }
}

// "platform 'xcb', display ':99'": what Qt is about to try, as far as the command line and the
// environment tell. Without a platform named, Qt 6.4 tries xcb (after Wayland in a Wayland
// session).
QString triedDisplay(const QStringList& qtArguments) {
    QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    QString display = qEnvironmentVariable("DISPLAY");
    for (qsizetype i = 1; i < qtArguments.size(); ++i) {
        const QtOption* q = findQtOption(qtArguments[i].mid(1));
        if (q == nullptr || q->valueName == nullptr || i + 1 == qtArguments.size()) {
            continue;
        }
        const QString& value = qtArguments[++i];
        if (qtArguments[i - 1] == QLatin1String("-platform")) {
            platform = value;
        } else if (qtArguments[i - 1] == QLatin1String("-display")) {
            display = value;
        }
    }
    QStringList parts;
    bool xcb = platform.isEmpty();
    if (!platform.isEmpty()) {
        parts.append(QStringLiteral("platform '%1'").arg(platform));
        // A list of platforms to try in turn, each maybe with options after ':'.
        for (const QString& entry : platform.split(QLatin1Char(';'))) {
            xcb = xcb || entry.section(QLatin1Char(':'), 0, 0) == QLatin1String("xcb");
        }
    }
    if (xcb) {
        parts.append(display.isEmpty() ? QStringLiteral("DISPLAY is not set")
                                       : QStringLiteral("display '%1'").arg(display));
    }
    return parts.join(QStringLiteral(", "));
}

}  // namespace

std::unique_ptr<QApplication> makeApplication(const ProgramOptions& options,
                                              const CommandLine& line) {
    static QtArgv qtArgv;
    for (const QString& argument : line.qtArguments) {
        qtArgv.strings.append(argument.toLocal8Bit());
    }
    for (QByteArray& argument : qtArgv.strings) {
        qtArgv.pointers.push_back(argument.data());
    }
    qtArgv.argc = int(qtArgv.strings.size());
    qtArgv.pointers.push_back(nullptr);

    noDisplayLine =
        (options.program +
         QStringLiteral(": no display could be opened (%1)\n").arg(triedDisplay(line.qtArguments)))
            .toStdString();
    qtHandler = qInstallMessageHandler(endOnFatal);
    auto app = std::make_unique<QApplication>(qtArgv.argc, qtArgv.pointers.data());
    qInstallMessageHandler(qtHandler);
    return app;
}

}  // namespace vellumio
