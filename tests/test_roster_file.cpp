// The roster kept between runs: its file's rules, and the keeper as the game drives it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/kept_roster.h"
#include "players/json_text.h"
#include "players/player_statistics.h"
#include "players/roster.h"
#include "players/roster_file.h"
#include "tests/support/player_steps.h"
#include "tests/support/view_harness.h"

namespace vellumio {
namespace {

using testing::ViewHarness;

using testing::player;

// ASSERT_EQ leaves only this helper, so a size mismatch skips the element checks here while the
// calling test goes on. EXPECT_STREQ compares the names with their padding: the players in memory
// carry trailing blanks, so decoded names must come back padded the same way.
void expectSamePlayers(std::span<const PlayerRecord> got, std::span<const PlayerRecord> want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE("player " + std::to_string(i));
        EXPECT_STREQ(got[i].name, want[i].name);
        EXPECT_EQ(got[i].cumulativeScore, want[i].cumulativeScore);
        EXPECT_EQ(got[i].cumulativeMax, want[i].cumulativeMax);
        EXPECT_EQ(got[i].gameCount, want[i].gameCount);
        EXPECT_EQ(got[i].bestGame, want[i].bestGame);
        EXPECT_EQ(got[i].averageScore, want[i].averageScore);
        EXPECT_EQ(got[i].clockOff, want[i].clockOff);
    }
}

// A player after `games` judged games of random built-in models with random final scores.
PlayerRecord playedPlayer(const char* name, int games, std::mt19937& random) {
    // The maxima come from the built-in models themselves, and statisticsProblem is given the same
    // list in the tests below, so the sums made here are ones it has to accept.
    const std::span<const int> maxima = builtInModelMaxima();
    PlayerRecord p = player(name, 0, 0, 0, 0, 0);
    // With games at 0 the loop is skipped and the player keeps all-zero figures, which is also a
    // valid history.
    for (int g = 0; g < games; ++g) {
        const int max = maxima[random() % maxima.size()];
        // Often a score at an end of its range, where the rules have their edges.
        const int pick = int(random() % 4);
        // A quarter of the games score 0, a quarter score the maximum, and the rest fall anywhere
        // from 0 to max inclusive. The + 1 makes max itself reachable: for a maximum of 150 the
        // remainder is taken by 151, giving 0 to 150.
        const int final = pick == 0 ? 0 : pick == 1 ? max : int(random() % unsigned(max + 1));
        addGameToStatistics(p, final, max);
    }
    return p;
}

TEST(RosterFile, RoundTripKeepsEveryPlayerInOrderWithNamesAsTyped) {
    // A fixed seed gives the same games on each run, so a failure can be repeated. The braced list
    // below is evaluated from left to right, so the draws are also shared out among the players in
    // a fixed order.
    std::mt19937 random(7);
    std::vector<PlayerRecord> players = {
        playedPlayer("ZOE", 3, random),
        player("BOB 2", 0, 0, 0, 0, 0, 1),  // the switch turned before any game was judged
        playedPlayer("ABCDEFGHIJKL", 250, random),
        playedPlayer("0", 1, random),
    };
    // playedPlayer leaves the switch on, so it is turned here to cover a player who has both
    // judged games and the clock off.
    players[2].clockOff = true;
    const std::string bytes = encodeRoster(players);
    // In memory the name is filled with blanks up to 12 characters. The file must hold it without
    // them, yet keep the space inside "BOB 2".
    EXPECT_NE(bytes.find("\"name\": \"BOB 2\","), std::string::npos) << bytes;
    const DecodedRoster back = decodeRoster(bytes);
    EXPECT_EQ(back.problem, "");
    expectSamePlayers(back.players, players);

    std::vector<PlayerRecord> full;
    // i % 7 mixes players without games among those with up to 6. The names P0, P1 and so on all
    // differ, because decoding refuses a name that occurs twice.
    for (int i = 0; i < kRosterCapacity; ++i) {
        full.push_back(playedPlayer(("P" + std::to_string(i)).c_str(), i % 7, random));
    }
    // Exactly kRosterCapacity players must still be read back; the limit is inclusive. One more is
    // refused in DecodingSaysWhatIsWrong.
    const DecodedRoster fullBack = decodeRoster(encodeRoster(full));
    EXPECT_EQ(fullBack.problem, "");
    expectSamePlayers(fullBack.players, full);
    EXPECT_EQ(decodeRoster(encodeRoster({})).problem, "");
    // A byte order mark an editor put in front is no reason to refuse the file.
    EXPECT_EQ(decodeRoster("\xEF\xBB\xBF" + bytes).problem, "");
}

TEST(RosterFile, TheFileIsWrittenByteForByteInItsOwnLayout) {
    // The figures after the name are cumulativeScore, cumulativeMax, gameCount, bestGame and
    // averageScore, with the clock switch as an optional last argument. The 1 given for BOB 2
    // therefore appears in the file as "clockOff": true.
    const std::vector<PlayerRecord> players = {player("ANN", 100, 180, 1, 100, 100),
                                               player("BOB 2", 0, 0, 0, 0, 0, 1)};
    // The whole text is compared, so a change in indentation, field order, the one line per player
    // or the final newline fails here even when the result would still decode.
    EXPECT_EQ(encodeRoster(players),
              "{\n  \"format\": \"vellumio-roster\",\n  \"version\": 1,\n  \"players\": [\n"
              "    {\"name\": \"ANN\", \"cumulativeScore\": 100, \"cumulativeMax\": 180, "
              "\"gameCount\": 1, \"bestGame\": 100, \"averageScore\": 100, \"clockOff\": false},\n"
              "    {\"name\": \"BOB 2\", \"cumulativeScore\": 0, \"cumulativeMax\": 0, "
              "\"gameCount\": 0, \"bestGame\": 0, \"averageScore\": 0, \"clockOff\": true}\n"
              "  ]\n}\n");
    // With no players the list closes on its own line as [], without the line breaks that surround
    // players.
    EXPECT_EQ(encodeRoster({}),
              "{\n  \"format\": \"vellumio-roster\",\n  \"version\": 1,\n  \"players\": []\n}\n");

    // A name's bytes, whatever they are, are written as Qt's JSON writer writes the same
    // characters, and read back as those characters.
    for (int c = 0; c < 256; ++c) {
        // The name starts as "A" followed by blanks. Only its second byte varies, so the first
        // character is ordinary and the byte under test is the last one before the padding.
        PlayerRecord p = player("A", 0, 0, 0, 0, 0);
        p.name[1] = char(c);
        const std::string bytes = encodeRoster(std::vector{p});
        // Latin-1 maps each byte to the character of the same number, so byte 0xE9 stands for
        // U+00E9. The explicit length keeps a zero byte as part of the text. A space in second
        // place cannot be told from padding, so for that byte only "A" is expected.
        const QString typed = QString::fromLatin1(p.name, c == ' ' ? 1 : 2);
        // A QJsonDocument holds an array or an object at its top, so the text is wrapped in a
        // one-item array to get Qt's spelling of it.
        const QByteArray qt = QJsonDocument(QJsonArray{typed}).toJson(QJsonDocument::Compact);
        // This cuts off the array's brackets: for ["AB"], 6 bytes long, mid(1, 4) leaves "AB" with
        // its quotes.
        const std::string want = "{\"name\": " + qt.mid(1, qt.size() - 2).toStdString() + ",";
        EXPECT_NE(bytes.find(want), std::string::npos) << "byte " << c << ": " << bytes;
        // The JSON reader is used directly because decodeRoster would turn down most of these
        // names for their characters before the text could be compared.
        const json_text::Parsed back = json_text::parse(bytes);
        // This has to be an ASSERT: a refused text gives a null value, in which the next line
        // would look for "players" and its first item.
        ASSERT_EQ(back.problem, "") << "byte " << c;
        // Both sides are UTF-8 here, so byte 0xE9 is expected back as the two bytes C3 A9.
        // Comparing std::string objects also counts a zero byte inside the name.
        EXPECT_EQ(back.value.find("players")->items.at(0).find("name")->text, typed.toStdString())
            << "byte " << c;
    }
}

TEST(RosterFile, EveryHistoryOfJudgedGamesIsTaken) {
    std::mt19937 random(11);
    for (int trial = 0; trial < 2000; ++trial) {
        // The first 1000 trials play 1 to 5 games, where the limits on total and best game lie
        // close together; the rest play 1 to 400, where the sums grow large.
        const int games = 1 + int(random() % (trial < 1000 ? 5 : 400));
        const PlayerRecord p = playedPlayer("ANY", games, random);
        // The first refused history ends the test, with its figures printed, since one wrong rule
        // could otherwise fail thousands of trials.
        ASSERT_EQ(statisticsProblem(p, builtInModelMaxima()), "")
            << p.cumulativeScore << "/" << p.cumulativeMax << " over " << p.gameCount
            << " games, best " << p.bestGame << ", average " << p.averageScore;
    }
}

TEST(RosterFile, FiguresNoHistoryCanGiveAreRefused) {
    // The built-in models' maxima run from 150 to 240 in steps of 15.
    struct Case {
        // The figures are put in by hand and do not pass through addGameToStatistics, which is how
        // combinations that no sequence of games produces can be tried.
        PlayerRecord p;
        const char* problem;
    };
    // With 2 games and a best of 60, the total must lie between 60, when the other game scored 0,
    // and 120, when both scored 60; hence 50 and 130 are refused. A maximum of 600 is too much for
    // 2 games, as 2 x 240 is 480. An average is rounded half up: 101 over 2 games is 50.5, so 51
    // is right and 50 is not.
    const Case cases[] = {
        {player("A", -5, 150, 1, 0, -5), "\"cumulativeScore\" is negative"},
        {player("A", 0, 150, 0, 0, 0), "\"cumulativeMax\" is 150 with no games played"},
        {player("A", 0, 0, 0, 0, 0, 1), ""},
        {player("A", 0, 100, 1, 0, 0), "\"cumulativeMax\" 100 is no sum of 1 models'"},
        {player("A", 0, 151, 1, 0, 0), "\"cumulativeMax\" 151 is no sum of 1 models'"},
        {player("A", 0, 600, 2, 0, 0), "\"cumulativeMax\" 600 is no sum of 2 models'"},
        {player("A", 480, 480, 2, 240, 240), ""},
        {player("A", 241, 480, 2, 241, 121), "\"bestGame\" 241 is above the highest"},
        {player("A", 50, 300, 2, 60, 25), "\"cumulativeScore\" 50 cannot come from 2 games"},
        {player("A", 130, 300, 2, 60, 65), "\"cumulativeScore\" 130 cannot come from 2 games"},
        {player("A", 200, 180, 1, 200, 200), "\"cumulativeScore\" 200 cannot come from 1 games"},
        {player("A", 101, 300, 2, 100, 50), "\"averageScore\" 50 is not the rounded average, 51"},
        {player("A", 101, 300, 2, 100, 51), ""},
    };
    for (const Case& c : cases) {
        const std::string problem = statisticsProblem(c.p, builtInModelMaxima());
        // Only the start of the message is compared, so the table can leave out the rest of a long
        // text.
        EXPECT_EQ(problem.substr(0, std::strlen(c.problem)), c.problem)
            << c.p.cumulativeScore << "/" << c.p.cumulativeMax << " over " << c.p.gameCount << ": "
            << problem;
        // An empty expected text is the start of any message and would pass the check above
        // whatever came back. This line makes sure that valid figures give no message and refused
        // ones do.
        EXPECT_EQ(problem.empty(), *c.problem == '\0') << problem;
    }
}

TEST(RosterFile, NamesAsTheRegistrationScreenTakesThem) {
    // ABCDEFGHIJKL is exactly 12 characters and passes, while one letter more fails. Spaces are
    // allowed inside a name, even two in a row, but not at either end.
    const std::pair<const char*, const char*> cases[] = {
        {"BOB", ""},
        {"A1 B2  C3", ""},
        {"ABCDEFGHIJKL", ""},
        {"", "is empty"},
        {"ABCDEFGHIJKLM", "is longer than 12 characters"},
        {" BOB", "starts with a space"},
        {"BOB ", "ends with a space"},
        {"bob", "holds a character other than capital letters, digits and spaces"},
        {"BO-B", "holds a character other than capital letters, digits and spaces"},
        {"B\xC3\x89", "holds a character other than capital letters, digits and spaces"},
    };
    for (const auto& [name, problem] : cases) {
        EXPECT_EQ(nameProblem(name), problem) << name;
    }
}

TEST(RosterFile, DecodingSaysWhatIsWrong) {
    // A valid one-player file is the base for most cases below; each changes one spot, so the
    // message can be traced to that change.
    const std::string good = encodeRoster(std::vector{player("ANN", 100, 180, 1, 100, 100)});
    // Replaces the first occurrence of a text in the good file. If the text is not there, the
    // check fails instead of letting an unchanged, valid file pass for a broken one.
    const auto with = [&good](const std::string& from, const std::string& to) {
        std::string b = good;
        const std::size_t at = b.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? b : b.replace(at, from.size(), to);
    };
    std::string tooMany = "{\"format\": \"vellumio-roster\", \"version\": 1, \"players\": [";
    // The <= adds one player beyond the capacity, P0 to P100, which makes 101. Each player is
    // valid alone and no name is repeated, so only the count can be refused.
    for (int i = 0; i <= kRosterCapacity; ++i) {
        tooMany += (i ? ",{" : "{") + std::string("\"name\": \"P") + std::to_string(i) +
                   "\", \"cumulativeScore\": 0, \"cumulativeMax\": 0, \"gameCount\": 0, "
                   "\"bestGame\": 0, \"averageScore\": 0, \"clockOff\": false}";
    }
    tooMany += "]}";
    // Encoding writes both players without objecting; the rule that names must differ is applied
    // when the file is read.
    const std::string twice =
        encodeRoster(std::vector{player("ANN", 0, 0, 0, 0, 0), player("ANN", 0, 0, 0, 0, 0)});
    struct Case {
        std::string bytes;
        const char* problem;
    };
    // Players are counted from 1 in the messages, and the name is added in brackets when it could
    // be read as text. The oversized case is all spaces, so its message shows that the size is
    // checked before the JSON is. In the last case the version would round to exactly 1 as a
    // double, and it is refused because the digits are judged as written.
    const Case cases[] = {
        {good.substr(0, good.size() / 2), "it is not JSON ("},
        {"", "it is not JSON ("},
        {"\x89PNG\r\n\x1a\n", "it is not JSON ("},
        {"[1, 2]", "it is not a roster (not a JSON object)"},
        {with("vellumio-roster", "other"), "it is not a roster (\"format\" is not"},
        {with("\"version\": 1", "\"version\": \"1\""), "\"version\" is not a whole number"},
        {with("\"version\": 1", "\"version\": 2"), "it is of version 2, newer than this game's 1"},
        {with("\"version\": 1", "\"version\": 0"), "\"version\" 0 was never written"},
        {with("\"version\": 1", "\"version\": 1, \"colour\": 3"), "unknown field \"colour\""},
        {with("\"players\": [", "\"players\": {\"a\": ["), "it is not JSON"},
        {"{\"format\": \"vellumio-roster\", \"version\": 1, \"players\": 3}",
         "\"players\" is not a list"},
        {"{\"format\": \"vellumio-roster\", \"version\": 1, \"players\": [7]}",
         "player 1 is not a JSON object"},
        {with("\"name\": \"ANN\"", "\"name\": 5"), "player 1: \"name\" is not a text"},
        {with("\"name\": \"ANN\"", "\"name\": \"ann\""), "player 1 (ann): \"name\" holds a"},
        {with("\"gameCount\": 1", "\"gameCount\": \"1\""),
         "player 1 (ANN): \"gameCount\" is not a whole number"},
        {with("\"cumulativeMax\": 180", "\"cumulativeMax\": 180.5"),
         "player 1 (ANN): \"cumulativeMax\" is not a whole number"},
        {with("\"bestGame\": 100", "\"bestGame\": 1e30"),
         "player 1 (ANN): \"bestGame\" is not a whole number"},
        {with("\"clockOff\": false", "\"clockOff\": 0"),
         "player 1 (ANN): \"clockOff\" is not true or false"},
        {with(", \"clockOff\": false", ""), "player 1 (ANN): no \"clockOff\""},
        {with("\"clockOff\": false", "\"clockOff\": false, \"x\": 1"),
         "player 1 (ANN): unknown field \"x\""},
        {with("\"cumulativeScore\": 100", "\"cumulativeScore\": 900"),
         "player 1 (ANN): \"cumulativeScore\" 900 cannot come from 1 games"},
        {tooMany, "it holds 101 players, more than 100"},
        {twice, "player 2 (ANN): the name is also player 1's"},
        {std::string(kMaxRosterFileBytes + 1, ' '), "it is larger than 1024 kB"},
        {"42", "it is not a roster (not a JSON object)"},
        {with("\"bestGame\": 100", "\"bestGame\": 100, \"bestGame\": 100"),
         "it is not JSON (a second key \"bestGame\" in one object at byte "},
        {with("\"version\": 1", "\"version\": 1.0000000000000000000001"),
         "\"version\" is not a whole number"},
    };
    for (const Case& c : cases) {
        const DecodedRoster d = decodeRoster(c.bytes);
        EXPECT_EQ(d.problem.substr(0, std::strlen(c.problem)), c.problem)
            << c.bytes.substr(0, 200) << "\ngave: " << d.problem;
        // A refused file hands out no players at all, even when some were fine, as the first ANN
        // is in the case with the name twice.
        EXPECT_TRUE(d.players.empty());
    }
}

// A value in a form a table can hold: strings in single quotes, numbers after '#'.
std::string shape(const json_text::Value& v) {
    using Kind = json_text::Value::Kind;
    // Collects the items of an array or object; the other kinds return without using it.
    std::string out;
    switch (v.kind) {
        case Kind::Null:
            return "null";
        case Kind::Boolean:
            return v.boolean ? "true" : "false";
        case Kind::Number:
            // The number's own text is shown, not a value, so -0 and 2E-7 must come through the
            // reader exactly as spelled.
            return "#" + v.text;
        case Kind::String:
            return "'" + v.text + "'";
        case Kind::Array:
            for (const json_text::Value& item : v.items) {
                // Each nested call gives at least one character, so an empty out means that no
                // item has been added yet and no comma is due.
                out += (out.empty() ? "" : ",") + shape(item);
            }
            return "[" + out + "]";
        case Kind::Object:
            for (const json_text::Member& m : v.members) {
                // Keys stand without quotes and members in stored order, which lets the tables
                // check that order too.
                out += (out.empty() ? "" : ",") + m.key + ":" + shape(m.value);
            }
            return "{" + out + "}";
    }
    // Reached only by a kind that the switch does not list.
    return "?";
}

TEST(JsonReader, TakesWhatTheGrammarAllows) {
    const std::pair<std::string, std::string> cases[] = {
        {"{}", "{}"},
        {" \t\r\n[ ] \n", "[]"},
        {"42", "#42"},
        {"[true,false,null]", "[true,false,null]"},
        {R"({"a": {"b": [1, -0, 0.5, 1e3, 2E-7, -1.5e+2]}, "c": ""})",
         "{a:{b:[#1,#-0,#0.5,#1e3,#2E-7,#-1.5e+2]},c:''}"},
        {R"(["\"\\\/\b\f\n\r\t"])", "['\"\\/\b\f\n\r\t']"},
        {R"(["\u0041\u00e9\u00E9\u20AC\u0000"])",
         std::string("['A\xC3\xA9\xC3\xA9\xE2\x82\xAC\0']", 13)},
        {R"(["\uD83D\uDE00\ud83d\ude00"])", "['\xF0\x9F\x98\x80\xF0\x9F\x98\x80']"},
        {"[\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF\"]",
         "['\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF']"},
        {"\xEF\xBB\xBF{\"a\":1}", "{a:#1}"},
        // Keys are told apart byte for byte and kept in the order written.
        {R"({"a":1,"b":2,"A":3})", "{a:#1,b:#2,A:#3}"},
        {std::string(16, '[') + std::string(16, ']'), "[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]"},
    };
    for (const auto& [text, want] : cases) {
        const json_text::Parsed got = json_text::parse(text);
        EXPECT_EQ(got.problem, "") << text << " at byte " << got.offset;
        EXPECT_EQ(shape(got.value), want) << text;
    }
}

