// What the judge of a finished game leaves behind for the results panel.
#pragma once

#include "platform/font.h"

namespace vellumio {

struct JudgingState {
    int m_matchCount = 0;
    int m_judgedStrokes = 0;
    int m_timeUsed = 0;
    int m_scoreValue = 0;
    int m_scoreStandardTime = 0;
    int m_maxScoreAllowed = 0;
    int m_correctness = 0;
    int m_rawScore = 0;
    int m_timeAdjustment = 0;
    int m_uncappedScore = 0;
    int m_finalScore = 0;
    int m_percentOfMax = 0;

    // The results panel's font, one row high; made at its first paint, as the layout never
    // changes afterwards.
    Font m_resultsFont;
    int m_resultsRowHeight = 0;
};

}  // namespace vellumio
