// The host of the real window: Qt timers, audio, message boxes and the window caption.
#pragma once

#include <QObject>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/host.h"

class QTimer;
class QWidget;

namespace vellumio {

class SoundPlayer;

class QtHost : public QObject, public Host {
public:
    QtHost();
    ~QtHost() override;

    // The window that owns message boxes and carries the caption.
    void setWindow(QWidget* window) { m_window = window; }
    // Called with the timer id on every tick.
    std::function<void(int)> onTimer;
    // Called before the game thread is held up for a sound, so that what was painted shows first.
    std::function<void()> beforeWait;
    // Called after a modal box has closed, so the window can show what changed meanwhile.
    std::function<void()> afterModal;

    bool startTimer(int id, int periodMs) override;
    void stopTimer(int id) override;
    void playSound(SoundCue cue, bool wait) override;
    void messageBox(const std::string& text) override;
    // Kept until showCaption(): the window shows a new caption after the frame it goes with.
    void setCaption(const std::string& caption) override;
    void exitProgram(int status) override;
    std::tm localTime() override;

    // The game's flag that the program has been told to end (the view's exiting()): the host
    // reads it to drop ticks and sounds, and marks it when it is told to end from elsewhere.
    void followExiting(std::function<bool()> exiting, std::function<void()> markExiting) {
        m_exiting = std::move(exiting);
        m_markExiting = std::move(markExiting);
    }
    // Puts the caption last set on the window, if it has changed. A caption is a round of window
    // properties for the X server and the window manager: done before a frame, it delays it.
    void showCaption();

private:
    bool exiting() const { return m_exiting && m_exiting(); }

    QWidget* m_window = nullptr;
    std::map<int, QTimer*> m_timers;
    std::unique_ptr<SoundPlayer> m_sound;
    std::string m_caption;
    bool m_captionPending = false;
    std::function<bool()> m_exiting;
    std::function<void()> m_markExiting;
};

}  // namespace vellumio