// std::string's count constructor repeats a single character only; this repeats a whole text.
std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += text;
    }
    return out;
}

TEST(JsonReader, RefusesTheRestSayingWhereItStopped) {
    struct Case {
        std::string text;
        const char* problem;
        std::size_t offset;
    };
    // The offset is that of the byte that stopped the reader, or the text's length when it ran
    // out. For a bad surrogate it is the escape's backslash, for bad UTF-8 the first byte of the
    // sequence, for a repeated key its opening quote. Nesting example: "[" and 15 objects make 16
    // levels in 1 + 15 x 5 = 76 bytes, so the next brace, at byte 76, is one too deep.
    const Case cases[] = {
        {"", "unexpected end of text", 0},
        {"   ", "unexpected end of text", 3},
        {"{\"a\": [1, 2", "unexpected end of text", 11},
        {"[\"abc", "unexpected end of text", 5},
        {"tru", "unexpected end of text", 3},
        {"nul1", "unexpected '1'", 3},
        {"\x89PNG", "unexpected 0x89", 0},
        {"[1,]", "unexpected ']'", 3},
        {"{\"a\":1,}", "unexpected '}'", 7},
        {"{a:1}", "unexpected 'a'", 1},
        {"[1 2]", "unexpected '2'", 3},
        {"{\"a\" 1}", "unexpected '1'", 5},
        // Trailing bytes, a second value, a second byte order mark.
        {"{} x", "more after the value: 'x'", 3},
        {"{}{}", "more after the value: '{'", 2},
        {"[1]]", "more after the value: ']'", 3},
        {std::string("{}\0", 3), "more after the value: 0x00", 2},
        {"\xEF\xBB\xBF\xEF\xBB\xBF{}", "unexpected 0xef", 3},
        {" \xEF\xBB\xBF{}", "unexpected 0xef", 1},
        // Numbers outside the grammar.
        {"01", "a number with a leading zero", 1},
        {"-012", "a number with a leading zero", 2},
        {"1.", "unexpected end of text", 2},
        {".5", "unexpected '.'", 0},
        {"+1", "unexpected '+'", 0},
        {"-", "unexpected end of text", 1},
        {"1e", "unexpected end of text", 2},
        {"[1e+]", "unexpected ']'", 4},
        {"0x10", "more after the value: 'x'", 1},
        {"[NaN]", "unexpected 'N'", 1},
        {"[Infinity]", "unexpected 'I'", 1},
        // Escapes and surrogates.
        {R"(["\x"])", "an unknown escape \\x", 3},
        {R"(["\u12g4"])", "a \\u escape with 'g' for a hex digit", 6},
        {R"(["\u12)", "unexpected end of text", 6},
        {R"(["\ud800"])", "a high surrogate with no low one after it", 2},
        {R"(["\ud800x"])", "a high surrogate with no low one after it", 2},
        {R"(["\uD800\u0041"])", "a high surrogate with no low one after it", 2},
        {R"(["\uD800\uD800"])", "a high surrogate with no low one after it", 2},
        {R"(["a\udc00"])", "a low surrogate with no high one before it", 3},
        {"[\"a\tb\"]", "a control character 0x09 in a string", 3},
        {std::string("[\"\0\"]", 5), "a control character 0x00 in a string", 2},
        // Bytes that are not UTF-8: a lone continuation, overlong forms, an encoded surrogate,
        // beyond U+10FFFF, a sequence cut short.
        {"[\"\x80\"]", "a byte that is not UTF-8, 0x80", 2},
        {"[\"\xC0\xAF\"]", "a byte that is not UTF-8, 0xc0", 2},
        {"[\"\xE0\x80\xAF\"]", "a byte that is not UTF-8, 0xe0", 2},
        {"[\"\xED\xA0\x80\"]", "a byte that is not UTF-8, 0xed", 2},
        {"[\"\xF4\x90\x80\x80\"]", "a byte that is not UTF-8, 0xf4", 2},
        {"[\"\xE2\x82\"]", "a byte that is not UTF-8, 0xe2", 2},
        {"[\"\xE2\x82", "unexpected end of text", 4},
        {"[\"\xFF\"]", "a byte that is not UTF-8, 0xff", 2},
        // A key twice, also when written differently.
        {R"({"a":1,"a":2})", "a second key \"a\" in one object", 7},
        {R"({"a":1,"b":{"a":2,"\u0061":3}})", "a second key \"a\" in one object", 18},
        // Deeper than the game ever nests.
        {std::string(17, '[') + std::string(17, ']'), "nested deeper than 16", 16},
        {"[" + repeated("{\"a\":", 16), "nested deeper than 16", 76},
        {std::string(100000, '['), "nested deeper than 16", 16},
    };
    // The case of 100000 brackets must stop at byte 16 like the shorter one, so the depth limit
    // acts while reading and not after the whole text is taken in.
    for (const Case& c : cases) {
        const json_text::Parsed got = json_text::parse(c.text);
        EXPECT_EQ(got.problem, c.problem) << c.text.substr(0, 40);
        EXPECT_EQ(got.offset, c.offset) << c.text.substr(0, 40);
        // After a refusal the value must be null, so a caller cannot pick up a half-built tree.
        EXPECT_EQ(shape(got.value), "null") << c.text.substr(0, 40);
    }
}

