// The main window: File and Help menus, the game widget as its client area, and a size that
// follows the screen it is on.
#include "app/main_frame.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QLayout>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QWindowStateChangeEvent>
#include <algorithm>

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
    m_keepRoster = file->addAction(QStringLiteral("&Keep Roster Between Runs"));
    m_keepRoster->setCheckable(true);
    // triggered, not toggled: only the player's own choice is passed on.
    connect(m_keepRoster, &QAction::triggered, this, [this](bool checked) {
        if (keepRosterToggled) {
            keepRosterToggled(checked);
        }
    });
    file->addSeparator();
    QAction* exit = file->addAction(QStringLiteral("E&xit"));
    connect(exit, &QAction::triggered, this, &QWidget::close);
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    QAction* about = help->addAction(QStringLiteral("&About Vellumio..."));
    connect(about, &QAction::triggered, this, [this] { showAbout(); });

    m_game = new GameWidget(view, host, this);
    setCentralWidget(m_game);
    m_game->chooseGameArea = [this](Size client) { return chooseGameArea(client); };
    m_game->afterFirstPaint = [this] {
        if (quitAfterFirstPaint) {
            m_host.exitProgram(0);
            return;
        }
        // Decoding the icon would hold up the first frame; every window of the game takes it.
        QTimer::singleShot(0, this, [] { QApplication::setWindowIcon(gameIcon()); });
    };
    // A screen that shrinks (a new resolution, a monitor unplugged) is looked at once the window
    // manager has had its turn: it re-fits maximised windows itself.
    m_refit.setSingleShot(true);
    m_refit.setInterval(300);
    connect(&m_refit, &QTimer::timeout, this, [this] { fitToScreen(); });
    host.setWindow(this);
}

void CMainFrame::setKeepRosterChecked(bool checked) {
    m_keepRoster->setChecked(checked);
}

void CMainFrame::showForPlay() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize avail = screen ? screen->availableGeometry().size() : QSize();
    if (QGuiApplication::platformName() == QLatin1String("wayland")) {
        // The compositor's first word on the size may be none at all (sway's first configure is
        // 0x0): the game area waits for the size the compositor settles on.
        m_game->setSettled(false);
    }
    followScreen();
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
            settleSoon();
            return;
        }
        // Larger than the screen: the whole screen, and the game area scaled to fit in it.
    }
    if (!avail.isEmpty()) {
        resize(avail);
    }
    showMaximized();
    m_game->setFocus();
    settleSoon();
}

void CMainFrame::settleSoon() {
    if (m_game->settled()) {
        return;
    }
    // A compositor that keeps the size the window asked for sends no second configure: the size
    // it has is the one it keeps.
    QTimer::singleShot(250, this, [this] { m_game->setSettled(true); });
}

void CMainFrame::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // The compositor's second configure, with the size it tiles or maximises the window at.
    if (!m_game->settled() && windowHandle() && windowHandle()->isExposed()) {
        m_game->setSettled(true);
    }
}

void CMainFrame::followScreen() {
    QWindow* window = windowHandle();
    if (!window) {
        winId();  // the native window, whose screen the window follows
        window = windowHandle();
    }
    if (!window) {
        return;
    }
    connect(window, &QWindow::screenChanged, this, [this](QScreen* screen) {
        watchScreen(screen);
        m_refit.start();
    });
    watchScreen(window->screen());
}

void CMainFrame::watchScreen(QScreen* screen) {
    disconnect(m_screenWatch);
    if (screen) {
        m_screenWatch =
            connect(screen, &QScreen::availableGeometryChanged, this, [this] { m_refit.start(); });
    }
}

void CMainFrame::fitToScreen() {
    const QScreen* screen = this->screen();
    if (!screen || isMinimized()) {
        return;
    }
    const QRect avail = isFullScreen() ? screen->geometry() : screen->availableGeometry();
    const QRect frame = frameGeometry();
    if (avail.isEmpty() || avail.contains(frame)) {
        return;
    }
    // The window manager's frame around the client, which the new geometry keeps.
    const QMargins decoration(geometry().left() - frame.left(), geometry().top() - frame.top(),
                              frame.right() - geometry().right(),
                              frame.bottom() - geometry().bottom());
    if (isMaximized() || isFullScreen()) {
        // Nobody re-fitted it (no window manager): it stays maximised, over the new area.
        setGeometry(avail.marginsRemoved(decoration));
        return;
    }
    QRect fitted(frame.topLeft(), frame.size().boundedTo(avail.size()));
    fitted.moveLeft(std::clamp(fitted.left(), avail.left(), avail.right() + 1 - fitted.width()));
    fitted.moveTop(std::clamp(fitted.top(), avail.top(), avail.bottom() + 1 - fitted.height()));
    setGeometry(fitted.marginsRemoved(decoration));
}

Size CMainFrame::chooseGameArea(Size client) const {
    // A tile smaller than the game's minimum: the client this window would have on the whole of
    // its screen, less the frame the window manager draws (known now that the window is mapped)
    // and the menu bar, in game pixels.
    Size screenClient = client;
    if (const QScreen* screen = this->screen()) {
        const QSize avail = screen->availableGeometry().size();
        const QSize decoration = frameGeometry().size() - m_game->size();
        screenClient = m_game->gamePixels(avail - decoration);
    }
    return firstGameArea(m_gameArea, client, screenClient);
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
