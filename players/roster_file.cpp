// The kept roster's format and its rules: only what the game itself can produce is taken.
#include "players/roster_file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <optional>

#include "models/catalogue.h"
#include "players/json_text.h"
#include "players/roster.h"

namespace vellumio {

namespace {

// The five statistics in the order the file writes them.
struct Figure {
    const char* key;
    // A pointer to member, so that p.*field reads or writes the statistic that key names.
    int PlayerRecord::*field;
};
// One table drives the writing, the reading and the checks of the statistics. A key added here
// must also stand in kPlayerKeys, or decodePlayer() would refuse it as unknown.
constexpr std::array<Figure, 5> kFigures = {{
    {"cumulativeScore", &PlayerRecord::cumulativeScore},
    {"cumulativeMax", &PlayerRecord::cumulativeMax},
    {"gameCount", &PlayerRecord::gameCount},
    {"bestGame", &PlayerRecord::bestGame},
    {"averageScore", &PlayerRecord::averageScore},
}};

// A player's keys, in the order a missing one is named.
constexpr std::array<std::string_view, 7> kPlayerKeys = {
    "name",     "cumulativeScore", "cumulativeMax", "gameCount",
    "bestGame", "averageScore",    "clockOff"};

// The name as typed: the padding to 12 characters taken off.
std::string_view typedName(const PlayerRecord& p) {
    std::string_view name(p.name, 12);
    // Only trailing spaces go, so a space inside a name is kept. A name of 12 spaces comes out
    // empty.
    while (!name.empty() && name.back() == ' ') {
        name.remove_suffix(1);
    }
    return name;
}

// A JSON string of the name's bytes taken as Latin-1.
void appendJsonString(std::string& out, std::string_view latin1) {
    json_text::appendString(out, json_text::fromLatin1(latin1));
}

std::string quoted(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}

// The first `count` characters of a UTF-8 text, never half of one.
std::string_view leading(std::string_view utf8, int count) {
    std::size_t end = 0;
    for (int n = 0; n < count && end < utf8.size(); ++n) {
        ++end;
        // Bytes of the form 10xxxxxx continue a character and are taken along with its first byte:
        // for a two-byte letter such as 0xC3 0xA9, a count of 1 gives end = 2.
        while (end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xc0) == 0x80) {
            ++end;
        }
    }
    return utf8.substr(0, end);
}

// "player 3 (BOB)": players are counted from 1, as people count them.
std::string playerLabel(std::size_t index, const json_text::Value& object) {
    std::string label = "player " + std::to_string(index + 1);
    const json_text::Value* name = object.find("name");
    // The label is also made for entries whose name was refused or never checked, so the name may
    // be absent, of another type or of any length; hence the tests and the cut at 20 characters.
    if (name != nullptr && name->isString() && !name->text.empty()) {
        label += " (" + std::string(leading(name->text, 20)) + ")";
    }
    return label;
}

// Returns what is wrong with one player, or an empty string. The record is built in p and copied
// to out only after the last check, so a refused player leaves out as it was.
std::string decodePlayer(const json_text::Value& object, PlayerRecord* out) {
    for (const json_text::Member& m : object.members) {
        if (std::find(kPlayerKeys.begin(), kPlayerKeys.end(), m.key) == kPlayerKeys.end()) {
            return "unknown field " + quoted(m.key);
        }
    }
    // Once this loop is through, find() has a value for each key, which is why name and clockOff
    // are used below without a null test.
    for (const std::string_view key : kPlayerKeys) {
        if (object.find(key) == nullptr) {
            return "no " + quoted(key);
        }
    }
    const json_text::Value* name = object.find("name");
    if (!name->isString()) {
        return "\"name\" is not a text";
    }
    if (std::string problem = nameProblem(name->text); !problem.empty()) {
        return "\"name\" " + problem;
    }
    PlayerRecord p;
    // nameProblem() has let through at most 12 characters and no zero byte, so setName() neither
    // cuts the name nor stops early.
    setName(p, name->text.c_str());
    for (const Figure& f : kFigures) {
        const auto n = json_text::wholeNumber(object.find(f.key));
        if (!n) {
            return "\"" + std::string(f.key) + "\" is not a whole number";
        }
        p.*f.field = *n;
    }
    const json_text::Value* clockOff = object.find("clockOff");
    if (!clockOff->isBoolean()) {
        return "\"clockOff\" is not true or false";
    }
    p.clockOff = clockOff->boolean;
    // Done last because the figures are checked against one another, so all of them must have been
    // read.
    if (std::string problem = statisticsProblem(p, builtInModelMaxima()); !problem.empty()) {
        return problem;
    }
    *out = p;
    return {};
}

// What is wrong with the "version" of a file, or nothing: a newer game's file is named as such.
std::string versionProblem(const json_text::Value* value) {
    const auto version = json_text::wholeNumber(value);
    if (!version) {
        return "\"version\" is not a whole number";
    }
    // With kRosterVersion at 1, a 2 is reported as newer, a 0 falls to the test below and only 1
    // passes.
    if (*version > kRosterVersion) {
        return "it is of version " + std::to_string(*version) + ", newer than this game's " +
               std::to_string(kRosterVersion) + "; a newer Vellumio wrote it";
    }
    if (*version < 1) {
        return "\"version\" " + std::to_string(*version) + " was never written";
    }
    return {};
}

// What is wrong with the file's top value, its "format", "version" and keys, or nothing (the
// players are read after it).
std::string topProblem(const json_text::Value& top) {
    if (!top.isObject()) {
        return "it is not a roster (not a JSON object)";
    }
    const json_text::Value* format = top.find("format");
    if (format == nullptr || !format->isString() || format->text != kRosterFormat) {
        return std::string("it is not a roster (\"format\" is not \"") + kRosterFormat + "\")";
    }
    // The version is judged before the unknown keys, so that a newer file with added keys is
    // reported as newer and not for the first key this game does not know.
    if (std::string problem = versionProblem(top.find("version")); !problem.empty()) {
        return problem;
    }
    for (const json_text::Member& m : top.members) {
        if (m.key != "format" && m.key != "version" && m.key != "players") {
            return "unknown field " + quoted(m.key);
        }
    }
    return {};
}

// Appends the players of the list to `players`; stops at the first that is wrong and says what.
std::string readPlayers(const std::vector<json_text::Value>& list,
                        std::vector<PlayerRecord>& players) {
    // The count is checked before any player is decoded; a roster could not hold the rest.
    if (list.size() > std::size_t(kRosterCapacity)) {
        return "it holds " + std::to_string(list.size()) + " players, more than " +
               std::to_string(kRosterCapacity);
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i].isObject()) {
            return "player " + std::to_string(i + 1) + " is not a JSON object";
        }
        PlayerRecord p;
        if (std::string problem = decodePlayer(list[i], &p); !problem.empty()) {
            return playerLabel(i, list[i]) + ": " + problem;
        }
        // Both sides are padded by setName(), so equal names match byte for byte. Each entry adds
        // one player, so the index found is also its place in the list: BOB as first and third
        // entry gives "player 3 (BOB): the name is also player 1's".
        const int earlier = findPlayer(players, p.name);
        if (earlier >= 0) {
            return playerLabel(i, list[i]) + ": the name is also player " +
                   std::to_string(earlier + 1) + "'s";
        }
        players.push_back(p);
    }
    return {};
}

