// A player's statistics in 32-bit integers with truncating divisions, as the roster keeps them.
#include "players/player_statistics.h"

namespace vellumio {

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
