// The roster's sort chains, exchange sort and sign-in, and the Registration Screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "players/player_statistics.h"
#include "players/registration_layout.h"
#include "players/roster.h"
#include "tests/support/player_steps.h"
#include "tests/support/view_access.h"
#include "tests/support/view_harness.h"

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
    // For a name of spaces only, find_last_not_of returns npos, npos + 1 wraps to 0 and the whole
    // string is erased.
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

using testing::player;

std::vector<std::string> namesOf(std::span<const PlayerRecord> records) {
    std::vector<std::string> names;
    for (const PlayerRecord& p : records) {
        names.push_back(trimmed(p.name));
    }
    return names;
}

// The sum in the first row, (cumulative * 100 + max / 2) / max in whole numbers, gives 201 / 3 =
// 67 for 2 of 3 and 101 / 3 = 33 for 1 of 3. For -250 of 400 it gives -24800 / 400 = -62. A
// maximum of zero or less gives 0.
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
        EXPECT_EQ(percentOfMax(c.cumulative, c.cumulativeMax), c.expected)
            << c.cumulative << "/" << c.cumulativeMax;
    }
}

// Padding matters here: BOB and BOB1 first differ at the fourth character, where the space of the
// padded name (32) is below '1' (49).
TEST(CompareNames, ComparesUnsignedBytesSoSpaceBeforeDigitsBeforeLetters) {
    EXPECT_LT(compareNames(padded("BOB").c_str(), padded("BOB1").c_str()), 0);
    EXPECT_LT(compareNames(padded("A 1").c_str(), padded("A1").c_str()), 0);
    EXPECT_LT(compareNames(padded("9").c_str(), padded("A").c_str()), 0);
    // 0xC9 is 201 as an unsigned byte but -55 where char is signed, which would put it before 'Z'
    // (90).
    EXPECT_LT(compareNames("Z", "\xC9"), 0);  // a high byte is not negative
    EXPECT_EQ(compareNames(padded("BOB").c_str(), padded("BOB").c_str()), 0);
    EXPECT_GT(compareNames("B", "AZ"), 0);
}

// Seven players chosen so that every link of every chain decides some pair.
std::vector<PlayerRecord> sampleRoster() {
    // The numbers are cumulative score, cumulative maximum, games, best game and average, as the
    // row text test for BOB shows. CAT, ANN and BOB share best and average; ANN, BOB and GUS share
    // the cumulative score; EVE and FAY differ only in name. That is why the later links are
    // needed.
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
        SortKey key;
        std::vector<std::string> order;
    };
    // One row traced: under ByAverage GUS (210) and DAN (200) lead. CAT, ANN and BOB tie at
    // average 100 and best 150, so CAT's cumulative 500 beats their 300. ANN and BOB then tie on
    // every score and the name decides.
    const Case cases[] = {
        {SortKey::ByName, {"ANN", "BOB", "CAT", "DAN", "EVE", "FAY", "GUS"}},
        {SortKey::BestFirst, {"DAN", "CAT", "ANN", "BOB", "GUS", "EVE", "FAY"}},
        {SortKey::BestLast, {"EVE", "FAY", "GUS", "ANN", "BOB", "CAT", "DAN"}},
        {SortKey::ByCumulative, {"CAT", "ANN", "BOB", "GUS", "DAN", "EVE", "FAY"}},
        {SortKey::ByAverage, {"GUS", "DAN", "CAT", "ANN", "BOB", "EVE", "FAY"}},
        // Percent, then best, then cumulative; EVE and FAY tie in all four.
        {SortKey::ByPercent, {"ANN", "GUS", "DAN", "CAT", "BOB", "FAY", "EVE"}},
    };
    for (const Case& c : cases) {
        // Each key starts from a fresh roster, because under ByPercent the order of tied players
        // depends on where they stood before. Here the last exchange swaps BOB with EVE, which
        // lands EVE behind FAY.
        std::vector<PlayerRecord> records = sampleRoster();
        exchangeSort(records, c.key);
        EXPECT_EQ(namesOf(records), c.order) << "key " << c.key;
    }
}

TEST(SortRoster, UnknownKeyLeavesTheOrder) {
    for (SortKey key : {SortKey::Unsorted, SortKey(7), SortKey(-1)}) {
        std::vector<PlayerRecord> records = sampleRoster();
        exchangeSort(records, key);
        EXPECT_EQ(namesOf(records), namesOf(sampleRoster())) << "key " << key;
    }
}

