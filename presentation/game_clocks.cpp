// The clocks' counters and face texts.
#include "presentation/game_clocks.h"

#include <cstdio>

namespace vellumio {

void GameClocks::resetElapsed() {
    m_state.elapsedSeconds = m_state.shownElapsed = 0;
}

void GameClocks::start(int standardTime) {
    m_state.timerRunning = true;
    // The shown values are set along with the counters, so neither face keeps a reading from the
    // game before.
    m_state.countdownSeconds = m_state.shownCountdown = standardTime;
    m_state.elapsedSeconds = m_state.shownElapsed = 0;
}

bool GameClocks::countDown() {
    // At 0 the counter stays put and false reports that nothing moved.
    if (m_state.countdownSeconds <= 0) {
        return false;
    }
    --m_state.countdownSeconds;
    return true;
}

void GameClocks::showCounters() {
    m_state.shownCountdown = m_state.countdownSeconds;
    m_state.shownElapsed = m_state.elapsedSeconds;
}

void GameClocks::formatFaces() {
    const int shown[2] = {m_state.shownCountdown, m_state.shownElapsed};
    for (int i = 0; i < 2; ++i) {
        char text[16];
        // Zero-padded to six digits: 75 becomes "000075". Index 0 is the countdown, 1 the seconds
        // used.
        std::snprintf(text, sizeof text, "%6.6i", shown[i]);
        m_state.texts[i] = text;
    }
}

}  // namespace vellumio
