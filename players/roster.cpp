// The roster's rules over plain records: the sort chains, the exchange sort and the sign-in.
#include "players/roster.h"

#include <cstdint>
#include <utility>

#include "players/player_statistics.h"

namespace vellumio {

namespace {

enum class Field { Name, Best, Cumulative, Average, Percent };
enum class Order { Ascending, Descending };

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
    if (chain < 1 || chain >= int(std::size(kChains))) {
        return false;
    }
    for (const Link& link : kChains[chain]) {
        const int c = compareField(j, i, link.field);
        if (c != 0) {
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

std::span<PlayerRecord> rosterPlayers(RosterState& r) {
    return {r.m_roster, r.m_roster + r.m_playerCount};
}

void exchangeSort(std::span<PlayerRecord> records, SortKey key,
                  const std::function<void(std::size_t, std::size_t)>& swap) {
    const std::size_t n = records.size();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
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

void swapPlayers(RosterState& r, std::size_t i, std::size_t j) {
    r.m_spareRecord = r.m_roster[i];
    r.m_roster[i] = r.m_roster[j];
    r.m_roster[j] = r.m_spareRecord;
}

void sortRoster(RosterState& r, SortKey key) {
    exchangeSort(rosterPlayers(r), key,
                 [&r](std::size_t i, std::size_t j) { swapPlayers(r, i, j); });
    r.m_sortKey = key;
    r.m_firstVisibleRow = 0;
}

std::string signInWarning(int n) {
    if (n < kRosterWarningFrom) {
        return {};
    }
    if (n >= kRosterCapacity) {
        return "WARNING: No more room. Player with lowest best game will be lost. See "
               "Instructions!!";
    }
    const int room = kRosterCapacity - 1 - n;
    if (room == 0) {
        return "WARNING: This is the last new name before you start to drop old ones. See "
               "Instructions!!";
    }
    return "WARNING: After this there is room for " + std::to_string(room) +
           (room > 1 ? " additional new names. See Instructions!!"
                     : " more new name. See Instructions!!");
}

bool currentPlayerClockOff(const RosterState& r) {
    // Slot kRosterCapacity is spare room of the array, never a player.
    return r.m_currentPlayer >= 0 && r.m_currentPlayer < kRosterCapacity &&
           r.m_roster[r.m_currentPlayer].clockOff;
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

void signInPlayer(RosterState& r, const char* name,
                  const std::function<void(const std::string&)>& showWarning) {
    const int n = r.m_playerCount;
    const int found = findPlayer(rosterPlayers(r), name);
    if (found >= 0) {
        r.m_currentPlayer = found;
        r.m_nameMatched = true;
        return;
    }
    r.m_currentPlayer = n;
    r.m_nameMatched = false;
    if (n < kRosterWarningFrom) {
        sortRoster(r, SortKey::ByName);
        r.m_firstVisibleRow = 0;
        clearRecord(r.m_roster[n]);
        setName(r.m_roster[n], name);
        r.m_playerCount = std::int16_t(n + 1);
        r.m_sortKey = SortKey::Unsorted;
    } else if (n < kRosterCapacity) {
        showWarning(signInWarning(n));
        clearRecord(r.m_roster[n]);
        setName(r.m_roster[n], name);
        r.m_playerCount = std::int16_t(n + 1);
    } else {
        showWarning(signInWarning(n));
        sortRoster(r, SortKey::BestLast);
        r.m_firstVisibleRow = 0;
        clearRecord(r.m_roster[0]);
        setName(r.m_roster[0], name);
        r.m_currentPlayer = 0;
    }
}

}  // namespace vellumio