// goesBefore(j, i, key) asks whether j, the later record, must change places with i. A tie must
// give false, or the exchange sort would swap equal records.
TEST(GoesBefore, LaterLinksDecideWhenEarlierOnesTie) {
    struct Case {
        PlayerRecord j, i;
        SortKey key;
        bool before;
    };
    // In the row with 50 of 100 against 100 of 200 both players have 50 % and best 50, so the
    // cumulative scores, 50 against 100, settle it as false.
    const Case cases[] = {
        // Key 1 with equal names falls to best, cumulative, average (all descending).
        {player("A", 0, 0, 0, 5, 0), player("A", 0, 0, 0, 4, 0), SortKey::ByName, true},
        {player("A", 9, 0, 0, 4, 0), player("A", 8, 0, 0, 4, 0), SortKey::ByName, true},
        {player("A", 8, 0, 0, 4, 3), player("A", 8, 0, 0, 4, 2), SortKey::ByName, true},
        {player("A", 8, 0, 0, 4, 2), player("A", 8, 0, 0, 4, 3), SortKey::ByName, false},
        // Key 3 is ascending throughout, names last.
        {player("B", 0, 0, 0, 0, 0), player("A", 0, 0, 0, 0, 0), SortKey::BestLast, false},
        {player("B", 7, 0, 0, 10, 1), player("A", 7, 0, 0, 10, 2), SortKey::BestLast, true},
        {player("A", -5, 0, 0, 0, 0), player("B", 0, 0, 0, 0, 0), SortKey::BestLast, true},
        // Key 6: no percent without a maximum, so a positive percent always comes first.
        {player("Z", 1, 100, 1, 1, 1), player("A", 0, 0, 0, 900, 900), SortKey::ByPercent, true},
        {player("A", 0, 0, 0, 900, 900), player("Z", 1, 100, 1, 1, 1), SortKey::ByPercent, false},
        // Key 6 falls to best, then cumulative, then average; never to the name.
        {player("Z", 100, 200, 1, 60, 1), player("A", 100, 200, 1, 50, 1), SortKey::ByPercent,
         true},
        {player("Z", 50, 100, 1, 50, 1), player("A", 100, 200, 1, 50, 1), SortKey::ByPercent,
         false},
        {player("Z", 100, 200, 1, 50, 2), player("A", 100, 200, 1, 50, 1), SortKey::ByPercent,
         true},
        {player("A", 100, 200, 1, 50, 1), player("Z", 100, 200, 1, 50, 1), SortKey::ByPercent,
         false},
        {player("Z", 100, 200, 1, 50, 1), player("A", 100, 200, 1, 50, 1), SortKey::ByPercent,
         false},
        // Equal records never swap.
        {player("A", 1, 2, 1, 1, 1), player("A", 1, 2, 1, 1, 1), SortKey::BestFirst, false},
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
    exchangeSort(records, SortKey::ByPercent);
    EXPECT_EQ(namesOf(records), (std::vector<std::string>{"ANN", "FAY", "EVE"}));
}

TEST(SortRoster, ComparesWithTheRecordNowAtI) {
    // After CAT and ANN swap, BOB is compared with ANN (no swap), not with CAT.
    std::vector<PlayerRecord> records = {player("CAT", 0, 0, 0, 0, 0), player("ANN", 0, 0, 0, 0, 0),
                                         player("BOB", 0, 0, 0, 0, 0)};
    std::vector<std::pair<std::size_t, std::size_t>> swaps;
    PlayerRecord spare;
    // The callback does the exchange itself and does not just note it. The sort reads the records
    // again after the call, so a callback that left them in place would change the later
    // comparisons.
    exchangeSort(records, SortKey::ByName, [&](std::size_t i, std::size_t j) {
        swaps.emplace_back(i, j);
        spare = records[i];
        records[i] = records[j];
        records[j] = spare;
    });
    // The list starts CAT, ANN, BOB. Exchange 0,1 gives ANN, CAT, BOB; BOB does not go before ANN;
    // then 1,2 gives ANN, BOB, CAT. Comparing BOB with the old CAT would have added 0,2.
    EXPECT_EQ(swaps, (std::vector<std::pair<std::size_t, std::size_t>>{{0, 1}, {1, 2}}));
    EXPECT_EQ(namesOf(records), (std::vector<std::string>{"ANN", "BOB", "CAT"}));
}

TEST(SortRoster, ClockOffTravelsWithItsPlayer) {
    std::vector<PlayerRecord> records = sampleRoster();
    records[3].clockOff = true;  // GUS
    // The six sorts run one after another on the same vector, so the flag must survive being moved
    // from whatever order the previous key left.
    for (int key = 1; key <= 6; ++key) {
        exchangeSort(records, SortKey(key));
        for (const PlayerRecord& p : records) {
            EXPECT_EQ(p.clockOff, trimmed(p.name) == "GUS" ? 1 : 0) << "key " << key;
        }
    }
}

// The argument is the number of players before the sign-in, and the room named is what is left of
// 100 after it: 96 gives 100 - 97 = 3.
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
    // Three digits with leading zeros make name order equal number order, which the tests rely on
    // when they expect P000, P001 and so on after a sort by name.
    std::snprintf(name, sizeof name, "P%03d", k);
    return name;
}

