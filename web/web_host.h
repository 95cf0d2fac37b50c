// The browser's host for the game: timers, sound cues, message boxes, the caption and the end of
// the game are served by the page's script, which the module calls out to. It never blocks: the
// page holds input back while a box is open or a waited cue plays.
#pragma once

#include <ctime>

#include "platform/host.h"
#include "platform/local_clock.h"

namespace vellumio {

class WebHost final : public Host {
public:
    bool startTimer(int id, int periodMs) override;
    void stopTimer(int id) override;
    void playSound(SoundCue cue, bool wait) override;
    void messageBox(const std::string& text) override;
    void setCaption(const std::string& caption) override;
    void exitProgram(int status) override;
    std::tm localTime() override;

private:
    // The browser's clock and time zone, read through the build's C library.
    LocalClock m_localClock;
};

}  // namespace vellumio
