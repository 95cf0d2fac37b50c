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
#include <algorithm>
#include <cmath>

#include "game/view.h"
#include "platform/key_map.h"
#include "platform/qt_host.h"
#include "platform/qt_platform.h"
#include "presentation/layout.h"

namespace vellumio {

namespace {

QRect toQRect(const Rect& r) {
    return {r.left, r.top, r.width(), r.height()};
}

// The image's pixels, unshared and uncopied, with another device pixel ratio: setting the ratio
// on a copy of the image itself would copy every pixel.
QImage withPixelRatio(const QImage& image, qreal ratio) {
    // Only read through: the painter draws from it.
    QImage view(const_cast<uchar*>(image.constBits()), image.width(), image.height(),
                image.bytesPerLine(), image.format());
    view.setDevicePixelRatio(ratio);
    return view;
}

}  // namespace

GameWidget::GameWidget(CVellumioView& view, QtHost& host, QWidget* parent)
    : QWidget(parent), m_view(view), m_host(host) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(false);
    // The view's flag is the one that says the program is ending; the host reads it.
    m_host.followExiting([&view] { return view.exiting(); }, [&view] { view.markExiting(); });
    m_settleBackingStore = QGuiApplication::platformName() == QLatin1String("xcb");
}

ViewTransform GameWidget::transform() const {
    const QRect device = deviceRect();
    return ViewTransform(m_gameArea, {device.width(), device.height()}, largestPixelSide());
}

int GameWidget::largestPixelSide() const {
    // A ratio a hair under a whole number (1.9999 from a scale factor's arithmetic) counts as it.
    return std::max(1, int(std::floor(devicePixelRatioF() + 1e-6)));
}

QRect GameWidget::deviceRect() const {
    // At a fractional ratio the widget's edges may fall inside device pixels (a menu bar 19
    // pixels high ends at device row 28.5 at 1.5): the game has the device pixels wholly inside.
    const qreal dpr = devicePixelRatioF();
    const QPointF at = QPointF(mapTo(window(), QPoint())) * dpr;
    const QPointF end = at + QPointF(width(), height()) * dpr;
    const QPoint first(int(std::ceil(at.x() - 1e-6)), int(std::ceil(at.y() - 1e-6)));
    const QPoint past(int(std::floor(end.x() + 1e-6)), int(std::floor(end.y() + 1e-6)));
    return {first, QSize(std::max(0, past.x() - first.x()), std::max(0, past.y() - first.y()))};
}

Size GameWidget::gamePixels(QSize logical) const {
    const qreal dpr = devicePixelRatioF();
    const int side = largestPixelSide();
    return {int(std::floor(logical.width() * dpr + 1e-6)) / side,
            int(std::floor(logical.height() * dpr + 1e-6)) / side};
}

QPointF GameWidget::toDevice(QPointF logical) const {
    const qreal dpr = devicePixelRatioF();
    if (dpr == 1.0) {
        return logical;
    }
    return (logical + QPointF(mapTo(window(), QPoint()))) * dpr - QPointF(deviceRect().topLeft());
}

QRect GameWidget::toLogical(const Rect& device) const {
    const qreal dpr = devicePixelRatioF();
    if (dpr == 1.0) {
        return toQRect(device);
    }
    const QPointF origin =
        QPointF(deviceRect().topLeft()) / dpr - QPointF(mapTo(window(), QPoint()));
    const int left = int(std::floor(device.left / dpr + origin.x() + 1e-9));
    const int top = int(std::floor(device.top / dpr + origin.y() + 1e-9));
    const int right = int(std::ceil(device.right / dpr + origin.x() - 1e-9));
    const int bottom = int(std::ceil(device.bottom / dpr + origin.y() - 1e-9));
    return {left, top, right - left, bottom - top};
}