// A roster outside the view, as the view holds one, with the warnings it was shown.
struct RosterFixture {
    Roster roster;
    // Each message with the player count at the moment it was shown.
    std::vector<std::pair<std::string, int>> messages;

    const RosterSnapshot& s() const { return roster.snapshot(); }
    // The roster's state set directly: a sort key or a page that the case starts from.
    RosterSnapshot& setUp() { return RosterAccess::state(roster); }
    void signIn(const std::string& name) {
        // The count is read inside the callback, so a test can tell whether the warning came
        // before or after the player was added.
        roster.signIn(padded(name).c_str(), [this](const std::string& text) {
            messages.emplace_back(text, roster.snapshot().playerCount);
        });
    }
    // n players in reverse name order, each with games, the best game rising with the name.
    void fill(int n) {
        std::vector<PlayerRecord> players;
        for (int k = 0; k < n; ++k) {
            // For n = 12 slot 0 holds P011 with best 111 and cumulative 1000, and slot 11 holds
            // P000 with best 100 and cumulative 1011. Best falls while cumulative and average rise
            // along the slots, so different keys give different orders.
            players.push_back(
                player(numbered(n - 1 - k), 1000 + k, 2000, 3, 100 + (n - 1 - k), 300 + k));
        }
        roster.fill(players);
    }
    std::vector<std::string> names() { return namesOf(roster.players()); }
};

TEST(SignInPlayer, WhileThereIsRoomANewNameGoesLastAfterASortByName) {
    for (int n : {0, 1, 12, 95}) {
        RosterFixture r;
        r.fill(n);
        if (n > 0) {
            // fill() stores names in reverse, so slot 0 holds the last name. The sort by name must
            // carry the flag to slot n - 1, which is checked at the end.
            r.setUp().players[0].clockOff = true;  // the last name, P(n-1)
        }
        r.setUp().players[n] =
            player("JUNK", 5, 5, 5, 5, 5, 1);  // a free slot is cleared before use
        // The key starts as something other than Unsorted, and for 12 and 95 players the first row
        // is not 0, so that both resets show.
        r.setUp().sortKey = SortKey::ByCumulative;
        r.setUp().firstVisibleRow = n / 2;
        r.signIn("NEW");

        EXPECT_TRUE(r.messages.empty()) << n;
        EXPECT_EQ(r.s().playerCount, n + 1);
        // The roster is now in name order except for NEW at the end, which no key describes, hence
        // Unsorted.
        EXPECT_EQ(r.s().sortKey, SortKey::Unsorted);
        EXPECT_EQ(r.s().firstVisibleRow, 0);
        EXPECT_EQ(r.s().currentPlayer, n);
        EXPECT_EQ(r.s().nameMatched, 0);
        std::vector<std::string> expected;
        for (int k = 0; k < n; ++k) {
            expected.push_back(numbered(k));
        }
        expected.push_back("NEW");
        EXPECT_EQ(r.names(), expected) << n;
        const PlayerRecord& added = r.s().players[n];
        EXPECT_EQ(std::string(added.name), padded("NEW"));
        EXPECT_EQ(added.cumulativeScore | added.cumulativeMax | added.gameCount | added.bestGame |
                      added.averageScore | added.clockOff,
                  0);
        if (n > 0) {
            EXPECT_EQ(r.s().players[n - 1].clockOff, 1);  // P(n-1) now stands just before NEW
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
        // From 96 to 99 players the roster is neither sorted nor turned back to its first page:
        // key, row and the earlier order stay as they are here, and NEW is just added at the end.
        r.setUp().sortKey = SortKey::ByAverage;
        r.setUp().firstVisibleRow = 40;
        const std::vector<std::string> before = r.names();
        r.signIn("NEW");

        ASSERT_EQ(r.messages.size(), 1u) << c.n;
        EXPECT_EQ(r.messages[0].first, c.message);
        EXPECT_EQ(r.messages[0].second, c.n) << "the warning comes before the player is added";
        EXPECT_EQ(r.s().playerCount, c.n + 1);
        EXPECT_EQ(r.s().sortKey, SortKey::ByAverage);
        EXPECT_EQ(r.s().firstVisibleRow, 40);
        EXPECT_EQ(r.s().currentPlayer, c.n);
        EXPECT_EQ(r.s().nameMatched, 0);
        std::vector<std::string> expected = before;
        expected.push_back("NEW");
        EXPECT_EQ(r.names(), expected);
    }
}

TEST(SignInPlayer, FullRosterReplacesTheLowestBestGameUnderKeyThree) {
    RosterFixture r;
    r.fill(100);
    // Two players share the lowest best game; the lower cumulative score is the one lost.
    r.setUp().players[10].bestGame = 7;
    r.setUp().players[10].cumulativeScore = 50;
    r.setUp().players[20].bestGame = 7;
    // fill() gives best games of 100 and up, so the two players with 7 are the lowest. Under
    // BestLast their tie falls to the cumulative score, ascending, so 40 goes before 50 and this
    // player is the one to be replaced in slot 0.
    r.setUp().players[20].cumulativeScore = 40;
    // Set on the player who is lost, to show that NEW does not inherit it from the slot.
    r.setUp().players[20].clockOff = true;
    r.setUp().players[30].clockOff = true;
    const std::string lost = trimmed(r.s().players[20].name);
    const std::string kept = trimmed(r.s().players[10].name);
    const std::string clockOffKept = trimmed(r.s().players[30].name);
    std::vector<std::string> before = r.names();
    r.setUp().sortKey = SortKey::ByName;
    r.setUp().firstVisibleRow = 60;
    r.signIn("NEW");

    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].first,
              "WARNING: No more room. Player with lowest best game will be lost. See "
              "Instructions!!");
    EXPECT_EQ(r.s().playerCount, 100);
    EXPECT_EQ(r.s().sortKey, SortKey::BestLast);
    EXPECT_EQ(r.s().firstVisibleRow, 0);
    EXPECT_EQ(r.s().currentPlayer, 0);
    EXPECT_EQ(r.s().nameMatched, 0);
    EXPECT_EQ(std::string(r.s().players[0].name), padded("NEW"));
    EXPECT_EQ(r.s().players[0].bestGame | r.s().players[0].cumulativeScore |
                  r.s().players[0].gameCount | r.s().players[0].clockOff,
              0);
    EXPECT_EQ(trimmed(r.s().players[1].name), kept);
    // Starts at slot 1, as slot 0 holds NEW and is checked above. goesBefore must be false for
    // each neighbouring pair, so that no record belongs ahead of the one before it.
    for (int k = 1; k + 1 < 100; ++k) {
        EXPECT_FALSE(goesBefore(r.s().players[k + 1], r.s().players[k], SortKey::BestLast)) << k;
    }
    std::multiset<std::string> expected(before.begin(), before.end());
    expected.erase(expected.find(lost));
    expected.insert("NEW");
    const std::vector<std::string> after = r.names();
    EXPECT_EQ(std::multiset<std::string>(after.begin(), after.end()), expected);
    for (int k = 0; k < 100; ++k) {
        EXPECT_EQ(r.s().players[k].clockOff,
                  trimmed(r.s().players[k].name) == clockOffKept ? 1 : 0);
    }
}

