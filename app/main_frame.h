// CMainFrame: the one main window, with its menu and the game as its client area.
#pragma once

#include <QMainWindow>
#include <memory>
#include <optional>

#include "platform/geometry.h"

namespace vellumio {

class CVellumioView;
class GameWidget;
class QtHost;

class CMainFrame : public QMainWindow {
public:
    // With a game area asked for, the window asks for a client of that size; otherwise it is
    // maximised and the game area is chosen from its client at the first paint. Either way the
    // window copes with whatever size the window manager gives it.
    CMainFrame(CVellumioView& view, QtHost& host, std::optional<Size> gameArea);
    // Sizes and shows the window: maximised, or at the size asked for where the screen has room.
    void showForPlay();

    GameWidget* gameWidget() const { return m_game; }
    // Set when the first paint should end the program (start-up measurements).
    bool quitAfterFirstPaint = false;

protected:
    void changeEvent(QEvent* event) override;

private:
    void showAbout();
    Size chooseGameArea(QSize client) const;

    QtHost& m_host;
    GameWidget* m_game = nullptr;
    std::optional<Size> m_gameArea;
};

}  // namespace vellumio
