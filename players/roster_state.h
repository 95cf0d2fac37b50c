// The player roster, which only its own operations change.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace vellumio {

constexpr int kRosterCapacity = 100;

// The roster's sort keys, by the heading that sorts by them; the numbers are the keys' own, which
// the driver prints. Unsorted: the order is no sort order (a player was added or a game judged).
enum class SortKey : std::int16_t {
    Unsorted = 0,
    ByName = 1,
    BestFirst = 2,
    BestLast = 3,
    ByCumulative = 4,
    ByAverage = 5,
    ByPercent = 6,
};

struct PlayerRecord {
    int cumulativeScore = 0;
    int cumulativeMax = 0;
    int gameCount = 0;
    int bestGame = 0;
    int averageScore = 0;
    char name[13] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', '\0'};
    bool clockOff = false;
};

// The roster as it stands, for reading.
struct RosterSnapshot {
    // Slots 0..99 hold players; slot 100 is cleared with them but never used; the spare serves
    // the exchange of two players.
    PlayerRecord players[kRosterCapacity + 1];
    PlayerRecord spareRecord;
    std::int16_t playerCount = 0;
    SortKey sortKey = SortKey::Unsorted;
    // The player signed in (or clicked in the list), and whether the name was found there.
    int currentPlayer = -1;
    bool nameMatched = false;
    // The first row of the Registration Screen's page of the roster.
    int firstVisibleRow = 0;
};

class Roster {
public:
    const RosterSnapshot& snapshot() const { return m_state; }
    // The players present: the first playerCount slots.
    std::span<const PlayerRecord> players() const;
    // The current player, or none while no player of the roster is current.
    const PlayerRecord* currentPlayer() const;
    // Whether the current player's clock switch is off; false while no player is current.
    bool currentClockOff() const;

    // Every slot cleared and named with spaces, no player, no sort order.
    void clear();
    // The players given (at most kRosterCapacity), the rest cleared; no sort order, first page.
    void fill(std::span<const PlayerRecord> players);
    // Finds the name or adds it; a full roster loses the player with the lowest best game.
    // showWarning shows a warning and returns when it has been read.
    void signIn(const char* name, const std::function<void(const std::string&)>& showWarning);
    // Sorts the players, makes key the sort key and goes back to the first page.
    void sort(SortKey key);
    // The player at index becomes current, as a click on its row makes it.
    void choose(int index) { m_state.currentPlayer = index; }
    // The name in the name box is no longer the one found: it is being typed again.
    void forgetMatch() { m_state.nameMatched = false; }
    // Page Down (down) or Page Up over pages of rowsPerPage rows; whether the roster pages at
    // all: one that fits a page stays as it is.
    bool page(bool down, int rowsPerPage);
    // Turns the current player's clock switch over, if a player of the array's slots is current.
    void toggleCurrentClock();
    // The judged game added to the current player's statistics; the order is no sort order.
    void addGame(int finalScore, int maxScore);

private:
    friend struct RosterAccess;  // tests and the soak's checks set a roster on purpose

    void swapPlayers(std::size_t i, std::size_t j);

    RosterSnapshot m_state;
};

}  // namespace vellumio