TEST(JsonReader, WholeNumbersExactlyAsWritten) {
    // The limits of int are tried from both sides: each limit itself is taken, and one step beyond
    // it is refused.
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    // What counts is the exact value, not the spelling: 150e-1 is 15, and 21474836470e-1 fits
    // although its digits alone exceed an int. A zero stays zero under an exponent too long for 64
    // bits. 1.00000000000000000001 would round to 1 as a double but is refused.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"0", 0},
        {"-0", 0},
        {"7", 7},
        {"-7", -7},
        {"1.0", 1},
        {"1.000", 1},
        {"1e2", 100},
        {"1E+2", 100},
        {"150e-1", 15},
        {"0.00000000000000000001e20", 1},
        {"100000000000e-2", 1000000000},
        {"2147483647", kMax},
        {"-2147483648", kMin},
        {"0e99999999999999999999", 0},
        {"1.5", std::nullopt},
        {"1.00000000000000000001", std::nullopt},
        {"15e-1", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"21474836470e-1", kMax},
        {"1e10", std::nullopt},
        {"1e30", std::nullopt},
        {"1e99999999999999999999", std::nullopt},
        {"1e-99999999999999999999", std::nullopt},
        {"\"1\"", std::nullopt},
        {"true", std::nullopt},
    };
    for (const auto& [text, want] : cases) {
        const json_text::Parsed got = json_text::parse(text);
        // The text must be valid JSON first; otherwise a missing number could come from the parser
        // instead of from wholeNumber.
        ASSERT_EQ(got.problem, "") << text;
        EXPECT_EQ(json_text::wholeNumber(&got.value), want) << text;
    }
    // A null pointer counts as no number, so a caller need not test for an absent value first.
    EXPECT_EQ(json_text::wholeNumber(nullptr), std::nullopt);
}

