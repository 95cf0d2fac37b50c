// The command line of the game and of the script program: one parser for --size, --seed, --roster,
// help and version, read before any QApplication is made, with each program's own bits as
// parameters; and the QApplication made from it.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/geometry.h"

class QApplication;

namespace vellumio {

// What sets one program's command line apart from the other's.
struct ProgramOptions {
    QString program;      // in the usage line and at the start of every message
    QString description;  // the help's line under the usage
    QString versionLine;  // what --version prints
    QString sizeHelp;     // what --size does; the help adds its range
    QString rosterHelp;   // what --roster does
    Size minimumSize{1, 1};
    // Qt's own options (-style, -platform, -display, ...) are taken and handed to QApplication;
    // --help-all lists them.
    bool qtOptions = false;
    QStringList hiddenFlags;  // flags for measurements and tests, not listed in the help
    QString argumentName;     // an optional positional argument, when the program takes one
    QString argumentHelp;
};

struct CommandLine {
    std::optional<Size> size;
    std::optional<std::uint32_t> seed;
    std::optional<QString> rosterFile;  // where to keep the roster between runs
    std::optional<QString> argument;    // the positional argument, when given
    QStringList flags;                  // the hidden flags given
    // The argv QApplication is made with: the program's path, then Qt's options as given, in
    // order, each as the words Qt reads ("-platform", "offscreen" for --platform=offscreen).
    QStringList qtArguments;
};

// Either the command line to run with, or the text to print and the status to end with.
struct CommandLineOutcome {
    std::optional<CommandLine> run;
    int exitStatus = 0;
    std::string out;  // for standard output: help and version
    std::string err;  // for standard error: one line saying what was refused
};

// arguments[0] is the program's path, as in argv.
CommandLineOutcome parseCommandLine(const ProgramOptions& options, const QStringList& arguments);

// Parses main's argv and prints what it must; nullopt means the program ends with *exitStatus.
std::optional<CommandLine> readCommandLine(const ProgramOptions& options, int argc,
                                           const char* const* argv, int* exitStatus);

// Makes the program's one QApplication from line.qtArguments. Where Qt cannot open its platform
// (no display, a platform it does not have, no X server at -display), the program ends with status
// 1 and one line on standard error naming what was tried, after Qt's own lines, instead of the
// abort Qt ends with.
std::unique_ptr<QApplication> makeApplication(const ProgramOptions& options,
                                              const CommandLine& line);

}  // namespace vellumio
