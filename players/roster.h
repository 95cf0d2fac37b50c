// The roster's rules over plain records: the sort chains, the exchange sort and the sign-in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "players/roster_state.h"

namespace vellumio {

// Below this many players a new name is added after a sort by name; from here on with a warning.
constexpr int kRosterWarningFrom = 96;

// Byte by byte as unsigned codes up to the terminating zero: <0, 0, >0 as strcmp.
int compareNames(const char* a, const char* b);

// Whether record j goes before record i under the key (Unsorted: never).
bool goesBefore(const PlayerRecord& j, const PlayerRecord& i, SortKey key);

// The five statistics and clockOff set to 0; the name is left as it is.
void clearRecord(PlayerRecord& p);
void setName(PlayerRecord& p, const char* name);

// The players present: the first m_playerCount slots.
std::span<PlayerRecord> rosterPlayers(RosterState& r);

// The exchange sort: for each i, every later j that goes before the record now at i is swapped
// with it, so the record at i can change during one pass. swap(i, j) must exchange
// records[i] and records[j].
void exchangeSort(std::span<PlayerRecord> records, SortKey key,
                  const std::function<void(std::size_t, std::size_t)>& swap);
void exchangeSort(std::span<PlayerRecord> records, SortKey key);

// Exchanges players i and j through the spare record.
void swapPlayers(RosterState& r, std::size_t i, std::size_t j);

// Sorts the players, makes key the sort key and goes back to the first page.
void sortRoster(RosterState& r, SortKey key);

// The warning a new name gets with n players present; empty while no warning is due.
std::string signInWarning(int n);

// Whether the current player's clock switch is off; false while no player is current.
bool currentPlayerClockOff(const RosterState& r);

// Index of the first player named exactly name, or -1.
int findPlayer(std::span<const PlayerRecord> players, const char* name);

// Finds the name or adds it; a full roster loses the player with the lowest best game.
// showWarning shows a warning and returns when it has been read.
void signInPlayer(RosterState& r, const char* name,
                  const std::function<void(const std::string&)>& showWarning);

}  // namespace vellumio