TEST(SignInPlayer, ExistingNameSelectsThePlayerAndChangesNothing) {
    // 100 is included because a known name must be found without a warning or a replacement even
    // when the roster is full.
    for (int n : {1, 12, 100}) {
        RosterFixture r;
        r.fill(n);
        r.setUp().sortKey = SortKey::BestFirst;
        r.setUp().firstVisibleRow = 3;
        const std::vector<std::string> before = r.names();
        const int index = n / 2;
        r.signIn(trimmed(r.s().players[index].name));
        EXPECT_TRUE(r.messages.empty());
        EXPECT_EQ(r.s().currentPlayer, index);
        EXPECT_EQ(r.s().nameMatched, 1);
        EXPECT_EQ(r.s().playerCount, n);
        EXPECT_EQ(r.s().sortKey, SortKey::BestFirst);
        EXPECT_EQ(r.s().firstVisibleRow, 3);
        EXPECT_EQ(r.names(), before);
    }
}

// The clock switch follows the current player only; the array's spare slot past the last
// player is never one, whatever it holds.
TEST(CurrentPlayerClockOff, ReadsOnlyAPlayersSlot) {
    RosterFixture r;
    r.fill(kRosterCapacity);
    r.setUp().players[0].clockOff = true;
    r.setUp().players[kRosterCapacity - 1].clockOff = true;
    // The array has one more slot than the roster can hold players, so index kRosterCapacity can
    // be written here but must read as no player.
    r.setUp().players[kRosterCapacity].clockOff = true;
    const std::pair<int, bool> cases[] = {
        {-1, false}, {0, true}, {1, false}, {kRosterCapacity - 1, true}, {kRosterCapacity, false}};
    // With -1 there is no slot to read, so the index has to be checked before the array is
    // touched.
    for (const auto& [current, off] : cases) {
        r.setUp().currentPlayer = current;
        EXPECT_EQ(r.roster.currentClockOff(), off) << "current player " << current;
    }
}

