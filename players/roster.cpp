// The roster's rules over plain records: the sort chains, the exchange sort and the sign-in.
#include "players/roster.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "game/paging.h"
#include "players/player_statistics.h"

namespace vellumio {

namespace {

// Percent is the one field that is worked out from others; the rest are stored in the record.
enum class Field { Name, Best, Cumulative, Average, Percent };
enum class Order { Ascending, Descending };

// A link decides only when all the links before it in its chain compare equal.
struct Link {
    Field field;
    Order order;
};

// The comparison chain of each sort key by its number, first link first; Unsorted has none.
constexpr Link kChains[7][4] = {
    {},
    {{Field::Name, Order::Ascending},
     {Field::Best, Order::Descending},
     {Field::Cumulative, Order::Descending},
     {Field::Average, Order::Descending}},
    {{Field::Best, Order::Descending},
     {Field::Cumulative, Order::Descending},
     {Field::Average, Order::Descending},
     {Field::Name, Order::Ascending}},
    {{Field::Best, Order::Ascending},
     {Field::Cumulative, Order::Ascending},
     {Field::Average, Order::Ascending},
     {Field::Name, Order::Ascending}},
    {{Field::Cumulative, Order::Descending},
     {Field::Best, Order::Descending},
     {Field::Average, Order::Descending},
     {Field::Name, Order::Ascending}},
    {{Field::Average, Order::Descending},
     {Field::Best, Order::Descending},
     {Field::Cumulative, Order::Descending},
     {Field::Name, Order::Ascending}},
    // No name here: players equal in all four stay where the exchange sort leaves them.
    {{Field::Percent, Order::Descending},
     {Field::Best, Order::Descending},
     {Field::Cumulative, Order::Descending},
     {Field::Average, Order::Descending}},
};

// <0 when a is smaller, in the field's own ascending order.
int compareField(const PlayerRecord& a, const PlayerRecord& b, Field f) {
    // Compared instead of subtracted, so that scores far apart cannot overflow.
    auto cmp = [](int x, int y) { return x < y ? -1 : (x > y ? 1 : 0); };
    switch (f) {
        case Field::Name:
            return compareNames(a.name, b.name);
        case Field::Best:
            return cmp(a.bestGame, b.bestGame);
        case Field::Cumulative:
            return cmp(a.cumulativeScore, b.cumulativeScore);
        case Field::Average:
            return cmp(a.averageScore, b.averageScore);
        case Field::Percent:
            // The record stores no percentage, so it is worked out from the two totals at each
            // comparison.
            return cmp(percentOfMax(a.cumulativeScore, a.cumulativeMax),
                       percentOfMax(b.cumulativeScore, b.cumulativeMax));
    }
    return 0;
}

}  // namespace

int compareNames(const char* a, const char* b) {
    for (;; ++a, ++b) {
        const auto ca = static_cast<unsigned char>(*a);
        const auto cb = static_cast<unsigned char>(*b);
        // The codes are unsigned so that a byte from 0x80 up sorts after the letters, whatever the
        // sign of char. When one name is the start of the other, its terminating zero meets a
        // larger code and it comes first.
        if (ca != cb) {
            return ca < cb ? -1 : 1;
        }
        if (ca == 0) {
            return 0;
        }
    }
}

bool goesBefore(const PlayerRecord& j, const PlayerRecord& i, SortKey key) {
    const int chain = int(key);
    // This test is what makes Unsorted sort nothing: the empty first row of kChains is filled with
    // zeros, which would read as Name, Ascending. It also keeps a key number past the table from
    // indexing it.
    if (chain < 1 || chain >= int(std::size(kChains))) {
        return false;
    }
    for (const Link& link : kChains[chain]) {
        const int c = compareField(j, i, link.field);
        if (c != 0) {
            // With BestFirst, a best game of 80 in j against 60 in i gives c = 1, which Descending
            // turns into true.
            return link.order == Order::Ascending ? c < 0 : c > 0;
        }
    }
    return false;
}

void clearRecord(PlayerRecord& p) {
    p.cumulativeScore = 0;
    p.cumulativeMax = 0;
    p.gameCount = 0;
    p.bestGame = 0;
    p.averageScore = 0;
    p.clockOff = false;
}

// Cuts the name at 12 characters and pads a shorter one with spaces: "BOB" is stored as BOB and
// nine spaces. findPlayer() compares these stored bytes, so an unpadded "BOB" does not match them.
void setName(PlayerRecord& p, const char* name) {
    int k = 0;
    for (; k < 12 && name[k] != '\0'; ++k) {
        p.name[k] = name[k];
    }
    for (; k < 12; ++k) {
        p.name[k] = ' ';
    }
    p.name[12] = '\0';
}

void exchangeSort(std::span<PlayerRecord> records, SortKey key,
                  const std::function<void(std::size_t, std::size_t)>& swap) {
    const std::size_t n = records.size();
    // Written as i + 1 < n because n is unsigned: n - 1 would wrap round for an empty roster.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            // records[i] is read afresh for each j, as the last swap may have put another player
            // there. Players with equal keys can change order: with percentages A 50, B 50, C 80,
            // C is exchanged with A and the result is C, B, A.
            if (goesBefore(records[j], records[i], key)) {
                swap(i, j);
            }
        }
    }
}

void exchangeSort(std::span<PlayerRecord> records, SortKey key) {
    exchangeSort(records, key,
                 [records](std::size_t i, std::size_t j) { std::swap(records[i], records[j]); });
}

