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
    // With a fixed client size the window takes exactly that size; otherwise it is maximised.
    CMainFrame(CVellumioView& view, QtHost& host, std::optional<Size> clientSize);
    // Sizes and shows the window so that its first paint sees the final client size.
    void showForPlay();

    GameWidget* gameWidget() const { return m_game; }
    // Set when the first paint should end the program (start-up measurements).
    bool quitAfterFirstPaint = false;

protected:
    void changeEvent(QEvent* event) override;

private:
    void showAbout();
    bool prepareFirstPaint(QSize client);
    void lockSize(QSize client);

    QtHost& m_host;
    GameWidget* m_game = nullptr;
    std::optional<Size> m_clientSize;
    bool m_resizedToFit = false;
};

}  // namespace vellumio