// A kept roster in a temporary folder, with the messages it tells.
struct Keeping {
    // The callback holds the address of this object, so a Keeping has to stay where it was built
    // and must not be copied or moved.
    explicit Keeping(const QString& path)
        : keeper(path, [this](const std::string& text) { told.push_back(text); }) {}
    KeptRoster keeper;
    std::vector<std::string> told;
};

std::string contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : "<no file>";
}

std::vector<PlayerRecord> filePlayers(const QString& path) {
    // Reads the file afresh from disk on each call. If it does not decode, the check below fails
    // and an empty list is returned.
    const DecodedRoster d = decodeRoster(contents(path));
    EXPECT_EQ(d.problem, "");
    return d.players;
}

// The span owns nothing, so players needed after the view is gone have to be copied, as the first
// KeptRoster test does.
std::span<const PlayerRecord> viewPlayers(const CVellumioView& v) {
    return {v.snapshot().roster.players, std::size_t(v.snapshot().roster.playerCount)};
}

// A view on the scripted host whose first paint comes after its keeper is set.
struct KeptView {
    // A view with keeping off is still given its keeper; only keepFromStart is left out. Both that
    // call and setRosterKeeper come before the first paint, so the tests see the roster as a new
    // run would show it.
    KeptView(const QString& path, bool on) : kept(path), h({1024, 740}, 3, false) {
        if (on) {
            kept.keeper.keepFromStart();
        }
        h->setRosterKeeper(&kept.keeper);
        h.paint();
    }
    // Declared before the harness, so the keeper is built first and destroyed last; the view holds
    // a pointer to it for its whole life.
    Keeping kept;
    ViewHarness h;
};