// Reads the file's players into `players`, or says what is wrong with it (then `players` may
// hold some of them).
std::string readRoster(std::string_view bytes, std::vector<PlayerRecord>& players) {
    // Checked before parsing, so an oversized text costs no parsing work.
    if (bytes.size() > kMaxRosterFileBytes) {
        return "it is larger than " + std::to_string(kMaxRosterFileBytes / 1024) + " kB";
    }
    const json_text::Parsed parsed = json_text::parse(bytes);
    if (!parsed.problem.empty()) {
        return "it is not JSON (" + parsed.problem + " at byte " + std::to_string(parsed.offset) +
               ")";
    }
    if (std::string problem = topProblem(parsed.value); !problem.empty()) {
        return problem;
    }
    const json_text::Value* list = parsed.value.find("players");
    if (list == nullptr || !list->isArray()) {
        return "\"players\" is not a list";
    }
    return readPlayers(list->items, players);
}

}  // namespace

// Only the player records are written; the sort key, the current player and the page are not. The
// same players in the same order give the same bytes, which RosterKeeping::changed() relies on to
// skip needless writes.
std::string encodeRoster(std::span<const PlayerRecord> players) {
    std::string out;
    out += "{\n  \"format\": \"";
    out += kRosterFormat;
    out += "\",\n  \"version\": " + std::to_string(kRosterVersion) + ",\n  \"players\": [";
    for (std::size_t i = 0; i < players.size(); ++i) {
        const PlayerRecord& p = players[i];
        out += i == 0 ? "\n    {" : ",\n    {";
        out += "\"name\": ";
        appendJsonString(out, typedName(p));
        for (const Figure& f : kFigures) {
            out += ", \"" + std::string(f.key) + "\": " + std::to_string(p.*f.field);
        }
        out += p.clockOff ? ", \"clockOff\": true}" : ", \"clockOff\": false}";
    }
    out += players.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

DecodedRoster decodeRoster(std::string_view bytes) {
    DecodedRoster result;
    result.problem = readRoster(bytes, result.players);
    // The players read before the faulty one are dropped, so a file is taken whole or not at all.
    // A file with an empty list is valid: no problem and no players.
    if (!result.problem.empty()) {
        result.players.clear();
    }
    return result;
}

std::string nameProblem(std::string_view name) {
    if (name.empty()) {
        return "is empty";
    }
    if (name.size() > 12) {
        return "is longer than 12 characters";
    }
    if (name.front() == ' ') {
        return "starts with a space";
    }
    // A trailing space could not be told from the padding: "BOB" and "BOB " would become the same
    // record.
    if (name.back() == ' ') {
        return "ends with a space";
    }
    for (const char c : name) {
        // The test is byte by byte, so the bytes of any character outside ASCII fail it, as do
        // small letters.
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ')) {
            return "holds a character other than capital letters, digits and spaces";
        }
    }
    return {};
}

