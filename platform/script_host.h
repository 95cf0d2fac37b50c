// The scripted host: the null front end for tests and vellumio-script. It records every call,
// never blocks and never waits for a sound; timers only tick when the script says so.
#pragma once

#include <ctime>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/local_clock.h"

namespace vellumio {

struct HostEvent {
    enum Kind { TimerStart, TimerStop, Sound, Message, Exit };
    Kind kind = Sound;
    int id = 0;         // timer id, sound cue or exit status
    int periodMs = 0;   // timer period
    bool flag = false;  // timer started; sound waited
    std::string text;   // message text
};

class ScriptHost : public Host {
public:
    bool startTimer(int id, int periodMs) override;
    void stopTimer(int id) override;
    void playSound(SoundCue cue, bool wait) override;
    void messageBox(const std::string& text) override;
    void setCaption(const std::string& caption) override { m_caption = caption; }
    void exitProgram(int status) override;
    std::tm localTime() override;

    bool timerRunning(int id) const { return m_timers.count(id) != 0; }
    int timerPeriod(int id) const;
    const std::string& caption() const { return m_caption; }
    std::optional<int> exitStatus() const { return m_exitStatus; }

    // Every event in order; tests read and clear it.
    std::vector<HostEvent> events;
    // Also told of each event as it happens (the driver prints them).
    std::function<void(const HostEvent&)> onEvent;
    // Called while a message box is "open", before it is answered: a test can deliver timer
    // ticks there, as the real window does during a modal box.
    std::function<void(const std::string&)> duringMessage;
    // When set, timer starts fail (the game must cope).
    bool failTimerStarts = false;
    // When set, localTime() returns it instead of the real time.
    std::optional<std::tm> fixedTime;

    std::vector<std::string> messages() const;
    std::vector<int> sounds() const;

private:
    void record(const HostEvent& e);
    std::map<int, int> m_timers;
    std::string m_caption;
    std::optional<int> m_exitStatus;
    LocalClock m_localClock;
};

}  // namespace vellumio
