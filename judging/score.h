// The score of a finished game, in 32-bit integers with truncating divisions throughout.
#pragma once

namespace vellumio {

struct ScoreInput {
    int elapsedSeconds = 0;
    int backspaceCount = 0;
    int matchCount = 0;     // M
    int judgedStrokes = 0;  // J, never 0 for a model with strokes
    // The model record's value entry (value, standard time) and name entry (maximum), if present.
    bool hasValueEntry = false;
    int value = 0;
    int standardTime = 0;
    bool hasNameEntry = false;
    int maxScore = 0;
};

// Its members carry the names of the view's fields, which hold the last score as it is.
struct ScoreResult {
    int m_timeUsed = 0;
    int m_scoreValue = 0;
    int m_scoreStandardTime = 0;
    int m_maxScoreAllowed = 0;
    int m_correctness = 0;
    int m_rawScore = 0;
    int m_timeAdjustment = 0;  // bonus when positive, penalty when negative
    int m_uncappedScore = 0;   // after the time and backspace adjustments, before the cap
    int m_finalScore = 0;
};

ScoreResult scoreGame(const ScoreInput& in);

}  // namespace vellumio
