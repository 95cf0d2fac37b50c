// An Icon click's work, built the same way natively and in the web build: a game in progress at
// 1024x740 on the scripted host, clicked out and back over all 32 Icons, six rounds (384 records)
// before the drawing is started afresh. Uses whatever text engine is installed.
#pragma once

#include <cstddef>
#include <vector>

#include "bench/bench_game.h"

namespace vellumio::bench {

// The clicks timed together in the web speed check, natively and in the module: one of the 32
// Icons' out-and-back rounds.
constexpr int kWebSpeedBatch = 32;

class IconClickWork {
public:
    IconClickWork();
    // The measured work: one Icon click. False when it was not recorded.
    bool click();
    // After the last click of the rounds (a whole number of batches of kWebSpeedBatch), the
    // drawing started afresh; outside the timing.
    void afterClick();

private:
    BenchGame m_game;
    std::vector<Point> m_clicks;
    std::size_t m_next = 0;
};

}  // namespace vellumio::bench
