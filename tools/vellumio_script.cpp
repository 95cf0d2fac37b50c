// vellumio-script: plays the game headless from a script, for automation, bug reports and tests.
#include <QApplication>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "platform/command_line.h"
#include "tools/driver/script_driver.h"

int main(int argc, char** argv) {
    vellumio::CommandLineSpec spec;
    spec.program = QStringLiteral("vellumio-script");
    spec.description = QStringLiteral(
        "Runs the game headless; reads commands from SCRIPT or standard input and prints one\n"
        "JSON object per line.");
    spec.versionLine =
        QStringLiteral("vellumio-script, the script program of Vellumio Version J630");
    spec.sizeHelp =
        QStringLiteral("Run with a client area of W by H pixels, 1024x740 when not given");
    // Sizes below the game's minimum are taken, so that a script can meet the game's refusal.
    spec.minimumSize = {1, 1};
    spec.argumentName = QStringLiteral("SCRIPT");
    spec.argumentHelp =
        QStringLiteral("The script, one command a line; standard input when not given.");
    int exitStatus = 0;
    const std::optional<vellumio::CommandLine> commandLine =
        vellumio::readCommandLine(spec, argc, argv, &exitStatus);
    if (!commandLine) {
        return exitStatus;
    }

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    int qtArgc = 1;
    QApplication app(qtArgc, argv);

    std::ifstream file;
    std::istream* in = &std::cin;
    if (commandLine->argument) {
        const std::string scriptPath = commandLine->argument->toLocal8Bit().toStdString();
        file.open(scriptPath);
        if (!file) {
            std::fprintf(stderr, "vellumio-script: cannot read %s\n", scriptPath.c_str());
            return 2;
        }
        in = &file;
    }
    vellumio::ScriptDriver driver(commandLine->size.value_or(vellumio::Size{1024, 740}),
                                  commandLine->seed, [](const std::string& line) {
                                      std::fwrite(line.data(), 1, line.size(), stdout);
                                      std::fputc('\n', stdout);
                                      std::fflush(stdout);
                                  });
    std::string line;
    int number = 0;
    while (std::getline(*in, line)) {
        ++number;
        if (!driver.runLine(line, number)) {
            break;
        }
    }
    return 0;
}
