// The client area of the main window: forwards events to the game view and shows its image.
#pragma once

#include <QWidget>
#include <functional>

#include "platform/area_scaler.h"
#include "platform/geometry.h"
#include "platform/view_transform.h"

namespace vellumio {

class CVellumioView;
class QtHost;

class GameWidget : public QWidget {
public:
    GameWidget(CVellumioView& view, QtHost& host, QWidget* parent = nullptr);

    // Asked once, at the first paint, with the widget's size then in game pixels: the game area
    // to play at. Without it the game plays at that size.
    std::function<Size(Size)> chooseGameArea;
    // Told when the first paint has fixed the layout and is on the widget.
    std::function<void()> afterFirstPaint;

    bool firstPaintDone() const { return m_firstPaintDone; }
    // Until the window's size is settled, the widget shows only the band colour: the game area is
    // chosen, and the game's first paint made, at the first paint after it is.
    void setSettled(bool settled);
    bool settled() const { return m_settled; }
    // The game area chosen at the first paint (empty before it).
    Size gameArea() const { return m_gameArea; }
    // How the game area sits in the widget at its present size, in device pixels.
    ViewTransform transform() const;
    // The most device pixels a side each game pixel is shown on: the integer part of the device
    // pixel ratio, so that no game pixel is shown on more rows or columns than its neighbours.
    int largestPixelSide() const;
    // The device pixels of the window wholly inside the widget, in the window's device pixels;
    // the transform's device pixels count from its top left.
    QRect deviceRect() const;
    // A size in logical pixels in game pixels: device pixels over the side above.
    Size gamePixels(QSize logical) const;
    // A position in the widget in the transform's device pixels, and the smallest rectangle of
    // the widget's logical pixels over a rectangle of them.
    QPointF toDevice(QPointF logical) const;
    QRect toLogical(const Rect& device) const;
    // The contents were lost (the window was minimised): the next paint asks the game to repaint.
    void contentsLost() { m_contentsLost = true; }
    // Asks Qt to show what the game wrote since the last frame, later or at once.
    void showChanges();
    void showChangesNow();
    // The colour of the bands around a game area smaller than the widget.
    static constexpr Rgb kBandColour = rgb(64, 64, 64);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // The second press of a double click is not a press for the game.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool focusNextPrevChild(bool) override { return false; }

private:
    bool firstPaint();
    void showGame(QPaintEvent* event);
    void afterEvent();
    void keepRowsApart(const QRect& shown);
    bool showInDevicePixels(const QRegion& logical, const ViewTransform& transform);
    // After a frame has gone to the screen: the caption, and the backing store made ready for the
    // next frame.
    void frameShown();
    void settleBackingStore();
    // The window region over what the game wrote since the last frame; taking it clears it.
    QRegion takeChangedRegion();
    CVellumioView& m_view;
    QtHost& m_host;
    Size m_gameArea;
    bool m_settled = true;
    bool m_firstPaintStarted = false;
    bool m_firstPaintDone = false;
    bool m_contentsLost = false;
    bool m_frameShownPosted = false;
    bool m_settleBackingStore = false;
    // The bounds of the last frame painted, in the window's coordinates.
    QRect m_lastFrame;
    // The game image scaled down, where the window is too small for it, and the game rectangles
    // written since it was last brought up to date.
    AreaScaler m_scaler;
    QRegion m_unscaled;
};

}  // namespace vellumio
