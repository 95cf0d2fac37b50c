// What the judge of a finished game leaves behind for the results panel, and the panel's font.
// Only the judgement's own operations change them.
#pragma once

#include "judging/matcher.h"
#include "judging/score.h"
#include "platform/font.h"

namespace vellumio {

// The judgement as it stands, for reading: the match and the score as the pure functions return
// them.
struct JudgingSnapshot : MatchResult, ScoreResult {
    int m_percentOfMax = 0;

    // The results panel's font, one row high where every label fits its cell at that height;
    // made at its first paint, as the layout never changes afterwards.
    Font m_resultsFont;
    int m_resultsRowHeight = 0;
};

class Judgement {
public:
    const JudgingSnapshot& snapshot() const { return m_state; }
    const Font& resultsFont() const { return m_state.m_resultsFont; }

    // The drawing matched against the game's model.
    void match(const MatchResult& result) { static_cast<MatchResult&>(m_state) = result; }
    // The game scored, and the player's cumulative percentage after it.
    void score(const ScoreResult& result) { static_cast<ScoreResult&>(m_state) = result; }
    void setPercentOfMax(int percent) { m_state.m_percentOfMax = percent; }
    // The results font for rows rowHeight high: made by make only when there is none yet or the
    // row height changed.
    template <typename Make>
    void fitResultsFont(int rowHeight, Make make) {
        if (m_state.m_resultsFont.isNull() || m_state.m_resultsRowHeight != rowHeight) {
            m_state.m_resultsFont = make();
            m_state.m_resultsRowHeight = rowHeight;
        }
    }

private:
    JudgingSnapshot m_state;
};

}  // namespace vellumio