TEST(SignInPlayer, BobAndBob1AreDifferentPlayers) {
    RosterFixture r;
    r.signIn("BOB1");
    r.signIn("BOB");
    EXPECT_EQ(r.s().nameMatched, 0);
    EXPECT_EQ(r.s().playerCount, 2);
    EXPECT_EQ(std::string(r.s().players[1].name), "BOB         ");
    r.signIn("BOB1");
    EXPECT_EQ(r.s().nameMatched, 1);
    EXPECT_EQ(r.s().currentPlayer, 0);
    r.signIn("BOB");
    EXPECT_EQ(r.s().nameMatched, 1);
    EXPECT_EQ(r.s().currentPlayer, 1);
    // The next new name sorts them: the space after BOB comes before the digit.
    r.signIn("AL");
    // AL would come first by name, but the sort runs before it is added, so it stands last.
    EXPECT_EQ(r.names(), (std::vector<std::string>{"BOB", "BOB1", "AL"}));
}

TEST(RosterColumns, TableIsCentredOnColumnsOfRowFontCharacters) {
    struct Case {
        int clientWidth, rowCharWidth;
        RosterColumns expected;
    };
    // Each column is clientWidth * characters / n wide, with n = clientWidth / rowCharWidth and
    // 12, 10, 6, 7, 7 and 7 characters. For 1024 and 17, n is 60 and the widths add up to 833, so
    // the table starts at (1024 - 833) / 2 = 95 and ends at 928. For 2000, n is taken as 1: the
    // widths add up to 50176 and the start is (1024 - 50176) / 2 = -24576.
    const Case cases[] = {
        // n = 60: widths 204, 170, 102 and three of 119.
        {1024, 17, {{95, 299, 469, 571, 690, 809, 928}}},
        // n = 66: widths 290, 242, 145 and three of 169.
        {1600, 24, {{208, 498, 740, 885, 1054, 1223, 1392}}},
        // A character wider than the client still gives a table, not a division by zero.
        {1024, 2000, {{-24576, -12288, -2048, 4096, 11264, 18432, 25600}}},
    };
    for (const Case& c : cases) {
        const RosterColumns got = rosterColumns(c.clientWidth, c.rowCharWidth);
        EXPECT_EQ(std::vector<int>(got.x, got.x + 7),
                  std::vector<int>(c.expected.x, c.expected.x + 7))
            << c.clientWidth << " / " << c.rowCharWidth;
    }
}

RegistrationMetrics metrics1024(int instructionTextHeight) {
    RegistrationMetrics m;
    m.client = {1024, 740};
    m.titleChar = {25, 30};
    m.instructionChar = {17, 20};
    m.rowChar = {17, 20};
    m.headingHeight = 24;
    m.instructionTextHeight = instructionTextHeight;
    return m;
}

TEST(RegistrationLayout, RectanglesFollowFromTheWSizes) {
    // Upwards from the bottom, the instruction text ends at 740 - 10 = 730, starts at 730 - 60 =
    // 670, and the name box ends 10 above that, at 660. Downwards, the headings end at 60 + 24 =
    // 84, and half a row height more gives the first row at 94.
    const RegistrationLayout l = layoutRegistration(metrics1024(60));
    EXPECT_EQ(l.m_titleRect, (Rect{0, 10, 1024, 40}));
    EXPECT_EQ(l.m_registrationInstructionRect, (Rect{17, 670, 1007, 730}));
    EXPECT_EQ(l.m_nameBoxRect, (Rect{17, 620, 342, 660}));
    EXPECT_EQ(l.m_nameFrameRect, (Rect{13, 618, 346, 662}));
    EXPECT_EQ(l.m_promptRect, (Rect{367, 620, 1024, 660}));
    // Player Name, Cumulative, #Games, Average, Best, %Of Max.
    const Rect headings[6] = {{95, 60, 299, 84},  {299, 60, 469, 84}, {469, 60, 571, 84},
                              {690, 60, 809, 84}, {809, 60, 928, 84}, {571, 60, 690, 84}};
    // The array order is not left to right: %Of Max. is last but stands fourth on the screen, from
    // 571 to 690, before Average and Best.
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(l.m_headingRects[k], headings[k]) << kHeadingTexts[k];
    }
    EXPECT_EQ(l.m_firstRowTop, 94);
    EXPECT_EQ(l.m_rowsPerPage, 25);  // (670 - 60 - 94) / 20
    // Rows are 20 apart but 19 high, which leaves one pixel between them; row 24 starts at 94 + 24
    // * 20 = 574.
    EXPECT_EQ(rosterRowRect(l, 0, 1024, 20), (Rect{0, 94, 1024, 113}));
    EXPECT_EQ(rosterRowRect(l, 24, 1024, 20), (Rect{0, 574, 1024, 593}));
    EXPECT_EQ(instructionTextWidth({1024, 740}, {17, 20}), 990);
}

