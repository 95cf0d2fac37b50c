// The game widget: the off-screen image is the screen; the widget only shows it.
#include "app/game_widget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include "game/view.h"
#include "platform/key_map.h"
#include "platform/qt_host.h"

namespace vellumio {

GameWidget::GameWidget(CVellumioView& view, QtHost& host, QWidget* parent)
    : QWidget(parent), m_view(view), m_host(host) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(false);
}

void GameWidget::afterEvent() {
    if (m_host.exiting()) {
        window()->close();
        return;
    }
    update();
}

void GameWidget::paintEvent(QPaintEvent*) {
    if (m_host.exiting()) {
        return;
    }
    bool first = false;
    if (!m_firstPaintDone) {
        if (beforeFirstPaint && !beforeFirstPaint(size())) {
            return;
        }
        m_firstPaintDone = true;
        first = true;
        m_view.OnDraw({width(), height()});
    } else if (m_contentsLost) {
        m_contentsLost = false;
        m_view.OnDraw({width(), height()});
    }
    if (m_host.exiting()) {
        window()->close();
        return;
    }
    QPainter painter(this);
    // Logical pixels are the game's pixels; a scaled display shows them sharp, not blurred.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(0, 0, m_view.surface().width(), m_view.surface().height()),
                      m_view.surface().image());
    painter.end();
    if (first && afterFirstPaint) {
        afterFirstPaint(size());
    }
}

void GameWidget::keyPressEvent(QKeyEvent* event) {
    const MappedKey mapped = mapKey(event->key(), event->modifiers(), event->nativeScanCode());
    if (mapped.route == KeyRoute::Close) {
        window()->close();
        return;
    }
    event->accept();
    if (mapped.route == KeyRoute::Game && m_firstPaintDone) {
        m_view.OnKeyDown(mapped.virtualKey);
        afterEvent();
    }
}

void GameWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_firstPaintDone) {
        return;
    }
    const QPoint p = event->position().toPoint();
    m_view.OnLButtonDown({p.x(), p.y()});
    afterEvent();
}

void GameWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The layout is fixed at the first paint; a later change of the client size ends the game.
    if (m_firstPaintDone && !m_host.exiting() &&
        (width() != m_view.surface().width() || height() != m_view.surface().height())) {
        m_view.OnDraw({width(), height()});
        afterEvent();
    }
}

}  // namespace vellumio
