// The roster's sort chains, exchange sort and sign-in, and the Registration Screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "players/roster.h"

namespace vellumio {
namespace {

// A name as the name buffer holds it: padded with spaces to 12 characters.
std::string padded(const std::string& name) {
    std::string s = name;
    s.resize(12, ' ');
    return s;
}

std::string trimmed(const char* name) {
    std::string s = name;
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

PlayerRecord player(const std::string& name, int cumulative, int cumulativeMax, int games, int best,
                    int average, int clockOff = 0) {
    PlayerRecord p;
    setName(p, padded(name).c_str());
    p.cumulativeScore = cumulative;
    p.cumulativeMax = cumulativeMax;
    p.gameCount = games;
    p.bestGame = best;
    p.averageScore = average;
    p.clockOff = std::uint8_t(clockOff);
    return p;
}

std::vector<std::string> namesOf(std::span<const PlayerRecord> records) {
    std::vector<std::string> names;
    for (const PlayerRecord& p : records) {
        names.push_back(trimmed(p.name));
    }
    return names;
}

TEST(PercentOfMax, RoundsHalfUpAndIsZeroWithoutAMaximum) {
    struct Case {
        int cumulative, cumulativeMax, expected;
    };
    const Case cases[] = {
        {250, 400, 63},  // (25000 + 200) / 400
        {0, 0, 0},      {75, 0, 0},      {1, 3, 33},
        {2, 3, 67},     {400, 400, 100}, {-250, 400, -62},  // truncates toward zero
        {1, -5, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(percentOfMax(player("X", c.cumulative, c.cumulativeMax, 1, 0, 0)), c.expected)
            << c.cumulative << "/" << c.cumulativeMax;
    }
}

TEST(CompareNames, ComparesUnsignedBytesSoSpaceBeforeDigitsBeforeLetters) {
    EXPECT_LT(compareNames(padded("BOB").c_str(), padded("BOB1").c_str()), 0);
    EXPECT_LT(compareNames(padded("A 1").c_str(), padded("A1").c_str()), 0);
    EXPECT_LT(compareNames(padded("9").c_str(), padded("A").c_str()), 0);
    EXPECT_LT(compareNames("Z", "\xC9"), 0);  // a high byte is not negative
    EXPECT_EQ(compareNames(padded("BOB").c_str(), padded("BOB").c_str()), 0);
    EXPECT_GT(compareNames("B", "AZ"), 0);
}

// Seven players chosen so that every link of every chain decides some pair.
std::vector<PlayerRecord> sampleRoster() {
    return {
        player("FAY", 0, 0, 0, 0, 0),           // no games
        player("CAT", 500, 1000, 5, 150, 100),  // 50 %
        player("EVE", 0, 0, 0, 0, 0),           // no games
        player("GUS", 300, 400, 4, 120, 210),   // 75 %
        player("ANN", 300, 400, 3, 150, 100),   // 75 %
        player("DAN", 200, 400, 1, 200, 200),   // 50 %
        player("BOB", 300, 600, 3, 150, 100),   // 50 %
    };
}

TEST(SortRoster, EachKeyOrdersByItsChain) {
    struct Case {
        int key;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {1, {"ANN", "BOB", "CAT", "DAN", "EVE", "FAY", "GUS"}},
        {2, {"DAN", "CAT", "ANN", "BOB", "GUS", "EVE", "FAY"}},
        {3, {"EVE", "FAY", "GUS", "ANN", "BOB", "CAT", "DAN"}},
        {4, {"CAT", "ANN", "BOB", "GUS", "DAN", "EVE", "FAY"}},
        {5, {"GUS", "DAN", "CAT", "ANN", "BOB", "EVE", "FAY"}},
        // Percent, then best, then cumulative; EVE and FAY tie in all four.
        {6, {"ANN", "GUS", "DAN", "CAT", "BOB", "FAY", "EVE"}},
    };
    for (const Case& c : cases) {
        std::vector<PlayerRecord> records = sampleRoster();
        exchangeSort(records, c.key);
        EXPECT_EQ(namesOf(records), c.order) << "key " << c.key;
    }
}

TEST(SortRoster, UnknownKeyLeavesTheOrder) {
    for (int key : {0, 7, -1}) {
        std::vector<PlayerRecord> records = sampleRoster();
        exchangeSort(records, key);
        EXPECT_EQ(namesOf(records), namesOf(sampleRoster())) << "key " << key;
    }
}

TEST(GoesBefore, LaterLinksDecideWhenEarlierOnesTie) {
    struct Case {
        PlayerRecord j, i;
        int key;
        bool before;
    };
    const Case cases[] = {
        // Key 1 with equal names falls to best, cumulative, average (all descending).
        {player("A", 0, 0, 0, 5, 0), player("A", 0, 0, 0, 4, 0), 1, true},
        {player("A", 9, 0, 0, 4, 0), player("A", 8, 0, 0, 4, 0), 1, true},
        {player("A", 8, 0, 0, 4, 3), player("A", 8, 0, 0, 4, 2), 1, true},
        {player("A", 8, 0, 0, 4, 2), player("A", 8, 0, 0, 4, 3), 1, false},
        // Key 3 is ascending throughout, names last.
        {player("B", 0, 0, 0, 0, 0), player("A", 0, 0, 0, 0, 0), 3, false},
        {player("B", 7, 0, 0, 10, 1), player("A", 7, 0, 0, 10, 2), 3, true},
        {player("A", -5, 0, 0, 0, 0), player("B", 0, 0, 0, 0, 0), 3, true},
        // Key 6: no percent without a maximum, so a positive percent always comes first.
        {player("Z", 1, 100, 1, 1, 1), player("A", 0, 0, 0, 900, 900), 6, true},
        {player("A", 0, 0, 0, 900, 900), player("Z", 1, 100, 1, 1, 1), 6, false},
        // Key 6 falls to best, then cumulative, then average; never to the name.
        {player("Z", 100, 200, 1, 60, 1), player("A", 100, 200, 1, 50, 1), 6, true},
        {player("Z", 50, 100, 1, 50, 1), player("A", 100, 200, 1, 50, 1), 6, false},
        {player("Z", 100, 200, 1, 50, 2), player("A", 100, 200, 1, 50, 1), 6, true},
        {player("A", 100, 200, 1, 50, 1), player("Z", 100, 200, 1, 50, 1), 6, false},
        {player("Z", 100, 200, 1, 50, 1), player("A", 100, 200, 1, 50, 1), 6, false},
        // Equal records never swap.
        {player("A", 1, 2, 1, 1, 1), player("A", 1, 2, 1, 1, 1), 2, false},
    };
    int row = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(goesBefore(c.j, c.i, c.key), c.before) << "row " << row;
        ++row;
    }
}

TEST(SortRoster, KeySixLeavesTiesWhereTheExchangesPutThem) {
    // EVE and FAY tie under key 6; ANN jumping to the front sends EVE behind FAY.
    std::vector<PlayerRecord> records = {player("EVE", 0, 0, 0, 0, 0), player("FAY", 0, 0, 0, 0, 0),
                                         player("ANN", 10, 20, 1, 10, 10)};
    exchangeSort(records, 6);
    EXPECT_EQ(namesOf(records), (std::vector<std::string>{"ANN", "FAY", "EVE"}));
}

TEST(SortRoster, ComparesWithTheRecordNowAtI) {
    // After CAT and ANN swap, BOB is compared with ANN (no swap), not with CAT.
    std::vector<PlayerRecord> records = {player("CAT", 0, 0, 0, 0, 0), player("ANN", 0, 0, 0, 0, 0),
                                         player("BOB", 0, 0, 0, 0, 0)};
    std::vector<std::pair<int, int>> swaps;
    PlayerRecord spare;
    exchangeSort(records, 1, [&](int i, int j) {
        swaps.emplace_back(i, j);
        spare = records[i];
        records[i] = records[j];
        records[j] = spare;
    });
    EXPECT_EQ(swaps, (std::vector<std::pair<int, int>>{{0, 1}, {1, 2}}));
    EXPECT_EQ(namesOf(records), (std::vector<std::string>{"ANN", "BOB", "CAT"}));
}

TEST(SortRoster, ClockOffTravelsWithItsPlayer) {
    std::vector<PlayerRecord> records = sampleRoster();
    records[3].clockOff = 1;  // GUS
    for (int key = 1; key <= 6; ++key) {
        exchangeSort(records, key);
        for (const PlayerRecord& p : records) {
            EXPECT_EQ(p.clockOff, trimmed(p.name) == "GUS" ? 1 : 0) << "key " << key;
        }
    }
}

TEST(SignInWarning, TextsByPlayersPresent) {
    EXPECT_EQ(signInWarning(0), "");
    EXPECT_EQ(signInWarning(95), "");
    EXPECT_EQ(signInWarning(96),
              "WARNING: After this there is room for 3 additional new names. See Instructions!!");
    EXPECT_EQ(signInWarning(97),
              "WARNING: After this there is room for 2 additional new names. See Instructions!!");
    EXPECT_EQ(signInWarning(98),
              "WARNING: After this there is room for 1 more new name. See Instructions!!");
    EXPECT_EQ(signInWarning(99),
              "WARNING: This is the last new name before you start to drop old ones. See "
              "Instructions!!");
    EXPECT_EQ(signInWarning(100),
              "WARNING: No more room. Player with lowest best game will be lost. See "
              "Instructions!!");
}

std::string numbered(int k) {
    char name[16];
    std::snprintf(name, sizeof name, "P%03d", k);
    return name;
}

// A roster outside the view, with the view's field types.
struct RosterFixture {
    PlayerRecord roster[kRosterCapacity + 1];
    std::int16_t playerCount = 0;
    std::int16_t sortKey = 0;
    int firstVisibleRow = 0;
    int currentPlayer = -1;
    int nameMatched = 0;
    PlayerRecord spare;
    // Each message with the player count at the moment it was shown.
    std::vector<std::pair<std::string, int>> messages;

    RosterFields fields() {
        return {roster, playerCount, sortKey, firstVisibleRow, currentPlayer, nameMatched};
    }
    RosterActions actions() {
        return {[this](int i, int j) {
                    spare = roster[i];
                    roster[i] = roster[j];
                    roster[j] = spare;
                },
                [this](const std::string& text) { messages.emplace_back(text, playerCount); }};
    }
    void signIn(const std::string& name) {
        signInPlayer(fields(), padded(name).c_str(), actions());
    }
    // n players in reverse name order, each with games, the best game rising with the name.
    void fill(int n) {
        for (int k = 0; k < n; ++k) {
            roster[k] = player(numbered(n - 1 - k), 1000 + k, 2000, 3, 100 + (n - 1 - k), 300 + k);
        }
        playerCount = std::int16_t(n);
    }
    std::vector<std::string> names() { return namesOf(std::span(roster, playerCount)); }
};

TEST(SignInPlayer, WhileThereIsRoomANewNameGoesLastAfterASortByName) {
    for (int n : {0, 1, 12, 95}) {
        RosterFixture r;
        r.fill(n);
        if (n > 0) {
            r.roster[0].clockOff = 1;  // the last name, P(n-1)
        }
        r.roster[n] = player("JUNK", 5, 5, 5, 5, 5, 1);  // a free slot is cleared before use
        r.sortKey = 4;
        r.firstVisibleRow = n / 2;
        r.signIn("NEW");

        EXPECT_TRUE(r.messages.empty()) << n;
        EXPECT_EQ(r.playerCount, n + 1);
        EXPECT_EQ(r.sortKey, 0);
        EXPECT_EQ(r.firstVisibleRow, 0);
        EXPECT_EQ(r.currentPlayer, n);
        EXPECT_EQ(r.nameMatched, 0);
        std::vector<std::string> expected;
        for (int k = 0; k < n; ++k) {
            expected.push_back(numbered(k));
        }
        expected.push_back("NEW");
        EXPECT_EQ(r.names(), expected) << n;
        const PlayerRecord& added = r.roster[n];
        EXPECT_EQ(std::string(added.name), padded("NEW"));
        EXPECT_EQ(added.cumulativeScore | added.cumulativeMax | added.gameCount | added.bestGame |
                      added.averageScore | added.clockOff,
                  0);
        if (n > 0) {
            EXPECT_EQ(r.roster[n - 1].clockOff, 1);  // P(n-1) now stands just before NEW
        }
    }
}

TEST(SignInPlayer, NearlyFullWarnsThenAppendsUnsorted) {
    struct Case {
        int n;
        std::string message;
    };
    const Case cases[] = {
        {96, "WARNING: After this there is room for 3 additional new names. See Instructions!!"},
        {97, "WARNING: After this there is room for 2 additional new names. See Instructions!!"},
        {98, "WARNING: After this there is room for 1 more new name. See Instructions!!"},
        {99,
         "WARNING: This is the last new name before you start to drop old ones. See "
         "Instructions!!"},
    };
    for (const Case& c : cases) {
        RosterFixture r;
        r.fill(c.n);
        r.sortKey = 5;
        r.firstVisibleRow = 40;
        const std::vector<std::string> before = r.names();
        r.signIn("NEW");

        ASSERT_EQ(r.messages.size(), 1u) << c.n;
        EXPECT_EQ(r.messages[0].first, c.message);
        EXPECT_EQ(r.messages[0].second, c.n) << "the warning comes before the player is added";
        EXPECT_EQ(r.playerCount, c.n + 1);
        EXPECT_EQ(r.sortKey, 5);
        EXPECT_EQ(r.firstVisibleRow, 40);
        EXPECT_EQ(r.currentPlayer, c.n);
        EXPECT_EQ(r.nameMatched, 0);
        std::vector<std::string> expected = before;
        expected.push_back("NEW");
        EXPECT_EQ(r.names(), expected);
    }
}

TEST(SignInPlayer, FullRosterReplacesTheLowestBestGameUnderKeyThree) {
    RosterFixture r;
    r.fill(100);
    // Two players share the lowest best game; the lower cumulative score is the one lost.
    r.roster[10].bestGame = 7;
    r.roster[10].cumulativeScore = 50;
    r.roster[20].bestGame = 7;
    r.roster[20].cumulativeScore = 40;
    r.roster[20].clockOff = 1;
    r.roster[30].clockOff = 1;
    const std::string lost = trimmed(r.roster[20].name);
    const std::string kept = trimmed(r.roster[10].name);
    const std::string clockOffKept = trimmed(r.roster[30].name);
    std::vector<std::string> before = r.names();
    r.sortKey = 1;
    r.firstVisibleRow = 60;
    r.signIn("NEW");

    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].first,
              "WARNING: No more room. Player with lowest best game will be lost. See "
              "Instructions!!");
    EXPECT_EQ(r.playerCount, 100);
    EXPECT_EQ(r.sortKey, 3);
    EXPECT_EQ(r.firstVisibleRow, 0);
    EXPECT_EQ(r.currentPlayer, 0);
    EXPECT_EQ(r.nameMatched, 0);
    EXPECT_EQ(std::string(r.roster[0].name), padded("NEW"));
    EXPECT_EQ(r.roster[0].bestGame | r.roster[0].cumulativeScore | r.roster[0].gameCount |
                  r.roster[0].clockOff,
              0);
    EXPECT_EQ(trimmed(r.roster[1].name), kept);
    for (int k = 1; k + 1 < 100; ++k) {
        EXPECT_FALSE(goesBefore(r.roster[k + 1], r.roster[k], 3)) << k;
    }
    std::multiset<std::string> expected(before.begin(), before.end());
    expected.erase(expected.find(lost));
    expected.insert("NEW");
    const std::vector<std::string> after = r.names();
    EXPECT_EQ(std::multiset<std::string>(after.begin(), after.end()), expected);
    for (int k = 0; k < 100; ++k) {
        EXPECT_EQ(r.roster[k].clockOff, trimmed(r.roster[k].name) == clockOffKept ? 1 : 0);
    }
}

TEST(SignInPlayer, ExistingNameSelectsThePlayerAndChangesNothing) {
    for (int n : {1, 12, 100}) {
        RosterFixture r;
        r.fill(n);
        r.sortKey = 2;
        r.firstVisibleRow = 3;
        const std::vector<std::string> before = r.names();
        const int index = n / 2;
        r.signIn(trimmed(r.roster[index].name));
        EXPECT_TRUE(r.messages.empty());
        EXPECT_EQ(r.currentPlayer, index);
        EXPECT_EQ(r.nameMatched, 1);
        EXPECT_EQ(r.playerCount, n);
        EXPECT_EQ(r.sortKey, 2);
        EXPECT_EQ(r.firstVisibleRow, 3);
        EXPECT_EQ(r.names(), before);
    }
}

TEST(SignInPlayer, BobAndBob1AreDifferentPlayers) {
    RosterFixture r;
    r.signIn("BOB1");
    r.signIn("BOB");
    EXPECT_EQ(r.nameMatched, 0);
    EXPECT_EQ(r.playerCount, 2);
    EXPECT_EQ(std::string(r.roster[1].name), "BOB         ");
    r.signIn("BOB1");
    EXPECT_EQ(r.nameMatched, 1);
    EXPECT_EQ(r.currentPlayer, 0);
    r.signIn("BOB");
    EXPECT_EQ(r.nameMatched, 1);
    EXPECT_EQ(r.currentPlayer, 1);
    // The next new name sorts them: the space after BOB comes before the digit.
    r.signIn("AL");
    EXPECT_EQ(r.names(), (std::vector<std::string>{"BOB", "BOB1", "AL"}));
}

}  // namespace
}  // namespace vellumio