TEST(RegistrationLayout, InstructionBlockFitsTheWrappedTextAboveAFixedBottom) {
    // With a height of 80 the block starts at 650 and the page has (650 - 154) / 20 = 24 rows;
    // with 40 it starts at 690 and there are 26.
    for (int textHeight : {40, 60, 80}) {
        const RegistrationLayout l = layoutRegistration(metrics1024(textHeight));
        EXPECT_EQ(l.m_registrationInstructionRect.bottom, 730);
        EXPECT_EQ(l.m_registrationInstructionRect.height(), textHeight);
        // The name box and the page follow the block.
        EXPECT_EQ(l.m_nameBoxRect.bottom, l.m_registrationInstructionRect.top - 10);
        EXPECT_EQ(l.m_rowsPerPage, (l.m_registrationInstructionRect.top - 60 - 94) / 20);
    }
}

TEST(RegistrationLayout, RowsPerPageStaysWithinOneAndTheRowRectangles) {
    RegistrationMetrics tall = metrics1024(60);
    // The block then starts at 2930, and (2930 - 154) / 20 = 138 rows would fit, but the count is
    // limited to the number of row rectangles.
    tall.client.height = 3000;  // room for 138 rows
    EXPECT_EQ(layoutRegistration(tall).m_rowsPerPage, kMaxRowRects);
    // The block starts at 130, which leaves 130 - 154 = -24 pixels for rows; the page still has
    // one.
    RegistrationMetrics cramped = metrics1024(600);  // no room left for a row
    EXPECT_EQ(layoutRegistration(cramped).m_rowsPerPage, 1);
    RegistrationMetrics noRowFont = metrics1024(60);
    // A row height of 0 cannot be divided by, so it has to be handled before the count is worked
    // out.
    noRowFont.rowChar = {0, 0};
    EXPECT_EQ(layoutRegistration(noRowFont).m_rowsPerPage, 1);
}

TEST(RegistrationLayout, ActiveHeadingByKey) {
    // Both best-game keys, 2 and 3, light heading 4. Keys 0 and 7 have no heading and give -1.
    const int expected[8] = {-1, 0, 4, 4, 1, 3, 5, -1};
    for (int key = 0; key < 8; ++key) {
        EXPECT_EQ(activeHeading(SortKey(key)), expected[key]) << key;
    }
}

TEST(RosterRowTexts, FormatsEachColumn) {
    // The cells run left to right as the columns do: name, cumulative, games, percent, average,
    // best. This differs from the order of the headings. Numbers are padded on the left to 9
    // characters for the cumulative score and 7 for the others; 63 is (25000 + 200) / 400.
    const RosterRowTexts t = rosterRowTexts(player("BOB", 250, 400, 3, 120, 83));
    const std::vector<std::string> cells(t.cells, t.cells + 6);
    EXPECT_EQ(cells, (std::vector<std::string>{"BOB         ", "      250", "      3", "     63",
                                               "     83", "    120"}));
    // Without a maximum the percent is a bare "0", not a formatted number.
    EXPECT_EQ(rosterRowTexts(player("NEW", 0, 0, 0, 0, 0)).cells[3], "0");
    EXPECT_EQ(rosterRowTexts(player("ODD", -5, -1, 1, 0, 0)).cells[3], "0");
    EXPECT_EQ(rosterRowTexts(player("BIG", 123456789, 1, 1, 0, 0)).cells[1], "123456789");
}

// ---- The view

using testing::ViewHarness;

bool anyPixel(const Surface& s, const Rect& r, Rgb colour) {
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            if (s.pixel(x, y) == colour) {
                return true;
            }
        }
    }
    return false;
}

// Pixels clearly darker than the background: text.
bool anyInk(const Surface& s, const Rect& r) {
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            const Rgb c = s.pixel(x, y);
            // The background adds up to 255 + 255 + 220 = 730 and white to 765. Pure red or blue
            // gives 255, so coloured headings and frames count as ink too, as black does.
            if (redOf(c) + greenOf(c) + blueOf(c) < 300) {
                return true;
            }
        }
    }
    return false;
}

void fillView(CVellumioView& v, int n) {
    // Names and best games both rise with k, so the slots are already in name order, and P000 has
    // zeros in every column. Slots from n on keep what they held.
    RosterSnapshot& roster = ViewAccess::roster(v);
    for (int k = 0; k < n; ++k) {
        roster.players[k] = player(numbered(k), 10 * k, 20 * k, k % 5, k, k);
    }
    roster.playerCount = std::int16_t(n);
}

