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

// The exchange sort: for each i, every later j that goes before the record now at i is swapped
// with it, so the record at i can change during one pass. swap(i, j) must exchange
// records[i] and records[j].
void exchangeSort(std::span<PlayerRecord> records, SortKey key,
                  const std::function<void(std::size_t, std::size_t)>& swap);
void exchangeSort(std::span<PlayerRecord> records, SortKey key);

// The warning a new name gets with n players present; empty while no warning is due.
std::string signInWarning(int n);

// Index of the first player named exactly name, or -1.
int findPlayer(std::span<const PlayerRecord> players, const char* name);

}  // namespace vellumio
