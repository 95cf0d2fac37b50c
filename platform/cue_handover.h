// The one slot between the window's thread and the sound thread: the newest cue waits there until
// the sound thread takes it. Neither side ever holds the lock across a call into the sound server.
#pragma once

#include <chrono>
#include <mutex>
#include <optional>
#include <string>

#include "platform/sound_player.h"

namespace vellumio {

struct HandedCue {
    WaveData wave;
    std::string name;
    std::chrono::steady_clock::time_point handedAt;
    // A cue that could not start within its own length would sound after the game has moved on.
    bool stale(std::chrono::steady_clock::time_point now) const {
        return now - handedAt >= std::chrono::milliseconds(wave.durationMs());
    }
};

class CueHandover {
public:
    // Replaces a cue not taken yet: starting a cue stops the one before it.
    void post(HandedCue cue) {
        std::lock_guard lock(m_mutex);
        m_cue = std::move(cue);
    }
    // The waiting cue, once.
    std::optional<HandedCue> take() {
        std::lock_guard lock(m_mutex);
        std::optional<HandedCue> cue = std::move(m_cue);
        m_cue.reset();
        return cue;
    }
    bool waiting() const {
        std::lock_guard lock(m_mutex);
        return m_cue.has_value();
    }

private:
    mutable std::mutex m_mutex;
    std::optional<HandedCue> m_cue;
};

}  // namespace vellumio
