// CVellumioApp: the program's start: command line, the game view, its main window.
#include <QApplication>
#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>

#include "app/game_widget.h"
#include "app/main_frame.h"
#include "game/view.h"
#include "platform/command_line.h"
#include "platform/game_style.h"
#include "platform/qt_host.h"
#include "platform/qt_platform.h"
#include "platform/qt_text.h"
#include "presentation/layout.h"

namespace vellumio {

class CVellumioApp {
public:
    int run(int argc, char** argv);
};

int CVellumioApp::run(int argc, char** argv) {
    // Read before QApplication is made, so that --help and --version need no display.
    ProgramOptions options;
    options.program = QStringLiteral("vellumio");
    options.description = QStringLiteral("Vellumio: copy the model, stroke by stroke.");
    options.versionLine = QStringLiteral("Vellumio Version J630");
    options.sizeHelp = QStringLiteral("Play in a window whose game area is W by H pixels");
    options.minimumSize = {kMinClientWidth, kMinClientHeight};
    options.qtOptions = true;
    const QString quitFlag = QStringLiteral("quit-after-first-paint");
    options.hiddenFlags = {quitFlag};
    int exitStatus = 0;
    const std::optional<CommandLine> commandLine =
        readCommandLine(options, argc, argv, &exitStatus);
    if (!commandLine) {
        return exitStatus;
    }
    const std::optional<Size> size = commandLine->size;

    // Made with Qt's own options from the command line; ends the program if there is no display.
    const std::unique_ptr<QApplication> app = makeApplication(options, *commandLine);
    useQtPlatform();
    reportMissingFontsAs(options.program);
    QApplication::setStyle(new GameStyle(QApplication::style()->name()));
    QApplication::setApplicationName(QStringLiteral("Vellumio"));
    QApplication::setApplicationVersion(QStringLiteral("J630"));
    QApplication::setDesktopFileName(QStringLiteral("io.github.vellumio.Vellumio"));

    QtHost host;
    // Without --seed, the calendar time in seconds seeds the order of the models.
    const std::uint32_t seed = commandLine->seed.value_or(std::uint32_t(std::time(nullptr)));
    auto view = std::make_unique<CVellumioView>(host, seed);
    CMainFrame frame(*view, host, size);
    frame.quitAfterFirstPaint = commandLine->flags.contains(quitFlag);
    host.onTimer = [&](int id) {
        view->OnTimer(id);
        frame.gameWidget()->showChanges();
    };
    host.afterModal = [&] { frame.gameWidget()->showChanges(); };
    host.beforeWait = [&] { frame.gameWidget()->showChangesNow(); };
    frame.showForPlay();
    const int status = QApplication::exec();
    return status;
}

}  // namespace vellumio

int main(int argc, char** argv) {
    return vellumio::CVellumioApp().run(argc, argv);
}
