// The game widget: the off-screen image is the screen; the widget only shows it, 1:1 and centred
// where it fits, scaled down to fit where it does not.
#include "app/game_widget.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <cmath>

#include "game/view.h"
#include "platform/key_map.h"
#include "platform/qt_host.h"
#include "presentation/layout.h"

namespace vellumio {

namespace {

QRect toQRect(const Rect& r) {
    return {r.left, r.top, r.width(), r.height()};
}

}  // namespace

GameWidget::GameWidget(CVellumioView& view, QtHost& host, QWidget* parent)
    : QWidget(parent), m_view(view), m_host(host) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(false);
    // The view's flag is the one that says the program is ending; the host reads it.
    m_host.setExitingFlag(m_view.m_exiting);
    m_settleBackingStore = QGuiApplication::platformName() == QLatin1String("xcb");
}

ViewTransform GameWidget::transform() const {
    return ViewTransform(m_gameArea, {width(), height()});
}

void GameWidget::afterEvent() {
    if (m_view.m_exiting) {
        window()->close();
        return;
    }
    showChanges();
}

void GameWidget::showChanges() {
    const QRegion changed = takeChangedRegion();
    if (changed.isEmpty() || !isVisible() || window()->isMinimized()) {
        m_host.showCaption();  // no frame to wait for
    }
    if (!changed.isEmpty()) {
        update(changed);  // the caption follows the frame
    }
}

void GameWidget::showChangesNow() {
    const QRegion changed = takeChangedRegion();
    if (!changed.isEmpty()) {
        repaint(changed);
    }
    m_host.showCaption();
}

void GameWidget::frameShown() {
    m_frameShownPosted = false;
    if (m_view.m_exiting) {
        return;
    }
    m_host.showCaption();
    settleBackingStore();
}

// Qt's X11 backing store hands the server the frame's pixels in shared memory, and waits for the
// server before it next paints over pixels handed over since it last heard back: a click next to
// the last one would wait a round trip at the start of its frame. Asking for that wait now, over
// one pixel of the frame just sent, spends it while nothing is waiting on the screen.
void GameWidget::settleBackingStore() {
    QBackingStore* store = backingStore();
    if (!m_settleBackingStore || m_lastFrame.isEmpty() || !store) {
        return;
    }
    store->beginPaint(QRect(m_lastFrame.topLeft(), QSize(1, 1)));
    store->endPaint();
    m_lastFrame = QRect();
}

QRegion GameWidget::takeChangedRegion() {
    QRegion region;
    const DirtyRects dirty = m_view.surface().takeDirty();
    if (dirty.empty()) {
        return region;
    }
    const ViewTransform t = transform();
    // Scaling spreads a game pixel's change over the window pixels around it.
    const int spread = t.oneToOne() ? 0 : 2;
    const QRect shown = toQRect(t.shown());
    for (const Rect& r : dirty) {
        region += toQRect(t.toWindow(r).grown(spread, spread)) & shown;
        if (!m_scaler.image().isNull()) {
            m_unscaled += toQRect(r);
        }
    }
    if (m_unscaled.rectCount() > 16) {
        m_unscaled = m_unscaled.boundingRect();
    }
    return region;
}

bool GameWidget::firstPaint() {
    m_firstPaintStarted = true;
    m_gameArea = chooseGameArea ? chooseGameArea(size()) : Size{width(), height()};
    if (m_gameArea.width < kMinClientWidth || m_gameArea.height < kMinClientHeight) {
        // The game cannot run here and says so in a modal box. A box opened from inside a paint
        // event spins on some platforms, so the first paint is made from the event loop.
        QTimer::singleShot(0, this, [this] {
            m_firstPaintDone = true;
            m_view.OnDraw(m_gameArea);
            afterEvent();
        });
        return false;
    }
    m_firstPaintDone = true;
    m_view.OnDraw(m_gameArea);
    return true;
}

