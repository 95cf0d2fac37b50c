// What the judge of a finished game leaves behind for the results panel.
#pragma once

#include "judging/matcher.h"
#include "judging/score.h"
#include "platform/font.h"

namespace vellumio {

// The match and the score are kept as the pure functions return them.
struct JudgingState : MatchResult, ScoreResult {
    int m_percentOfMax = 0;

    // The results panel's font, one row high where every label fits its cell at that height;
    // made at its first paint, as the layout never changes afterwards.
    Font m_resultsFont;
    int m_resultsRowHeight = 0;
};

}  // namespace vellumio