// modelMaxima must hold at least one value and not only zeros: its smallest and largest are
// dereferenced, and its common divisor is divided by.
std::string statisticsProblem(const PlayerRecord& p, std::span<const int> modelMaxima) {
    for (const Figure& f : kFigures) {
        if (p.*f.field < 0) {
            return "\"" + std::string(f.key) + "\" is negative";
        }
    }
    // Widened to 64 bits so that products such as games * highest cannot overflow, whatever int
    // values the file holds.
    const std::int64_t games = p.gameCount;
    const std::int64_t score = p.cumulativeScore;
    const std::int64_t max = p.cumulativeMax;
    const std::int64_t best = p.bestGame;
    const auto num = [](std::int64_t n) { return std::to_string(n); };
    // Handled apart because the average below divides by games; without games each figure has to
    // be 0.
    if (games == 0) {
        for (const Figure& f : kFigures) {
            if (p.*f.field != 0) {
                return "\"" + std::string(f.key) + "\" is " + num(p.*f.field) +
                       " with no games played";
            }
        }
        return {};
    }
    // Each game adds one model's maximum to cumulativeMax and at most that to the score.
    const int lowest = *std::min_element(modelMaxima.begin(), modelMaxima.end());
    const int highest = *std::max_element(modelMaxima.begin(), modelMaxima.end());
    // The greatest common divisor of the maxima, started from 0 because gcd(0, a) is a. Any sum of
    // maxima is a multiple of it: for maxima of 300 and 450 it is 150, so two games must total 600
    // to 900 in steps of 150, and 700 is refused.
    const int step = std::accumulate(modelMaxima.begin(), modelMaxima.end(), 0,
                                     [](int a, int b) { return std::gcd(a, b); });
    if (max < games * lowest || max > games * highest || max % step != 0) {
        return "\"cumulativeMax\" " + num(max) + " is no sum of " + num(games) +
               " models' maximum scores";
    }
    if (best > highest) {
        return "\"bestGame\" " + num(best) + " is above the highest maximum score, " + num(highest);
    }
    // The best game is part of the score and no game exceeds it: three games with a best of 80
    // total between 80 and 240, and never more than the cumulative maximum.
    if (score < best || score > games * best || score > max) {
        return "\"cumulativeScore\" " + num(score) + " cannot come from " + num(games) +
               " games with a best game of " + num(best) + " and a cumulative maximum of " +
               num(max);
    }
    // Adding half of games rounds to the nearest whole number, halves upwards: 205 over 2 games is
    // (205 + 1) / 2 = 103, and 200 over 3 is (200 + 1) / 3 = 67.
    const std::int64_t average = (score + games / 2) / games;
    if (p.averageScore != average) {
        return "\"averageScore\" " + num(p.averageScore) + " is not the rounded average, " +
               num(average);
    }
    return {};
}

std::span<const int> builtInModelMaxima() {
    // Filled once, at the first call. Being static, the array outlives the call, so the span
    // returned stays valid.
    static const std::array<int, kBuiltInModelCount> maxima = [] {
        std::array<int, kBuiltInModelCount> m{};
        for (int i = 0; i < kBuiltInModelCount; ++i) {
            m[std::size_t(i)] = kModelSources[i].maxScore;
        }
        return m;
    }();
    return maxima;
}

}  // namespace vellumio
