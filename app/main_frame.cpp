// The main window: fixed size, File and Help menus, and the game widget as its client area.
#include "app/main_frame.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QWindowStateChangeEvent>

#include "app/about_box.h"
#include "app/game_widget.h"
#include "game/view.h"
#include "platform/qt_host.h"
#include "presentation/layout.h"

namespace vellumio {

CMainFrame::CMainFrame(CVellumioView& view, QtHost& host, std::optional<Size> gameArea)
    : m_host(host), m_gameArea(gameArea) {
    setWindowTitle(QStringLiteral("Vellumio"));
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    QAction* exit = file->addAction(QStringLiteral("E&xit"));
    connect(exit, &QAction::triggered, this, &QWidget::close);
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    QAction* about = help->addAction(QStringLiteral("&About Vellumio..."));
    connect(about, &QAction::triggered, this, [this] { showAbout(); });

    m_game = new GameWidget(view, host, this);
    setCentralWidget(m_game);
    m_game->chooseGameArea = [this](QSize client) { return chooseGameArea(client); };
    m_game->afterFirstPaint = [this] {
        // Stacking window managers keep the window at this size; tiling ones give it their tile,
        // and the game widget shows the game area in whatever it gets. On Wayland, Qt holds the
        // window to its minimum and maximum whatever the compositor asks, and a compositor that
        // tiles would cut the window to its tile: there the size is left free.
        if (QGuiApplication::platformName() != QLatin1String("wayland")) {
            setFixedSize(size());
        }
        if (quitAfterFirstPaint) {
            m_host.exitProgram(0);
            return;
        }
        // Decoding the icon would hold up the first frame; every window of the game takes it.
        QTimer::singleShot(0, this, [] { QApplication::setWindowIcon(gameIcon()); });
    };
    host.setWindow(this);
}

void CMainFrame::showForPlay() {
    // No maximise or minimise controls: the layout is fixed at the first paint.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize avail = screen ? screen->availableGeometry().size() : QSize();
    if (m_gameArea) {
        // The window's size for a client of the game area, menu bar included.
        m_game->setFixedSize(m_gameArea->width, m_gameArea->height);
        adjustSize();
        // Then free the game widget again, and let the window's layout take that in now: its
        // minimum would otherwise hold the window at this size.
        m_game->setMinimumSize(0, 0);
        m_game->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        layout()->activate();
        if (avail.isEmpty() || (width() <= avail.width() && height() <= avail.height())) {
            show();
            m_game->setFocus();
            return;
        }
        // Larger than the screen: the whole screen, and the game area scaled to fit in it.
    }
    if (!avail.isEmpty()) {
        resize(avail);
    }
    showMaximized();
    m_game->setFocus();
}

Size CMainFrame::chooseGameArea(QSize client) const {
    // A tile smaller than the game's minimum: the client this window would have on the whole of
    // its screen, less the frame the window manager draws (known now that the window is mapped)
    // and the menu bar.
    Size screenClient{client.width(), client.height()};
    if (const QScreen* screen = this->screen()) {
        const QSize avail = screen->availableGeometry().size();
        const QSize decoration = frameGeometry().size() - client;
        screenClient = {avail.width() - decoration.width(), avail.height() - decoration.height()};
    }
    return firstGameArea(m_gameArea, {client.width(), client.height()}, screenClient);
}

void CMainFrame::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        auto* change = static_cast<QWindowStateChangeEvent*>(event);
        // Coming back from minimised: ask the game to repaint, as a lost window would.
        if ((change->oldState() & Qt::WindowMinimized) && !(windowState() & Qt::WindowMinimized) &&
            m_game->firstPaintDone()) {
            m_game->contentsLost();
            m_game->update();
        }
    }
}

void CMainFrame::showAbout() {
    AboutBox box(this);
    box.exec();
}

}  // namespace vellumio