void GameWidget::afterEvent() {
    if (m_view.exiting()) {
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
    if (m_view.exiting()) {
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
    // Scaling down spreads a game pixel's change over the window pixels around it.
    const int spread = t.pixelSide() > 0 ? 0 : 2;
    const QRect shown = toLogical(t.shown());
    for (const Rect& r : dirty) {
        region += toLogical(t.toWindow(r).grown(spread, spread)) & shown;
        if (!m_scaler.image().isNull()) {
            m_unscaled += toQRect(r);
        }
    }
    if (m_unscaled.rectCount() > 16) {
        m_unscaled = m_unscaled.boundingRect();
    }
    return region;
}

void GameWidget::setSettled(bool settled) {
    const bool now = settled && !m_settled;
    m_settled = settled;
    if (now) {
        update();
    }
}

bool GameWidget::firstPaint() {
    m_firstPaintStarted = true;
    const QRect device = deviceRect();
    const int side = largestPixelSide();
    const Size client{device.width() / side, device.height() / side};
    m_gameArea = chooseGameArea ? chooseGameArea(client) : client;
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
    if (m_view.exiting()) {
        return;
    }
    bool first = false;
    if (!m_firstPaintStarted && !m_settled) {
        QPainter(this).fillRect(event->rect(), QColor::fromRgb(kBandColour));
        return;
    }
    if (!m_firstPaintStarted) {
        first = firstPaint();
    } else if (m_contentsLost && m_firstPaintDone) {
        m_contentsLost = false;
        m_view.OnDraw(m_gameArea);
    }
    if (m_view.exiting()) {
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
    const QImage image = qtImage(m_view.surface().image());
    const ViewTransform t = transform();
    const qreal dpr = devicePixelRatioF();
    const int side = t.pixelSide();
    if (side > 0 && !m_scaler.image().isNull()) {
        m_scaler = AreaScaler();  // shown without it now: made afresh if it is needed again
        m_unscaled = QRegion();
    }
    if (!image.isNull() && side == 1 && dpr != 1.0 && showInDevicePixels(event->region(), t)) {
        return;
    }
    QPainter painter(this);
    if (image.isNull() || t.shown().width() == 0) {
        painter.fillRect(event->rect(), QColor::fromRgb(kBandColour));
        return;
    }
    // The bands: everything but the logical pixels wholly inside the game. At a fractional ratio
    // the game's edges fall inside logical pixels; the image, drawn next, covers its part of them.
    const QRect window = toLogical(t.shown());
    const QRect inside = dpr == 1.0 ? window : window.adjusted(1, 1, -1, -1);
    for (const QRect& band : event->region() - inside) {
        painter.fillRect(band, QColor::fromRgb(kBandColour));
    }
    if (side == 1 && dpr == 1.0) {
        keepRowsApart(window);
        // Taken again: keeping the rows apart may have moved the pixels the first view showed.
        const QImage rows = qtImage(m_view.surface().image());
        // Only the parts of the image under the region: a frame copies what changed.
        for (const QRect& r : event->region() & window) {
            painter.drawImage(r.topLeft(), rows, r.translated(-window.topLeft()));
        }
        return;
    }
    const QPointF at = (QPointF(t.shown().left, t.shown().top) + deviceRect().topLeft()) / dpr -
                       QPointF(mapTo(this->window(), QPoint()));
    painter.setClipRegion(event->region());
    if (side > 0) {
        // Each game pixel on side x side device pixels: the image, told it has that many device
        // pixels to a logical one less, is drawn without resampling, sharp.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(at, withPixelRatio(image, dpr / side));
        return;
    }
    // Scaled down: an area-averaged copy keeps thin lines and small text readable. The copy is
    // kept, and only what changed since the last frame is scaled again.
    m_scaler.setSizes(image.size(), QSize(t.shown().width(), t.shown().height()), dpr);
    m_scaler.update(image, m_unscaled);  // new sizes: scaled whole
    m_unscaled = QRegion();
    painter.drawImage(at, m_scaler.image());
}

// At a fractional ratio a painter in logical pixels would place the image half a device pixel off
// and scale it by a hair more or less than 1: a row or column here and there would come from its
// neighbour. Drawn straight into the window's image in device pixels, every pixel is copied as it
// is. Only where the window's image is one the game can draw into.
bool GameWidget::showInDevicePixels(const QRegion& logical, const ViewTransform& t) {
    QBackingStore* store = backingStore();
    QPaintDevice* device = store ? store->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image) {
        return false;
    }
    auto* target = static_cast<QImage*>(device);
    // The same pixels without the ratio: the painter on it works in device pixels.
    QImage pixels(target->bits(), target->width(), target->height(), target->bytesPerLine(),
                  target->format());
    const qreal dpr = devicePixelRatioF();
    const QRect widget = deviceRect();
    const QPoint at = mapTo(window(), QPoint());
    QRegion region;
    for (const QRect& r : logical) {
        const QPointF from = QPointF(r.topLeft() + at) * dpr;
        const QPointF to = QPointF(r.bottomRight() + QPoint(1, 1) + at) * dpr;
        region += QRect(QPoint(int(std::floor(from.x())), int(std::floor(from.y()))),
                        QPoint(int(std::ceil(to.x())) - 1, int(std::ceil(to.y())) - 1));
    }
    // The window's last device row or column, where its logical size stops inside it, is
    // nobody's to paint: the bands take it where the widget reaches the window's edge.
    QRect reach = widget;
    if (at.x() + width() >= window()->width()) {
        reach.setRight(target->width() - 1);
    }
    if (at.y() + height() >= window()->height()) {
        reach.setBottom(target->height() - 1);
    }
    for (const QRect& r : logical) {
        if (r.right() + 1 >= width() || r.bottom() + 1 >= height()) {
            region += QRegion(reach) - widget;
            break;
        }
    }
    region &= reach;
    const QRect shown = toQRect(t.shown()).translated(widget.topLeft());
    QPainter painter(&pixels);
    for (const QRect& band : region - shown) {
        painter.fillRect(band, QColor::fromRgb(kBandColour));
    }
    const QImage image = qtImage(m_view.surface().image());
    for (const QRect& r : region& shown) {
        painter.drawImage(r.topLeft(), image, r.translated(-shown.topLeft()));
    }
    return true;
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
    const QImage image = qtImage(m_view.surface().image());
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
    // Back in device pixels; a press reported at a device pixel's edge divided by a fractional
    // ratio comes back a hair short of it.
    const QPointF p = toDevice(event->position()) + QPointF(1e-3, 1e-3);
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