TEST(ViewRoster, EmptyRosterClearsEverySlot) {
    ViewHarness h({1024, 740}, 1, false);
    // All slots get junk, though the count set below is 7, so that clearing only the counted
    // players would fail.
    for (PlayerRecord& p : ViewAccess::roster(*h).players) {
        p = player("JUNK", 1, 2, 3, 4, 5, 1);
    }
    ViewAccess::roster(*h).playerCount = 7;
    ViewAccess::roster(*h).sortKey = SortKey::ByCumulative;
    h->EmptyRoster();
    EXPECT_EQ(h->snapshot().roster.playerCount, 0);
    EXPECT_EQ(h->snapshot().roster.sortKey, SortKey::Unsorted);
    for (const PlayerRecord& p : ViewAccess::roster(*h).players) {
        EXPECT_EQ(std::string(p.name), std::string(12, ' '));
        EXPECT_EQ(p.cumulativeScore | p.cumulativeMax | p.gameCount | p.bestGame | p.averageScore |
                      p.clockOff,
                  0);
    }
}

TEST(ViewRoster, SignInShowsItsWarningAndSortsThroughTheView) {
    ViewHarness h;
    fillView(*h, 96);
    std::memcpy(ViewAccess::nameBox(*h).name, "NEW         ", 12);
    h->SignInPlayer();
    EXPECT_EQ(h->snapshot().session.message,
              "WARNING: After this there is room for 3 additional new names. See Instructions!!");
    EXPECT_EQ(h.host.messages(), std::vector<std::string>{h->snapshot().session.message});
    EXPECT_EQ(h->snapshot().roster.playerCount, 97);
    EXPECT_EQ(h->snapshot().roster.currentPlayer, 96);
    EXPECT_EQ(std::string(h->snapshot().roster.players[96].name), "NEW         ");

    ViewAccess::roster(*h).players[0].clockOff = true;  // P000, the lowest best game
    h->SortRoster(SortKey::BestFirst);
    EXPECT_EQ(h->snapshot().roster.sortKey, SortKey::BestFirst);
    EXPECT_EQ(trimmed(h->snapshot().roster.players[0].name), "P095");
    // NEW and P000 tie on best, cumulative and average; the name decides.
    EXPECT_EQ(trimmed(h->snapshot().roster.players[95].name), "NEW");
    EXPECT_EQ(trimmed(h->snapshot().roster.players[96].name), "P000");
    EXPECT_EQ(h->snapshot().roster.players[96].clockOff, 1);
}

TEST(RegistrationScreen, EmptyRosterPaintsHeadingsAndNoRows) {
    ViewHarness h;
    EXPECT_EQ(h->snapshot().roster.playerCount, 0);
    const RegistrationScreenSnapshot& screen = h->snapshot().registration;
    EXPECT_EQ(screen.m_rowsLaidOut, 0);
    EXPECT_EQ(screen.m_rowsPerPage,
              (screen.m_registrationInstructionRect.top - 2 * screen.m_titleCharSize.height -
               (screen.m_headingRects[0].bottom + h->snapshot().layout.m_rowCharSize.height / 2)) /
                  h->snapshot().layout.m_rowCharSize.height);
    const Surface& s = h->surface();
    for (const Rect& r : screen.m_headingRects) {
        EXPECT_TRUE(anyInk(s, r));
    }
    EXPECT_TRUE(anyInk(s, screen.m_titleRect));
    EXPECT_TRUE(anyInk(s, screen.m_promptRect));
    EXPECT_TRUE(anyInk(s, screen.m_registrationInstructionRect));
    // Between the headings and the name box there is nothing but the background.
    const Rect table{0, screen.m_headingRects[0].bottom, 1024, screen.m_nameFrameRect.top - 1};
    EXPECT_FALSE(anyInk(s, table));
    EXPECT_EQ(s.pixel(2, table.top + 5), rgb(255, 255, 220));
    // The frames: blue round the name box, red round the instructions.
    EXPECT_EQ(s.pixel(screen.m_nameFrameRect.left, screen.m_nameFrameRect.top + 5), rgb(0, 0, 255));
    EXPECT_EQ(s.pixel(screen.m_nameBoxRect.right - 2, screen.m_nameBoxRect.top + 2),
              rgb(255, 255, 255));
    const Rect& ir = screen.m_registrationInstructionRect;
    // The red frame lies outside the text rectangle, 4 pixels to the sides and 2 above and below;
    // the points are shifted along the edges to keep off the corners.
    EXPECT_EQ(s.pixel(ir.left - 4, ir.top + 3), rgb(255, 0, 0));
    EXPECT_EQ(s.pixel(ir.right + 4, ir.bottom - 3), rgb(255, 0, 0));
    EXPECT_EQ(s.pixel(ir.left + 20, ir.top - 2), rgb(255, 0, 0));
    EXPECT_EQ(s.pixel(ir.left + 20, ir.bottom + 2), rgb(255, 0, 0));
}