void GameWidget::paintEvent(QPaintEvent* event) {
    if (m_view.m_exiting) {
        return;
    }
    bool first = false;
    if (!m_firstPaintStarted) {
        first = firstPaint();
    } else if (m_contentsLost && m_firstPaintDone) {
        m_contentsLost = false;
        m_view.OnDraw(m_gameArea);
    }
    if (m_view.m_exiting) {
        window()->close();
        return;
    }
    showGame(event);
    // The frame reaches the screen when this returns; what waited for it runs next.
    m_lastFrame = event->region().boundingRect().translated(mapTo(window(), QPoint()));
    if (!m_frameShownPosted) {
        m_frameShownPosted = true;
        QMetaObject::invokeMethod(
            this, [this] { frameShown(); }, Qt::QueuedConnection);
    }
    if (first && afterFirstPaint) {
        afterFirstPaint();
    }
}

void GameWidget::showGame(QPaintEvent* event) {
    // Whatever the game wrote that this paint does not cover is shown by the next one.
    const QRegion pending = takeChangedRegion() - event->region();
    if (!pending.isEmpty()) {
        update(pending);
    }
    QPainter painter(this);
    const QImage& image = m_view.surface().image();
    const ViewTransform t = transform();
    const QRect shown = image.isNull() ? QRect() : toQRect(t.shown());
    for (const QRect& band : event->region() - shown) {
        painter.fillRect(band, QColor::fromRgb(kBandColour));
    }
    if (shown.isEmpty()) {
        return;
    }
    const qreal dpr = devicePixelRatioF();
    const bool smooth = !t.oneToOne() && dpr * shown.width() < image.width();
    if (!smooth && !m_scaler.image().isNull()) {
        m_scaler = AreaScaler();  // shown without it now: made afresh if it is needed again
        m_unscaled = QRegion();
    }
    if (t.oneToOne()) {
        keepRowsApart(shown);
        // Only the parts of the image under the region: a frame copies what changed.
        for (const QRect& r : event->region() & shown) {
            painter.drawImage(r.topLeft(), image, r.translated(-shown.topLeft()));
        }
        return;
    }
    if (!smooth) {
        // Each game pixel covers at least a device pixel: shown sharp, as on HiDPI screens.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(shown, image);
        return;
    }
    // Scaled down: an area-averaged copy keeps thin lines and small text readable. The copy is
    // kept, and only what changed since the last frame is scaled again.
    const QSize target(int(std::lround(shown.width() * dpr)),
                       int(std::lround(shown.height() * dpr)));
    m_scaler.setSizes(image.size(), target, dpr);  // new sizes: scaled whole by the update
    m_scaler.update(image, m_unscaled);
    m_unscaled = QRegion();
    painter.drawImage(shown.topLeft(), m_scaler.image());
}

// A row copied into memory 1 to 31 bytes past its source's place in a page costs ten times as
// much (the copy's stores alias its next loads). Where the window's rows and the image's keep the
// same distance, row after row, the image moves to half a page from them.
void GameWidget::keepRowsApart(const QRect& shown) {
    QBackingStore* store = backingStore();
    QPaintDevice* device = store ? store->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image || devicePixelRatioF() != 1.0) {
        return;
    }
    const auto* target = static_cast<const QImage*>(device);
    const QImage& image = m_view.surface().image();
    if ((target->bytesPerLine() - image.bytesPerLine()) % 4096 != 0) {
        return;  // the distance changes from row to row: few rows meet the slow one
    }
    const QPoint at = mapTo(window(), shown.topLeft());
    if (at.x() < 0 || at.y() < 0 || at.x() >= target->width() || at.y() >= target->height()) {
        return;
    }
    const quintptr destination = quintptr(target->constBits()) +
                                 quintptr(at.y()) * quintptr(target->bytesPerLine()) +
                                 quintptr(at.x()) * 4;
    const quintptr apart = (destination - quintptr(image.constBits())) % 4096;
    if (apart > 0 && apart < 32) {
        m_view.surface().placeRows(int((destination + 2048) % 4096));
    }
}

bool GameWidget::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        // A key the game takes is the game's: taken here, Qt delivers it without first matching
        // it against every shortcut of the window (the menus' Alt keys, which the game never
        // takes, still reach them).
        const auto* key = static_cast<QKeyEvent*>(event);
        if (mapKey(key->key(), key->modifiers(), key->nativeScanCode()).route == KeyRoute::Game) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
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
    const QPointF p = event->position();
    const std::optional<Point> at = transform().toGame(p.x(), p.y());
    if (!at) {
        return;  // a press in the bands around the game
    }
    m_view.OnLButtonDown(*at);
    afterEvent();
}

void GameWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}

}  // namespace vellumio