void signIn(CVellumioView& v, const char* name) {
    v.OnKeyDown(vk::Delete);
    // A character other than a space is passed on as its own key code, so the names used here keep
    // to capitals.
    for (const char* c = name; *c; ++c) {
        v.OnKeyDown(*c == ' ' ? vk::Space : *c);
    }
    v.OnKeyDown(vk::Return);
    v.OnKeyDown(vk::End);  // back to Registration, no game played
}

TEST(KeptRoster, EveryChangeIsWrittenAtOnceAndTheNextRunStartsWithIt) {
    QTemporaryDir dir;
    // The test does not create the "data" folder, so the keeper has to make it itself.
    const QString path = dir.filePath(QStringLiteral("data/roster.json"));
    std::vector<PlayerRecord> kept;
    {
        // This inner block is the first run: at its end the view and then the keeper are
        // destroyed, which must release the lock before the next run opens the file.
        KeptView k(path, true);
        CVellumioView& v = *k.h;
        EXPECT_FALSE(QFile::exists(path)) << "nothing to write before a change";
        // The lock is taken when keeping starts, not at the first write.
        EXPECT_TRUE(QFile::exists(path + ".lock"));
        signIn(v, "ZED");
        expectSamePlayers(filePlayers(path), viewPlayers(v));
        v.OnKeyDown(vk::Delete);
        // The lines after this use currentPlayer as an index, so there is no point in going on if
        // ANN did not get into a game.
        ASSERT_TRUE(testing::startGameOn(v, 4, "ANN"));
        expectSamePlayers(filePlayers(path), viewPlayers(v));  // ANN added
        const Rect& sw = v.snapshot().layout.m_switchRect;
        // Clicks the middle of the clock switch, taken from the current layout, so the test does
        // not depend on fixed coordinates.
        v.OnLButtonDown({(sw.left + sw.right) / 2, (sw.top + sw.bottom) / 2});
        ASSERT_EQ(v.snapshot().roster.players[v.snapshot().roster.currentPlayer].clockOff, 1);
        expectSamePlayers(filePlayers(path), viewPlayers(v));
        v.OnKeyDown(vk::End);  // judged
        ASSERT_EQ(v.snapshot().roster.players[v.snapshot().roster.currentPlayer].gameCount, 1);
        expectSamePlayers(filePlayers(path), viewPlayers(v));
        v.OnKeyDown(vk::End);
        v.SortRoster(SortKey::ByName);
        // ZED signed in first, so ANN in front proves that the sort took place; the next line then
        // shows that the file follows the new order.
        EXPECT_STREQ(v.snapshot().roster.players[0].name, "ANN         ");
        expectSamePlayers(filePlayers(path), viewPlayers(v));
        // Copied now because the view's roster goes away with this block.
        kept.assign(v.snapshot().roster.players,
                    v.snapshot().roster.players + v.snapshot().roster.playerCount);
        EXPECT_TRUE(k.kept.told.empty());
    }
    EXPECT_FALSE(QFile::exists(path + ".lock"));
    // Neither a lock nor a temporary file may be left beside the roster.
    EXPECT_EQ(QDir(dir.filePath("data")).entryList(QDir::Files), QStringList{"roster.json"});

    KeptView next(path, true);
    expectSamePlayers(viewPlayers(*next.h), kept);
    // The sorted order survives through the order of the players in the file, but the sort key is
    // not stored and starts unset.
    EXPECT_EQ(next.h->snapshot().roster.sortKey, SortKey::Unsorted);
    EXPECT_TRUE(next.kept.told.empty());
    // Painted with the kept players, on the screen's first page.
    EXPECT_EQ(next.h->snapshot().registration.m_rowsLaidOut, 2);
}