TEST(RegistrationScreen, LaysOutOnePageFromTheFirstVisibleRow) {
    struct Case {
        int players, firstVisible;
    };
    for (Size size : {Size{1024, 740}, Size{1600, 1170}}) {
        ViewHarness h(size);
        // A reference, so the fields read after each PaintRegistrationScreen are the new ones.
        const RegistrationScreenSnapshot& screen = h->snapshot().registration;
        const int perPage = screen.m_rowsPerPage;
        ASSERT_GT(perPage, 1);
        // The last case starts on the final page: with 30 rows to a page it starts at 100 - 10 =
        // 90 and 10 rows remain. If the page size divides 100, it starts at 100 and no rows are
        // expected.
        const Case cases[] = {{12, 0}, {100, 0}, {100, perPage}, {100, 100 - 100 % perPage}};
        for (const Case& c : cases) {
            fillView(*h, c.players);
            ViewAccess::roster(*h).firstVisibleRow = c.firstVisible;
            h->PaintRegistrationScreen();
            const int expected = std::min(perPage, c.players - c.firstVisible);
            EXPECT_EQ(screen.m_rowsLaidOut, expected) << c.players << " from " << c.firstVisible;
            const int hR = h->snapshot().layout.m_rowCharSize.height;
            const int y0 = screen.m_headingRects[0].bottom + hR / 2;
            for (int r = 0; r < expected; ++r) {
                EXPECT_EQ(screen.m_rowRects[r],
                          (Rect{0, y0 + r * hR, size.width, y0 + r * hR + hR - 1}));
                // The name cell of each laid-out row has text in it.
                const Rect nameCell{screen.m_headingRects[0].left, screen.m_rowRects[r].top,
                                    screen.m_headingRects[0].right, screen.m_rowRects[r].bottom};
                EXPECT_TRUE(anyInk(h->surface(), nameCell)) << r;
            }
            // From the first row not laid out to just above the name frame; rows left over from
            // the case before would show here as ink.
            const Rect below{0, y0 + expected * hR, size.width, screen.m_nameFrameRect.top - 1};
            EXPECT_FALSE(anyInk(h->surface(), below));
        }
    }
}

TEST(RegistrationScreen, ActiveHeadingIsRedOrBlueForTheLowBest) {
    ViewHarness h;
    fillView(*h, 5);
    struct Case {
        SortKey key;
        int heading;
        Rgb colour;
    };
    const Case cases[] = {
        {SortKey::ByName, 0, rgb(255, 0, 0)},    {SortKey::BestFirst, 4, rgb(255, 0, 0)},
        {SortKey::BestLast, 4, rgb(0, 0, 255)},  {SortKey::ByCumulative, 1, rgb(255, 0, 0)},
        {SortKey::ByAverage, 3, rgb(255, 0, 0)}, {SortKey::ByPercent, 5, rgb(255, 0, 0)}};
    for (const Case& c : cases) {
        h->SortRoster(c.key);
        h->PaintRegistrationScreen();
        // All six headings are searched for the colour, so the test also fails if a heading lit by
        // the previous key keeps it.
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(
                anyPixel(h->surface(), h->snapshot().registration.m_headingRects[k], c.colour),
                k == c.heading)
                << "key " << c.key << " heading " << k;
        }
    }
    ViewAccess::roster(*h).sortKey = SortKey::Unsorted;
    h->PaintRegistrationScreen();
    for (const Rect& r : h->snapshot().registration.m_headingRects) {
        EXPECT_FALSE(anyPixel(h->surface(), r, rgb(255, 0, 0)));
        EXPECT_FALSE(anyPixel(h->surface(), r, rgb(0, 0, 255)));
    }
}

TEST(RegistrationScreen, NameBoxShowsTheBufferAndRepaintsAlone) {
    ViewHarness h;
    const Rect box = h->snapshot().registration.m_nameBoxRect;
    EXPECT_FALSE(anyInk(h->surface(), box));
    std::memcpy(ViewAccess::nameBox(*h).name, "BOB1        ", 12);
    h->PaintNameBox();
    EXPECT_TRUE(anyInk(h->surface(), box));
    // Painting the name box alone must leave the same pixels as painting the whole screen, so the
    // snapshot is taken before the full repaint.
    const PixelImage withName = h->surface().snapshot();
    h->PaintRegistrationScreen();
    EXPECT_EQ(h->surface().image(), withName);
    // Spaces replace a name already on the screen: PaintNameBox has to clear the box, or BOB1
    // would still show.
    std::memcpy(ViewAccess::nameBox(*h).name, "            ", 12);
    h->PaintNameBox();
    EXPECT_FALSE(anyInk(h->surface(), box));
}

}  // namespace
}  // namespace vellumio
