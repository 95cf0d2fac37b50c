// vellumio-script: plays the game headless from a script, for automation, bug reports and tests.
#include <unistd.h>

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "platform/atlas_text.h"
#include "platform/command_line.h"
#include "platform/kept_roster.h"
#include "platform/qt_platform.h"
#include "platform/qt_text.h"
#include "platform/standard_streams.h"
#include "tools/driver/run_script.h"
#include "tools/driver/script_driver.h"
#include "tools/driver/script_input.h"
#include "vellumio_version.h"

namespace {

// Screenshots are PNG files as Qt writes them.
std::optional<std::string> encodePng(const vellumio::PixelImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!vellumio::qtImage(image).save(&buffer, "PNG")) {
        return std::nullopt;
    }
    return png.toStdString();
}

}  // namespace

int main(int argc, char** argv) {
    // Before anything opens a file, so that none of Qt's takes the place of a closed stream.
    const vellumio::ClosedStreams closed = vellumio::reopenClosedStreams();
    // A reader gone away is a failed write, reported as such, not a silent end.
    std::signal(SIGPIPE, SIG_IGN);

    vellumio::ProgramOptions options;
    options.program = QStringLiteral("vellumio-script");
    options.description = QStringLiteral(
        "Runs the game headless; reads commands from SCRIPT or standard input and prints one\n"
        "JSON object per line.");
    options.versionLine = QStringLiteral("vellumio-script, the script program of ") +
                          QString::fromLatin1(vellumio::kVersionLine);
    options.sizeHelp =
        QStringLiteral("Run with a client area of W by H pixels, 1024x740 when not given");
    options.rosterHelp = QStringLiteral(
        "Keep the roster between runs in FILE: read at the first paint, written at every "
        "change. Without it, every run starts with an empty roster.");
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
    vellumio::ScriptInput input(scriptPath, closed.in);
    if (!input.problem().empty()) {
        std::fprintf(stderr, "vellumio-script: %s\n", input.problem().c_str());
        return 2;
    }

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Without Qt's options; ends the program if QT_QPA_PLATFORM names a platform Qt cannot open.
    const std::unique_ptr<QApplication> app = vellumio::makeApplication(options, *commandLine);
    vellumio::useQtPlatform();
    vellumio::reportMissingFontsAs(options.program);
    // VELLUMIO_TEXT_ATLAS=FILE draws and measures text from that baked atlas instead of Qt's
    // engine: the check that the atlas gives the same outputs and screenshots runs through it.
    std::unique_ptr<vellumio::AtlasTextEngine> atlas;
    if (const QByteArray path = qgetenv("VELLUMIO_TEXT_ATLAS"); !path.isEmpty()) {
        QFile file(QString::fromLocal8Bit(path));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "vellumio-script: cannot read the glyph atlas %s\n",
                         path.constData());
            return 2;
        }
        const QByteArray bytes = file.readAll();
        try {
            atlas = vellumio::AtlasTextEngine::fromBytes(
                {bytes.constData(), std::size_t(bytes.size())});
        } catch (const vellumio::AtlasError& e) {
            std::fprintf(stderr, "vellumio-script: %s: %s\n", path.constData(), e.what());
            return 2;
        }
        vellumio::setTextEngine(atlas.get());
    }

    // Without --seed, the calendar time in seconds seeds the order of the models.
    const std::uint32_t seed = commandLine->seed.value_or(std::uint32_t(std::time(nullptr)));
    // Once a write has failed, nothing more is written, and the program ends after the line.
    int writeError = 0;
    vellumio::ScriptDriver driver(commandLine->size.value_or(vellumio::Size{1024, 740}), seed,
                                  vellumio::standardOutputLines(writeError), encodePng);
    // Only with --roster: the script program keeps no settings of its own.
    std::unique_ptr<vellumio::KeptRoster> keptRoster;
    if (commandLine->rosterFile) {
        keptRoster = std::make_unique<vellumio::KeptRoster>(
            *commandLine->rosterFile,
            [&driver](const std::string& text) { driver.host().messageBox(text); });
        keptRoster->keepFromStart();
        driver.view().setRosterKeeper(keptRoster.get());
    }
    return vellumio::runScript(options.program.toStdString(), input, driver, writeError);
}