TEST(KeptRoster, OffByDefaultNothingIsReadOrWritten) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("roster.json"));
    const std::string old = encodeRoster(std::vector{player("OLD", 0, 0, 0, 0, 0)});
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) &&
                f.write(old.data(), qint64(old.size())) == qint64(old.size()));
    // Closing flushes the text to disk before anything else opens the file.
    f.close();
    KeptView k(path, false);
    EXPECT_EQ(k.h->snapshot().roster.playerCount, 0);
    signIn(*k.h, "NEW");
    EXPECT_EQ(contents(path), old);
    EXPECT_FALSE(QFile::exists(path + ".lock"));
}

TEST(KeptRoster, ASecondGameOnTheFileSaysSoOnceAndNeverWrites) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("roster.json"));
    // Stays alive to the end of the test and holds the lock throughout, which is what the second
    // view runs into.
    KeptView first(path, true);
    signIn(*first.h, "ONE");
    const std::string written = contents(path);

    KeptView second(path, true);
    // The second run does not even load ONE, so its roster is its own from the start.
    EXPECT_EQ(second.h->snapshot().roster.playerCount, 0);
    ASSERT_EQ(second.kept.told.size(), 1u);
    EXPECT_EQ(second.kept.told[0], "The roster file \"" + path.toStdString() +
                                       "\" is in use by another Vellumio. This run does not keep "
                                       "its roster.");
    // A sign-in and a sort are both changes that a keeping run would write. Here they must leave
    // the file alone and must not repeat the message.
    signIn(*second.h, "TWO");
    second.h->SortRoster(SortKey::ByCumulative);
    EXPECT_EQ(contents(path), written);
    EXPECT_EQ(second.kept.told.size(), 1u);
    EXPECT_FALSE(second.kept.keeper.keeping());

    // The first run must not be disturbed by the second one's attempt: it still writes, and the
    // file ends up with ONE and THREE.
    signIn(*first.h, "THREE");
    EXPECT_EQ(filePlayers(path).size(), 2u);
}

