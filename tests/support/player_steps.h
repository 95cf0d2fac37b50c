// What a player does to reach a game or a stroke, shared by the tests and the benchmark: nothing
// here needs GoogleTest, so that the benchmark builds without it.
#pragma once

#include <optional>
#include <string>

#include "game/view.h"
#include "players/roster_state.h"

namespace vellumio::testing {

// Where a player presses for the stroke with this code: on the Icon half that draws it, at the
// half-coloured pixel nearest the half's centre, as the driver's `icon` command does. nullopt
// when no half draws the code or the half is not on the screen.
std::optional<Point> aimAtStroke(const CVellumioView& v, int code);

// Signs `name` in on the Registration Screen, deals the first game of the session and paints
// `model` as its current model. False, with the dealt model left alone, when no game started.
bool startGameOn(CVellumioView& v, int model, const std::string& name);

// A player record with this name (padded to 12) and these statistics.
PlayerRecord player(const std::string& name, int cumulative, int cumulativeMax, int games, int best,
                    int average, int clockOff = 0);

}  // namespace vellumio::testing
