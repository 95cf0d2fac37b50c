// The game's two clocks: the countdown from the model's standard time, the seconds used, and what
// each face showed last. Only the clocks' own operations change them.
#pragma once

#include <string>

namespace vellumio {

// The clocks as they stand, for reading.
struct ClockSnapshot {
    // Whether the clock timer was started for the game in progress.
    bool timerRunning = false;
    int countdownSeconds = 0;
    int elapsedSeconds = 0;
    // What the faces show: each counter as of the tick before, or frozen with the switch off.
    int shownCountdown = 0;
    int shownElapsed = 0;
    // The six characters printed last on each face.
    std::string texts[2];
};

class GameClocks {
public:
    const ClockSnapshot& snapshot() const { return m_state; }

    // The seconds used and their face back to 0: a new game, before its clock starts.
    void resetElapsed();
    // The clock timer started: the countdown from standardTime and both faces at the start.
    void start(int standardTime);
    // The clock timer stopped, or failed to start.
    void stop() { m_state.timerRunning = false; }
    // A tick's first half: one second off the countdown, which stops at 0; whether it moved.
    bool countDown();
    // A tick's second half: one more second used.
    void countUp() { ++m_state.elapsedSeconds; }
    // The faces catch up with the counters (the clock switch on).
    void showCounters();
    // The faces' texts from what they show, six digits each; the painter prints them.
    void formatFaces();

private:
    friend struct ClockAccess;  // tests put the faces at chosen values

    ClockSnapshot m_state;
};

}  // namespace vellumio