TEST(KeptRoster, TurnedOnDuringARun) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("roster.json"));
    {
        KeptView k(path, true);
        signIn(*k.h, "KEPT");
    }
    const std::string kept = contents(path);

    // An empty roster takes the kept one.
    {
        KeptView k(path, false);
        // True means that the roster was filled from the file. The calls below return false,
        // whether the players on hand were written out or the file was refused.
        EXPECT_TRUE(k.h->TurnOnRosterKeeping(k.kept.keeper));
        EXPECT_STREQ(k.h->snapshot().roster.players[0].name, "KEPT        ");
        EXPECT_EQ(k.h->snapshot().roster.playerCount, 1);
        EXPECT_EQ(contents(path), kept);
        // Off: the file stays as last written; on again with players: they are kept at once.
        k.kept.keeper.turnOff();
        signIn(*k.h, "LATE");
        EXPECT_EQ(contents(path), kept);
        EXPECT_FALSE(QFile::exists(path + ".lock"));
        // The roster holds KEPT and LATE by now, so nothing is loaded; LATE, missed while keeping
        // was off, reaches the file through this call.
        EXPECT_FALSE(k.h->TurnOnRosterKeeping(k.kept.keeper));
        expectSamePlayers(filePlayers(path), viewPlayers(*k.h));
    }

    // A run with players of its own replaces what the file held.
    {
        KeptView k(path, false);
        signIn(*k.h, "MINE");
        EXPECT_FALSE(k.h->TurnOnRosterKeeping(k.kept.keeper));
        // The file held KEPT and LATE before. Matching the view, which has only MINE, shows that
        // the two rosters are not merged.
        expectSamePlayers(filePlayers(path), viewPlayers(*k.h));
        EXPECT_TRUE(k.kept.told.empty());
    }

    // A file it cannot trust is left alone, whether the roster is empty or not.
    const std::string bad = "{\"format\": \"vellumio-roster\", \"version\": 9, \"players\": []}";
    // Opening with WriteOnly empties the file first, so nothing of the earlier roster remains
    // behind the bad text.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) &&
                f.write(bad.data(), qint64(bad.size())) == qint64(bad.size()));
    f.close();
    // The file is not restored between the two rounds, so the second also relies on the first
    // having left it as it was.
    for (const bool withPlayers : {false, true}) {
        KeptView k(path, false);
        if (withPlayers) {
            signIn(*k.h, "MINE");
        }
        EXPECT_FALSE(k.h->TurnOnRosterKeeping(k.kept.keeper));
        ASSERT_EQ(k.kept.told.size(), 1u);
        EXPECT_NE(k.kept.told[0].find("it is of version 9"), std::string::npos);
        EXPECT_EQ(k.h->snapshot().roster.playerCount, withPlayers ? 1 : 0);
        // After the refusal a further change must not write either, and the lock must not stay
        // behind.
        signIn(*k.h, "MORE");
        EXPECT_EQ(contents(path), bad);
        EXPECT_FALSE(QFile::exists(path + ".lock"));
    }
}

