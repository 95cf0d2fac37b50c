// The shared command-line parser: QCommandLineParser for the syntax, strict values, one-line
// refusals.
#include "platform/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <cstdio>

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
// QApplication and of the xcb platform plugin. Qt takes each with one dash or two, and a value
// either as the next argument or, for some, after '='; QCommandLineParser in long-option mode
// reads all of those forms.
struct QtOption {
    const char* name;
    const char* valueName;  // nullptr for a flag
    const char* help;
};
// Names are written without dashes. The value name decides how the command line is split: with
// one, the parser takes the next argument as the option's value; with nullptr, that argument stays
// positional and may be refused as unexpected.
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
    {"visual", "id", "Qt on X11: the X visual to use."},
    {"nograb", nullptr, "Qt on X11: never grab the mouse or the keyboard."},
    {"dograb", nullptr, "Qt on X11: grab the mouse and the keyboard even under a debugger."},
};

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
    // Set in the constructor, unlike its neighbours, because its help text depends on the
    // program's options.
    QCommandLineOption size;
    QCommandLineOption seed{QStringLiteral("seed"),
                            QStringLiteral("Deal the models in the order of this seed (from 0 to "
                                           "4294967295; the time when not given)."),
                            QStringLiteral("N")};

    Parser(const ProgramOptions& options, bool showQtOptions)
        : size(QStringLiteral("size"),
               QStringLiteral("%1 (from %2 to 16384x16384).")
                   .arg(options.sizeHelp, minimumText(options.minimumSize)),
               QStringLiteral("WxH")) {
        // Qt's options are words after one dash, so every option is read that way: -size
        // works as --size does, and no option is a cluster of one-letter ones.
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.setApplicationDescription(options.description);
        // Adds --help and --help-all, which parseCommandLine then looks up by name.
        parser.addHelpOption();
        parser.addOption(version);
        parser.addOption(size);
        parser.addOption(seed);
        for (const QString& name : options.hiddenFlags) {
            QCommandLineOption flag(name);
            flag.setFlags(QCommandLineOption::HiddenFromHelp);
            parser.addOption(flag);
        }
        // Without qtOptions these names stay unknown, and parsing refuses them.
        if (options.qtOptions) {
            for (const QtOption& q : kQtOptions) {
                QCommandLineOption option(QString::fromLatin1(q.name), QString::fromLatin1(q.help));
                if (q.valueName != nullptr) {
                    option.setValueName(QString::fromLatin1(q.valueName));
                }
                // Hidden options are still registered: they parse as usual and are only left out
                // of the help text.
                if (!showQtOptions) {
                    option.setFlags(QCommandLineOption::HiddenFromHelp);
                }
                parser.addOption(option);
            }
        }
        // This only describes the argument in the help. The parser does not limit how many are
        // given; parseCommandLine does that.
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

// The order of the checks decides what wins. Syntax errors and unknown options come first, then
// --help-all, --help and --version, and only then the values. So --help with a malformed --size
// still prints the help, but --help with an unknown option is refused. Help and version leave run
// empty with exit status 0.
CommandLineOutcome parseCommandLine(const ProgramOptions& options, const QStringList& arguments) {
    Parser p(options, false);
    QCommandLineParser& parser = p.parser;
    // QCommandLineParser's process() would print and end the program itself; parse() only reports
    // failure, so the outcome can be returned as data.
    if (!parser.parse(arguments)) {
        return refuse(options, parser.errorText());
    }
    CommandLineOutcome outcome;
    if (parser.isSet(QStringLiteral("help-all"))) {
        // A second parser is built because the first registered Qt's options as hidden. The
        // program's own hidden flags stay hidden here too.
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
    // Both the number of positional arguments allowed and the index of the first one too many:
    // with no argument name, positional[0] is reported, otherwise positional[1].
    const qsizetype taken = options.argumentName.isEmpty() ? 0 : 1;
    if (positional.size() > taken) {
        return refuse(options, QStringLiteral("unexpected argument '%1'").arg(positional[taken]));
    }
    CommandLine line;
    if (parser.isSet(p.size)) {
        // When an option is repeated, value() gives the last one, so only that one is checked and
        // used.
        const QString text = parser.value(p.size);
        line.size = strictSize(text, options.minimumSize);
        if (!line.size) {
            return refuse(options, QStringLiteral("--size takes WxH from %1 to 16384x16384, for "
                                                  "example 1024x740; got '%2'")
                                       .arg(minimumText(options.minimumSize), text));
        }
    }
    // Without --seed, line.seed stays empty, which keeps "not given" distinct from a seed of 0.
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
    if (!positional.isEmpty()) {
        line.argument = positional.first();
    }
    // The flags are listed in the order of hiddenFlags, each once for its entry there, whatever
    // the order or repetition on the command line.
    for (const QString& name : options.hiddenFlags) {
        if (parser.isSet(name)) {
            line.flags.append(name);
        }
    }
    outcome.run = line;
    return outcome;
}

// Writes *exitStatus in every case, 0 when a command line is returned, so the pointer must not be
// null. The arguments are copied and argv is left untouched, so Qt's options are still there for
// QApplication.
std::optional<CommandLine> readCommandLine(const ProgramOptions& options, int argc,
                                           const char* const* argv, int* exitStatus) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    CommandLineOutcome outcome = parseCommandLine(options, arguments);
    // At most one of the two texts is filled, and writing an empty one prints nothing, so no case
    // needs its own branch.
    std::fputs(outcome.out.c_str(), stdout);
    std::fputs(outcome.err.c_str(), stderr);
    std::fflush(stdout);
    *exitStatus = outcome.exitStatus;
    return outcome.run;
}

}  // namespace vellumio
