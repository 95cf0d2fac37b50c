// The kept roster's file format: a versioned JSON text of the players in roster order, and the
// rules a file must meet before its players are taken, as pure functions.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "players/roster_state.h"

namespace vellumio {

inline constexpr char kRosterFormat[] = "vellumio-roster";
inline constexpr int kRosterVersion = 1;
// A full roster takes about 15 kB; anything far larger was not written by the game.
inline constexpr std::size_t kMaxRosterFileBytes = 1024 * 1024;

// The players as the file holds them, names without their padding: the bytes of a UTF-8 text.
std::string encodeRoster(std::span<const PlayerRecord> players);

// What a file gave: its players, or a problem saying what is wrong (then no players).
struct DecodedRoster {
    std::vector<PlayerRecord> players;
    std::string problem;
};
DecodedRoster decodeRoster(std::string_view bytes);

// Why a name (without padding) is not one the Registration Screen takes; empty when it is.
std::string nameProblem(std::string_view name);

// Why a player's statistics could not come from any run of judged games of the models whose
// maximum scores are given; empty when they could.
std::string statisticsProblem(const PlayerRecord& player, std::span<const int> modelMaxima);

// The maximum scores of the built-in models, which every judged game adds one of.
std::span<const int> builtInModelMaxima();

}  // namespace vellumio
