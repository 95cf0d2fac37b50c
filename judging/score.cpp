// Scoring: correctness from the matched strokes, a time bonus or penalty against the standard
// time, one point off per undone click, and the model's maximum as the cap.
#include "judging/score.h"

namespace vellumio {

// The order of the steps fixes the result. The time adjustment is worked out from the raw score,
// undone clicks come off after it, and the cap comes last, so clicks first eat into any excess
// above the maximum.
ScoreResult scoreGame(const ScoreInput& in) {
    ScoreResult r;
    // At least 1, since the ratio below divides by it.
    r.m_timeUsed = in.elapsedSeconds < 1 ? 1 : in.elapsedSeconds;
    if (in.hasValueEntry) {
        r.m_scoreValue = in.value;
        r.m_scoreStandardTime = in.standardTime;
    } else {
        r.m_scoreValue = 100;
        // Without a value entry the ratio is exactly 100, so time changes nothing.
        r.m_scoreStandardTime = r.m_timeUsed;
    }
    r.m_maxScoreAllowed = in.hasNameEntry ? in.maxScore : 300;

    const int m = in.matchCount;
    const int jj = in.judgedStrokes * in.judgedStrokes;
    // Adding jj / 2 rounds to the nearest percent: 9 of 10 strokes give 8150 / 100 = 81, and 15 of
    // 16 give 88.
    r.m_correctness = jj > 0 ? (m * m * 100 + jj / 2) / jj : 0;
    r.m_rawScore = r.m_correctness * r.m_scoreValue / 100;

    const int t = r.m_timeUsed;
    const int s = r.m_scoreStandardTime;
    const int raw = r.m_rawScore;
    const int ratio = (s * 100 + t / 2) / t;
    if (r.m_correctness >= 88) {
        r.m_timeAdjustment = ratio * raw / 100 - raw;
        if (r.m_timeAdjustment > raw) {
            r.m_timeAdjustment = raw;
        }
    } else if (t > s) {
        r.m_timeAdjustment = ratio * raw / 100 - raw;
    } else {
        r.m_timeAdjustment = 0;
    }

    r.m_uncappedScore = raw + r.m_timeAdjustment;
    if (r.m_uncappedScore < 0) {
        r.m_uncappedScore = 0;
    }
    if (in.backspaceCount < r.m_uncappedScore) {
        r.m_uncappedScore -= in.backspaceCount;
    } else {
        r.m_uncappedScore = 0;
    }
    r.m_finalScore =
        r.m_uncappedScore > r.m_maxScoreAllowed ? r.m_maxScoreAllowed : r.m_uncappedScore;
    return r;
}

}  // namespace vellumio
