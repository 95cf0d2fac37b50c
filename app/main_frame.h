// CMainFrame: the one main window, with its menu and the game as its client area.
#pragma once

#include <QMainWindow>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

#include "platform/geometry.h"

class QAction;
class QScreen;

namespace vellumio {

class CVellumioView;
class GameWidget;
class QtHost;

class CMainFrame : public QMainWindow {
public:
    // With a game area asked for, the window asks for a client of that size; otherwise it is
    // maximised and the game area is chosen from its client at the first paint. Either way the
    // window can be resized, maximised and made full screen, copes with whatever size the window
    // manager gives it, and keeps within the screen it is on when that screen shrinks.
    CMainFrame(CVellumioView& view, QtHost& host, std::optional<Size> gameArea);
    // Sizes and shows the window: maximised, or at the size asked for where the screen has room.
    void showForPlay();

    GameWidget* gameWidget() const { return m_game; }
    // Set when the first paint should end the program (start-up measurements).
    bool quitAfterFirstPaint = false;
    // File > Keep Roster Between Runs, checked or not by the player.
    std::function<void(bool)> keepRosterToggled;
    void setKeepRosterChecked(bool checked);

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showAbout();
    Size chooseGameArea(Size client) const;
    // The game area waits, where the compositor may still change the window's size, until it
    // has (or has had the time to).
    void settleSoon();
    // Watches the window's screen, and the screen's room for windows, for a change that leaves
    // the window partly off it; fitToScreen then brings the window back within it.
    void followScreen();
    void watchScreen(QScreen* screen);
    void fitToScreen();

    QtHost& m_host;
    GameWidget* m_game = nullptr;
    QAction* m_keepRoster = nullptr;
    std::optional<Size> m_gameArea;
    QTimer m_refit;
    QMetaObject::Connection m_screenWatch;
};

}  // namespace vellumio