std::string signInWarning(int n) {
    if (n < kRosterWarningFrom) {
        return {};
    }
    if (n >= kRosterCapacity) {
        return "WARNING: No more room. Player with lowest best game will be lost. See "
               "Instructions!!";
    }
    // The room left once this name is in: 96 players give 3, 98 give 1 and 99 give 0.
    const int room = kRosterCapacity - 1 - n;
    if (room == 0) {
        return "WARNING: This is the last new name before you start to drop old ones. See "
               "Instructions!!";
    }
    return "WARNING: After this there is room for " + std::to_string(room) +
           (room > 1 ? " additional new names. See Instructions!!"
                     : " more new name. See Instructions!!");
}

int findPlayer(std::span<const PlayerRecord> players, const char* name) {
    for (int j = 0; const PlayerRecord& p : players) {
        if (compareNames(p.name, name) == 0) {
            return j;
        }
        ++j;
    }
    return -1;
}

std::span<const PlayerRecord> Roster::players() const {
    return {m_state.players, m_state.players + m_state.playerCount};
}

const PlayerRecord* Roster::currentPlayer() const {
    const int i = m_state.currentPlayer;
    // The index starts at -1 and can equal playerCount while signIn() is adding a name, so it is
    // checked against both ends before a slot is handed out.
    return i >= 0 && i < kRosterCapacity && i < m_state.playerCount ? &m_state.players[i] : nullptr;
}

bool Roster::currentClockOff() const {
    // Slot kRosterCapacity is spare room of the array, never a player.
    return m_state.currentPlayer >= 0 && m_state.currentPlayer < kRosterCapacity &&
           m_state.players[m_state.currentPlayer].clockOff;
}

void Roster::clear() {
    for (PlayerRecord& p : m_state.players) {
        clearRecord(p);
        setName(p, "");
    }
    m_state.playerCount = 0;
    m_state.sortKey = SortKey::Unsorted;
}

void Roster::fill(std::span<const PlayerRecord> players) {
    // The slots are emptied before the copy, so the players given must not be a view of this
    // roster's own slots.
    clear();
    const std::size_t n = std::min(players.size(), std::size_t(kRosterCapacity));
    std::copy_n(players.begin(), n, m_state.players);
    m_state.playerCount = std::int16_t(n);
    m_state.firstVisibleRow = 0;
}

void Roster::swapPlayers(std::size_t i, std::size_t j) {
    m_state.spareRecord = m_state.players[i];
    m_state.players[i] = m_state.players[j];
    m_state.players[j] = m_state.spareRecord;
}

void Roster::sort(SortKey key) {
    // Only the slots in use are sorted, so the blank ones stay behind the players. The span and
    // swapPlayers() work on the same array, so the sort sees each exchange at once.
    exchangeSort(std::span<PlayerRecord>(m_state.players, std::size_t(m_state.playerCount)), key,
                 [this](std::size_t i, std::size_t j) { swapPlayers(i, j); });
    m_state.sortKey = key;
    m_state.firstVisibleRow = 0;
}

bool Roster::page(bool down, int rowsPerPage) {
    const int n = m_state.playerCount;
    // With pages of 40 rows, 40 players do not page and 41 do. A page size of zero or less never
    // pages.
    if (rowsPerPage >= n || rowsPerPage <= 0) {
        return false;
    }
    m_state.firstVisibleRow = down ? rosterPageDown(m_state.firstVisibleRow, rowsPerPage, n)
                                   : rosterPageUp(m_state.firstVisibleRow, rowsPerPage, n);
    return true;
}

void Roster::toggleCurrentClock() {
    if (m_state.currentPlayer >= 0 && m_state.currentPlayer < kRosterCapacity) {
        PlayerRecord& player = m_state.players[m_state.currentPlayer];
        player.clockOff = !player.clockOff;
    }
}

void Roster::addGame(int finalScore, int maxScore) {
    if (currentPlayer() != nullptr) {
        addGameToStatistics(m_state.players[m_state.currentPlayer], finalScore, maxScore);
    }
    m_state.sortKey = SortKey::Unsorted;
}

void Roster::signIn(const char* name, const std::function<void(const std::string&)>& showWarning) {
    RosterSnapshot& r = m_state;
    const int n = r.playerCount;
    // The lookup is by exact bytes, so name has to come padded to 12 characters to match a stored
    // one.
    const int found = findPlayer(players(), name);
    if (found >= 0) {
        r.currentPlayer = found;
        r.nameMatched = true;
        return;
    }
    r.currentPlayer = n;
    r.nameMatched = false;
    if (n < kRosterWarningFrom) {
        // Sorting comes before adding, while playerCount is still n: three players are put in
        // order in slots 0 to 2 and the new one follows in slot 3, where currentPlayer already
        // points.
        sort(SortKey::ByName);
        clearRecord(r.players[n]);
        setName(r.players[n], name);
        r.playerCount = std::int16_t(n + 1);
        r.sortKey = SortKey::Unsorted;
    } else if (n < kRosterCapacity) {
        // The warning is shown before the player is counted, so currentPlayer() gives none until
        // it returns.
        showWarning(signInWarning(n));
        clearRecord(r.players[n]);
        setName(r.players[n], name);
        r.playerCount = std::int16_t(n + 1);
    } else {
        showWarning(signInWarning(n));
        // BestLast brings the lowest best game to slot 0, with ties settled by the lower
        // cumulative score, then average, then name. That player is the one overwritten: of best
        // games 75, 40 and 60, the 40 goes.
        sort(SortKey::BestLast);
        clearRecord(r.players[0]);
        setName(r.players[0], name);
        r.currentPlayer = 0;
    }
}

}  // namespace vellumio
