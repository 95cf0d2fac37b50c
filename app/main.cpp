// CVellumioApp: the program's start: command line, the game view, its main window.
#include <fcntl.h>
#include <unistd.h>
#include <QApplication>
#include <QSettings>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>

#include "app/game_widget.h"
#include "app/main_frame.h"
#include "game/view.h"
#include "platform/command_line.h"
#include "platform/game_style.h"
#include "platform/kept_roster.h"
#include "platform/qt_host.h"
#include "platform/qt_platform.h"
#include "platform/qt_text.h"
#include "platform/standard_streams.h"
#include "presentation/layout.h"
#include "vellumio_version.h"

namespace vellumio {

namespace {

// SIGTERM, SIGINT and SIGHUP end the game through its event loop, never in the middle of a
// write: the handler only writes a byte into this pipe, which the event loop watches.
int quitPipe[2] = {-1, -1};

void onQuitSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(quitPipe[1], &byte, 1);
}

// Calls quit, on the event loop, when one of the three signals arrives.
void quitOnSignals(QObject* parent, std::function<void()> quit) {
    if (::pipe2(quitPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    auto* notifier = new QSocketNotifier(quitPipe[0], QSocketNotifier::Read, parent);
    QObject::connect(notifier, &QSocketNotifier::activated, parent, [quit = std::move(quit)] {
        char bytes[16];
        while (::read(quitPipe[0], bytes, sizeof bytes) > 0) {
        }
        quit();
    });
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        ::sigaction(signal, &action, nullptr);
    }
}

}  // namespace

class CVellumioApp {
public:
    int run(int argc, char** argv);
};

int CVellumioApp::run(int argc, char** argv) {
    // Started without a standard stream, the game would give its number to the next file it
    // opens, and its warnings would be written into that file.
    reopenClosedStreams();
    // Read before QApplication is made, so that --help and --version need no display.
    ProgramOptions options;
    options.program = QStringLiteral("vellumio");
    options.description = QStringLiteral("Vellumio: copy the model, stroke by stroke.");
    options.versionLine = QString::fromLatin1(kVersionLine);
    options.sizeHelp = QStringLiteral("Play in a window whose game area is W by H pixels");
    options.minimumSize = {kMinClientWidth, kMinClientHeight};
    options.rosterHelp = QStringLiteral(
        "Keep the roster between runs in FILE (in a shared folder, say), as File > Keep "
        "Roster Between Runs does in the user's data folder.");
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
    QApplication::setApplicationVersion(QString::fromLatin1(kReleaseNumber));
    QApplication::setDesktopFileName(QStringLiteral("io.github.vellumio.Vellumio"));

    QtHost host;
    // The menu item's setting, in ~/.config/Vellumio/Vellumio.conf.
    QSettings settings(QStringLiteral("Vellumio"), QStringLiteral("Vellumio"));
    const QString keepKey = QStringLiteral("keepRosterBetweenRuns");
    // Told after the event that found the problem, so that no box opens inside a paint.
    KeptRoster keptRoster(commandLine->rosterFile.value_or(KeptRoster::defaultPath()),
                          [&host](const std::string& text) {
                              QTimer::singleShot(0, &host,
                                                 [&host, text] { host.messageBox(text); });
                          });
    if (commandLine->rosterFile || settings.value(keepKey, false).toBool()) {
        keptRoster.keepFromStart();
    }
    // Without --seed, the calendar time in seconds seeds the order of the models.
    const std::uint32_t seed = commandLine->seed.value_or(std::uint32_t(std::time(nullptr)));
    auto view = std::make_unique<CVellumioView>(host, seed);
    view->setRosterKeeper(&keptRoster);
    CMainFrame frame(*view, host, size);
    frame.setKeepRosterChecked(keptRoster.on());
    frame.keepRosterToggled = [&](bool on) {
        // With --roster the item is about that file, for this run only.
        if (!commandLine->rosterFile) {
            settings.setValue(keepKey, on);
            settings.sync();
        }
        if (!on) {
            keptRoster.turnOff();
            return;
        }
        if (view->TurnOnRosterKeeping(keptRoster) &&
            view->snapshot().session.screenMode == ScreenMode::Registration) {
            view->PaintRegistrationScreen();
            frame.gameWidget()->showChanges();
        }
    };
    quitOnSignals(&frame, [&] {
        view->markExiting();
        host.exitProgram(0);
    });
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