TEST(KeptRoster, AFailedWriteIsToldOnceAndPlayGoesOn) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("roster.json"));
    KeptView k(path, true);
    signIn(*k.h, "ONE");
    // A folder takes the file's name: the new file cannot be renamed over it.
    ASSERT_TRUE(QFile::remove(path));
    // A folder now stands where the file was, while the lock beside it is still held by this run.
    ASSERT_TRUE(QDir().mkdir(path));
    // Two changes fail to be written, but only the first may produce a message.
    signIn(*k.h, "TWO");
    signIn(*k.h, "THREE");
    ASSERT_EQ(k.kept.told.size(), 1u);
    // rfind with position 0 looks for a match at the very start only, so 0 means that the message
    // begins with this text. The reason in the brackets is left open.
    EXPECT_EQ(k.kept.told[0].rfind(
                  "The roster could not be written to \"" + path.toStdString() + "\" (", 0),
              0u)
        << k.kept.told[0];
    // The failed writes cost nothing in memory: ONE, TWO and THREE are all still in the roster.
    EXPECT_EQ(k.h->snapshot().roster.playerCount, 3);
    // No half-written file is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              QStringList{QStringLiteral("roster.json.lock")});
    // Once the name is free again, the next change is written whole.
    ASSERT_TRUE(QDir().rmdir(path));
    // Sorting counts as a change and so triggers a write. The whole roster goes out each time, so
    // TWO and THREE, whose own writes failed, are in the file now.
    k.h->SortRoster(SortKey::ByCumulative);
    expectSamePlayers(filePlayers(path), viewPlayers(*k.h));
    EXPECT_EQ(k.kept.told.size(), 1u);
}

}  // namespace
}  // namespace vellumio
