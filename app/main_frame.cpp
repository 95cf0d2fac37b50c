// The main window: fixed size, File and Help menus, and the game widget as its client area.
#include "app/main_frame.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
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

CMainFrame::CMainFrame(CVellumioView& view, QtHost& host, std::optional<Size> clientSize)
    : m_host(host), m_clientSize(clientSize) {
    setWindowTitle(QStringLiteral("Vellumio"));
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    QAction* exit = file->addAction(QStringLiteral("E&xit"));
    connect(exit, &QAction::triggered, this, &QWidget::close);
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    QAction* about = help->addAction(QStringLiteral("&About Vellumio..."));
    connect(about, &QAction::triggered, this, [this] { showAbout(); });

    m_game = new GameWidget(view, host, this);
    setCentralWidget(m_game);
    m_game->beforeFirstPaint = [this](QSize s) { return prepareFirstPaint(s); };
    m_game->afterFirstPaint = [this](QSize s) {
        lockSize(s);
        if (quitAfterFirstPaint) {
            m_host.exitProgram(0);
            return;
        }
        // Decoding the icon would hold up the first frame; every window of the game takes it.
        QTimer::singleShot(0, this, [] {
            QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/vellumio.png")));
        });
    };
    host.setWindow(this);
}

void CMainFrame::showForPlay() {
    // No maximise or minimise controls: the layout is fixed at the first paint.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    if (m_clientSize) {
        m_game->setFixedSize(m_clientSize->width, m_clientSize->height);
        adjustSize();
        show();
    } else {
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            resize(screen->availableGeometry().size());
        }
        showMaximized();
    }
    m_game->setFocus();
}

bool CMainFrame::prepareFirstPaint(QSize client) {
    if (m_clientSize || m_resizedToFit) {
        return true;
    }
    // On wide, short screens the fixed layout would put Icons past the right edge: keep the
    // width and take the tallest client height at which the layout fits.
    const int w = client.width();
    if (w < kMinClientWidth || client.height() < kMinClientHeight) {
        return true;  // the game says why it cannot run
    }
    const int h = fittingClientHeight(w, client.height());
    if (h == client.height()) {
        return true;
    }
    m_resizedToFit = true;
    const int extra = height() - client.height();
    showNormal();
    m_game->setFixedSize(w, h);
    setFixedSize(width(), h + extra);
    if (QScreen* screen = this->screen()) {
        const QRect avail = screen->availableGeometry();
        move(avail.x() + (avail.width() - width()) / 2,
             avail.y() + (avail.height() - height()) / 2);
    }
    return false;
}

void CMainFrame::lockSize(QSize client) {
    m_game->setFixedSize(client);
    setFixedSize(size());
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
