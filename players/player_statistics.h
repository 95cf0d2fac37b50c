// A player's statistics: what a judged game adds to them, and the percent of max they show.
#pragma once

#include "players/roster_state.h"

namespace vellumio {

// One finished game added to a player's statistics, in the order the average depends on.
void addGameToStatistics(PlayerRecord& player, int finalScore, int modelMaxScore);

// The player's percent of max: cumulative score over cumulative max, rounded; 0 before any max.
int percentOfMax(int cumulativeScore, int cumulativeMax);

}  // namespace vellumio
