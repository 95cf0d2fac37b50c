// Scoring: correctness from the matched strokes, a time bonus or penalty against the standard
// time, one point off per undone click, and the model's maximum as the cap.
#include "judging/score.h"

namespace vellumio {

ScoreResult scoreGame(const ScoreInput& in) {
    ScoreResult r;
    r.timeUsed = in.elapsedSeconds < 1 ? 1 : in.elapsedSeconds;
    if (in.hasValueEntry) {
        r.scoreValue = in.value;
        r.scoreStandardTime = in.standardTime;
    } else {
        r.scoreValue = 100;
        r.scoreStandardTime = r.timeUsed;
    }
    r.maxScoreAllowed = in.hasNameEntry ? in.maxScore : 300;

    const int m = in.matchCount;
    const int jj = in.judgedStrokes * in.judgedStrokes;
    r.correctness = jj > 0 ? (m * m * 100 + jj / 2) / jj : 0;
    r.rawScore = r.correctness * r.scoreValue / 100;

    const int t = r.timeUsed;
    const int s = r.scoreStandardTime;
    const int raw = r.rawScore;
    const int ratio = (s * 100 + t / 2) / t;
    if (r.correctness >= 88) {
        r.timeAdjustment = ratio * raw / 100 - raw;
        if (r.timeAdjustment > raw) {
            r.timeAdjustment = raw;
        }
    } else if (t > s) {
        r.timeAdjustment = ratio * raw / 100 - raw;
    } else {
        r.timeAdjustment = 0;
    }

    r.uncappedScore = raw + r.timeAdjustment;
    if (r.uncappedScore < 0) {
        r.uncappedScore = 0;
    }
    if (in.backspaceCount < r.uncappedScore) {
        r.uncappedScore -= in.backspaceCount;
    } else {
        r.uncappedScore = 0;
    }
    r.finalScore = r.uncappedScore > r.maxScoreAllowed ? r.maxScoreAllowed : r.uncappedScore;
    return r;
}

void addGameToStatistics(PlayerRecord& player, int finalScore, int modelMaxScore) {
    player.gameCount += 1;
    player.cumulativeScore += finalScore;
    player.cumulativeMax += modelMaxScore;
    if (finalScore > player.bestGame) {
        player.bestGame = finalScore;
    }
    player.averageScore = (player.cumulativeScore + player.gameCount / 2) / player.gameCount;
}

int percentOfMax(int cumulativeScore, int cumulativeMax) {
    if (cumulativeMax < 1) {
        return 0;
    }
    return (cumulativeScore * 100 + cumulativeMax / 2) / cumulativeMax;
}

}  // namespace vellumio
