// vellumio-script: plays the game headless from a script, for automation, bug reports and tests.
#include <QApplication>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

#include "platform/command_line.h"
#include "tools/driver/script_driver.h"
#include "tools/driver/script_input.h"

int main(int argc, char** argv) {
    vellumio::ProgramOptions options;
    options.program = QStringLiteral("vellumio-script");
    options.description = QStringLiteral(
        "Runs the game headless; reads commands from SCRIPT or standard input and prints one\n"
        "JSON object per line.");
    options.versionLine =
        QStringLiteral("vellumio-script, the script program of Vellumio Version J630");
    options.sizeHelp =
        QStringLiteral("Run with a client area of W by H pixels, 1024x740 when not given");
    // Sizes below the game's minimum are taken, so that a script can meet the game's refusal.
    options.minimumSize = {1, 1};
    options.argumentName = QStringLiteral("SCRIPT");
    options.argumentHelp =
        QStringLiteral("The script, one command a line; standard input when not given.");
    int exitStatus = 0;
    const std::optional<vellumio::CommandLine> commandLine =
        vellumio::readCommandLine(options, argc, argv, &exitStatus);
    if (!commandLine) {
        return exitStatus;
    }
    std::optional<std::string> scriptPath;
    if (commandLine->argument) {
        scriptPath = commandLine->argument->toLocal8Bit().toStdString();
    }
    vellumio::ScriptInput input(scriptPath);
    if (!input.problem().empty()) {
        std::fprintf(stderr, "vellumio-script: %s\n", input.problem().c_str());
        return 2;
    }

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Without Qt's options; ends the program if QT_QPA_PLATFORM names a platform Qt cannot open.
    const std::unique_ptr<QApplication> app = vellumio::makeApplication(options, *commandLine);

    // Without --seed, the calendar time in seconds seeds the order of the models.
    const std::uint32_t seed = commandLine->seed.value_or(std::uint32_t(std::time(nullptr)));
    vellumio::ScriptDriver driver(commandLine->size.value_or(vellumio::Size{1024, 740}), seed,
                                  [](const std::string& line) {
                                      std::fwrite(line.data(), 1, line.size(), stdout);
                                      std::fputc('\n', stdout);
                                      std::fflush(stdout);
                                  });
    std::string line;
    int number = 0;
    while (input.readLine(line)) {
        ++number;
        if (!driver.runLine(line, number)) {
            break;
        }
    }
    if (!input.problem().empty()) {
        std::fprintf(stderr, "vellumio-script: %s\n", input.problem().c_str());
        return 2;
    }
    return 0;
}
