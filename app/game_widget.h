// The client area of the main window: forwards events to the game view and shows its image.
#pragma once

#include <QWidget>
#include <functional>

namespace vellumio {

class CVellumioView;
class QtHost;

class GameWidget : public QWidget {
public:
    GameWidget(CVellumioView& view, QtHost& host, QWidget* parent = nullptr);

    // Asked once, before the first paint, with the client size the paint would get; returns false
    // when the window is about to take another size, so the first paint waits for it.
    std::function<bool(QSize)> beforeFirstPaint;
    // Told when the first paint has fixed the layout and is on the widget.
    std::function<void(QSize)> afterFirstPaint;

    bool firstPaintDone() const { return m_firstPaintDone; }
    // The contents were lost (the window was minimised): the next paint asks the game to repaint.
    void contentsLost() { m_contentsLost = true; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool focusNextPrevChild(bool) override { return false; }

private:
    void afterEvent();
    CVellumioView& m_view;
    QtHost& m_host;
    bool m_firstPaintDone = false;
    bool m_contentsLost = false;
};

}  // namespace vellumio
