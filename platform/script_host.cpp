// The scripted host: records, never blocks.
#include "platform/script_host.h"

namespace vellumio {

// Timer, sound, message and exit calls become entries in one event list, which messages() and
// sounds() later filter. record() appends before it tells the listener, so a listener already
// finds the event in the list. Timers are only a map from id to period; nothing here ticks.
void ScriptHost::record(const HostEvent& e) {
    events.push_back(e);
    if (onEvent) {
        onEvent(e);
    }
}

bool ScriptHost::startTimer(int id, int periodMs) {
    const bool ok = !failTimerStarts;
    if (ok) {
        // Starting a running timer again replaces its period; a refused start leaves an earlier
        // entry as it was.
        m_timers[id] = periodMs;
    }
    record({HostEvent::TimerStart, id, periodMs, ok, {}});
    return ok;
}

void ScriptHost::stopTimer(int id) {
    m_timers.erase(id);
    record({HostEvent::TimerStop, id, 0, false, {}});
}

void ScriptHost::playSound(SoundCue cue, bool wait) {
    record({HostEvent::Sound, int(cue), 0, wait, {}});
}

void ScriptHost::messageBox(const std::string& text) {
    // Recorded before the callback runs, so events caused during the box follow it in the list.
    record({HostEvent::Message, 0, 0, false, text});
    if (duringMessage) {
        duringMessage(text);
    }
}

void ScriptHost::exitProgram(int status) {
    // The first status wins: later calls change and record nothing.
    if (!m_exitStatus) {
        m_exitStatus = status;
        record({HostEvent::Exit, status, 0, false, {}});
    }
}

std::tm ScriptHost::localTime() {
    if (fixedTime) {
        return *fixedTime;
    }
    return m_localClock.now();
}

int ScriptHost::timerPeriod(int id) const {
    auto it = m_timers.find(id);
    return it == m_timers.end() ? 0 : it->second;
}

std::vector<std::string> ScriptHost::messages() const {
    std::vector<std::string> out;
    for (const HostEvent& e : events) {
        if (e.kind == HostEvent::Message) {
            out.push_back(e.text);
        }
    }
    return out;
}

std::vector<int> ScriptHost::sounds() const {
    std::vector<int> out;
    for (const HostEvent& e : events) {
        if (e.kind == HostEvent::Sound) {
            out.push_back(e.id);
        }
    }
    return out;
}

}  // namespace vellumio
