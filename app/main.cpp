// CVellumioApp: the program's start: command line, the game view, its main window.
#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>
#include <memory>

#include "app/game_widget.h"
#include "app/main_frame.h"
#include "game/view.h"
#include "platform/game_style.h"
#include "platform/qt_host.h"
#include "presentation/layout.h"

namespace vellumio {

class CVellumioApp {
public:
    int run(int argc, char** argv);
};

int CVellumioApp::run(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setStyle(new GameStyle(QApplication::style()->name()));
    QApplication::setApplicationName(QStringLiteral("Vellumio"));
    QApplication::setApplicationVersion(QStringLiteral("J630"));
    QApplication::setDesktopFileName(QStringLiteral("vellumio"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Vellumio: copy the model, stroke by stroke."));
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption(QStringLiteral("version"),
                                           QStringLiteral("Show the version and exit."));
    parser.addOption(versionOption);
    const QCommandLineOption sizeOption(
        QStringLiteral("size"),
        QStringLiteral("Play in a window whose game area is W by H pixels (at least 1000x670)."),
        QStringLiteral("WxH"));
    parser.addOption(sizeOption);
    const QCommandLineOption seedOption(
        QStringLiteral("seed"),
        QStringLiteral("Deal the models in the order of this seed (0 to 4294967295)."),
        QStringLiteral("N"));
    parser.addOption(seedOption);
    QCommandLineOption quitOption(QStringLiteral("quit-after-first-paint"));
    quitOption.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(quitOption);

    if (!parser.parse(QApplication::arguments())) {
        std::fprintf(stderr, "vellumio: %s\n", qPrintable(parser.errorText()));
        return 2;
    }
    if (parser.isSet(helpOption)) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    if (parser.isSet(versionOption)) {
        std::puts("Vellumio Version J630");
        return 0;
    }
    if (!parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "vellumio: unexpected argument '%s'\n",
                     qPrintable(parser.positionalArguments().first()));
        return 2;
    }
    std::optional<Size> size;
    if (parser.isSet(sizeOption)) {
        const QString text = parser.value(sizeOption);
        const QStringList parts = text.split(QLatin1Char('x'));
        bool okW = false;
        bool okH = false;
        const int w = parts.size() == 2 ? parts[0].toInt(&okW) : 0;
        const int h = parts.size() == 2 ? parts[1].toInt(&okH) : 0;
        if (!okW || !okH || w > 16384 || h > 16384) {
            std::fprintf(stderr, "vellumio: --size takes WxH, for example 1024x740\n");
            return 2;
        }
        if (w < kMinClientWidth || h < kMinClientHeight) {
            std::fprintf(stderr, "vellumio: --size must be at least %dx%d\n", kMinClientWidth,
                         kMinClientHeight);
            return 2;
        }
        size = Size{w, h};
    }
    std::optional<std::uint32_t> seed;
    if (parser.isSet(seedOption)) {
        bool ok = false;
        const qulonglong n = parser.value(seedOption).toULongLong(&ok, 10);
        if (!ok || n > 0xFFFFFFFFull || parser.value(seedOption).startsWith(QLatin1Char('+'))) {
            std::fprintf(stderr, "vellumio: --seed takes a number from 0 to 4294967295\n");
            return 2;
        }
        seed = std::uint32_t(n);
    }

    QtHost host;
    auto view = std::make_unique<CVellumioView>(host, seed);
    CMainFrame frame(*view, host, size);
    frame.quitAfterFirstPaint = parser.isSet(quitOption);
    host.onTimer = [&](int id) {
        view->OnTimer(id);
        frame.gameWidget()->update();
    };
    host.afterModal = [&] { frame.gameWidget()->update(); };
    host.beforeWait = [&] { frame.gameWidget()->repaint(); };
    frame.showForPlay();
    const int status = app.exec();
    return status;
}

}  // namespace vellumio

int main(int argc, char** argv) {
    return vellumio::CVellumioApp().run(argc, argv);
}
