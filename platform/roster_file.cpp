// The kept roster's file format and its rules: only what the game itself can produce is taken.
#include "platform/roster_file.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QSet>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>

#include "models/catalogue.h"
#include "players/roster.h"

namespace vellumio {

namespace {

// The five statistics in the order the file writes them.
struct Figure {
    // The JSON field name, which also names the figure in the messages of decodePlayer() and
    // statisticsProblem().
    const char* key;
    // A pointer to member lets one loop over the table write, read or check all five figures; a
    // figure added here is at once required by statisticsProblem()'s loops, but decodePlayer()'s
    // key list has to be extended by hand.
    int PlayerRecord::*field;
};
constexpr std::array<Figure, 5> kFigures = {{
    {"cumulativeScore", &PlayerRecord::cumulativeScore},
    {"cumulativeMax", &PlayerRecord::cumulativeMax},
    {"gameCount", &PlayerRecord::gameCount},
    {"bestGame", &PlayerRecord::bestGame},
    {"averageScore", &PlayerRecord::averageScore},
}};

// The name as typed: the padding to 12 characters taken off.
std::string_view typedName(const PlayerRecord& p) {
    // The view spans the full 12 characters, not up to a terminator: "BOB" with nine spaces after
    // it comes back as 3 characters, and a name of spaces alone as an empty view.
    std::string_view name(p.name, 12);
    while (!name.empty() && name.back() == ' ') {
        name.remove_suffix(1);
    }
    return name;
}

QByteArray jsonString(std::string_view text) {
    // QJsonDocument writes only arrays and objects, so the text goes in as a one-element array and
    // the brackets are cut off again: ["BOB"] is 7 bytes, and the 5 from index 1 are the quoted
    // text, with any escapes done by Qt.
    const QByteArray array =
        QJsonDocument(QJsonArray{QString::fromLatin1(text.data(), qsizetype(text.size()))})
            .toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

std::string quoted(const QString& key) {
    return "\"" + key.toStdString() + "\"";
}

// A whole number in the range of the game's 32-bit figures, or nothing.
std::optional<int> wholeNumber(const QJsonValue& v) {
    if (!v.isDouble()) {
        return std::nullopt;
    }
    const double d = v.toDouble();
    // The range is tested before the cast, because converting a double that does not fit an int is
    // undefined. 3.0 passes as 3; 2.5 and 2147483648 do not.
    if (std::trunc(d) != d || d < std::numeric_limits<int>::min() ||
        d > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return int(d);
}

// "player 3 (BOB)": players are counted from 1, as people count them.
std::string playerLabel(qsizetype index, const QJsonObject& object) {
    std::string label = "player " + std::to_string(index + 1);
    const QJsonValue name = object.value(QStringLiteral("name"));
    if (name.isString() && !name.toString().isEmpty()) {
        // The label may be built for a name that has just been refused, so its length is not yet
        // bounded; 20 characters keep the message short.
        label += " (" + name.toString().left(20).toStdString() + ")";
    }
    return label;
}

// Returns what is wrong with the player, or an empty string. *out is written only after every
// check has passed, so on a problem the caller's record is untouched.
std::string decodePlayer(const QJsonObject& object, PlayerRecord* out) {
    static const QSet<QString> kKeys = {
        QStringLiteral("name"),          QStringLiteral("cumulativeScore"),
        QStringLiteral("cumulativeMax"), QStringLiteral("gameCount"),
        QStringLiteral("bestGame"),      QStringLiteral("averageScore"),
        QStringLiteral("clockOff")};
    for (const QString& key : object.keys()) {
        if (!kKeys.contains(key)) {
            return "unknown field " + quoted(key);
        }
    }
    // Together with the loop above, this leaves exactly the seven known fields. The set has no
    // fixed order, so when several are missing, which one gets named can differ between runs.
    for (const QString& key : kKeys) {
        if (!object.contains(key)) {
            return "no " + quoted(key);
        }
    }
    const QJsonValue name = object.value(QStringLiteral("name"));
    if (!name.isString()) {
        return "\"name\" is not a text";
    }
    const std::string typed = name.toString().toStdString();
    // Checked before setName(), which gets a plain C string. The text is UTF-8 by now, so the
    // length counts bytes: seven Cyrillic letters are 14 bytes and are refused as too long.
    if (std::string problem = nameProblem(typed); !problem.empty()) {
        return "\"name\" " + problem;
    }
    PlayerRecord p;
    setName(p, typed.c_str());
    for (const Figure& f : kFigures) {
        const auto n = wholeNumber(object.value(QLatin1String(f.key)));
        if (!n) {
            return "\"" + std::string(f.key) + "\" is not a whole number";
        }
        p.*f.field = *n;
    }
    const QJsonValue clockOff = object.value(QStringLiteral("clockOff"));
    if (!clockOff.isBool()) {
        return "\"clockOff\" is not true or false";
    }
    p.clockOff = clockOff.toBool() ? 1 : 0;
    // Runs last, since it holds the figures against each other and needs all five in place.
    if (std::string problem = statisticsProblem(p, builtInModelMaxima()); !problem.empty()) {
        return problem;
    }
    *out = p;
    return {};
}

}  // namespace

// Built by hand to keep one player to a line and the fields in the order of kFigures; a
// QJsonObject would sort its keys. Nothing is checked here: decodeRoster() takes the result back
// only if the records already meet nameProblem() and statisticsProblem().
QByteArray encodeRoster(std::span<const PlayerRecord> players) {
    QByteArray out;
    out += "{\n  \"format\": \"";
    out += kRosterFormat;
    out += "\",\n  \"version\": " + QByteArray::number(kRosterVersion) + ",\n  \"players\": [";
    for (std::size_t i = 0; i < players.size(); ++i) {
        const PlayerRecord& p = players[i];
        out += i == 0 ? "\n    {" : ",\n    {";
        out += "\"name\": " + jsonString(typedName(p));
        for (const Figure& f : kFigures) {
            out += ", \"" + QByteArray(f.key) + "\": " + QByteArray::number(p.*f.field);
        }
        out += p.clockOff ? ", \"clockOff\": true}" : ", \"clockOff\": false}";
    }
    out += players.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

// All or nothing: one bad player refuses the whole file. An empty problem means success, even when
// the list of players is empty too.
DecodedRoster decodeRoster(const QByteArray& bytes) {
    DecodedRoster result;
    const auto fail = [&result](std::string problem) {
        // Drops the players accepted before the faulty one, so a caller never sees part of a file.
        result.players.clear();
        result.problem = std::move(problem);
        return result;
    };
    if (bytes.size() > kMaxRosterFileBytes) {
        return fail("it is larger than " + std::to_string(kMaxRosterFileBytes / 1024) + " kB");
    }
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        return fail("it is not JSON (" + error.errorString().toStdString() + " at byte " +
                    std::to_string(error.offset) + ")");
    }
    if (!doc.isObject()) {
        return fail("it is not a roster (not a JSON object)");
    }
    const QJsonObject top = doc.object();
    // A missing "format" reads as an undefined value, which equals no string, so it fails here as
    // well.
    if (top.value(QStringLiteral("format")) != QJsonValue(QLatin1String(kRosterFormat))) {
        return fail(std::string("it is not a roster (\"format\" is not \"") + kRosterFormat +
                    "\")");
    }
    const QJsonValue versionValue = top.value(QStringLiteral("version"));
    const auto version = wholeNumber(versionValue);
    if (!version) {
        return fail("\"version\" is not a whole number");
    }
    // Tested before the unknown fields below, so a later version that adds a field is reported as
    // newer and not as holding a field nobody knows.
    if (*version > kRosterVersion) {
        return fail("it is of version " + std::to_string(*version) + ", newer than this game's " +
                    std::to_string(kRosterVersion) + "; a newer Vellumio wrote it");
    }
    if (*version < 1) {
        return fail("\"version\" " + std::to_string(*version) + " was never written");
    }
    for (const QString& key : top.keys()) {
        if (key != QLatin1String("format") && key != QLatin1String("version") &&
            key != QLatin1String("players")) {
            return fail("unknown field " + quoted(key));
        }
    }
    const QJsonValue playersValue = top.value(QStringLiteral("players"));
    if (!playersValue.isArray()) {
        return fail("\"players\" is not a list");
    }
    const QJsonArray players = playersValue.toArray();
    if (players.size() > kRosterCapacity) {
        return fail("it holds " + std::to_string(players.size()) + " players, more than " +
                    std::to_string(kRosterCapacity));
    }
    for (qsizetype i = 0; i < players.size(); ++i) {
        if (!players[i].isObject()) {
            return fail("player " + std::to_string(i + 1) + " is not a JSON object");
        }
        const QJsonObject object = players[i].toObject();
        PlayerRecord p;
        if (std::string problem = decodePlayer(object, &p); !problem.empty()) {
            return fail(playerLabel(i, object) + ": " + problem);
        }
        // Each earlier entry was accepted or the loop would have ended, so an index in
        // result.players is also the position in the file.
        const int earlier = findPlayer(result.players, p.name);
        if (earlier >= 0) {
            return fail(playerLabel(i, object) + ": the name is also player " +
                        std::to_string(earlier + 1) + "'s");
        }
        result.players.push_back(p);
    }
    return result;
}

// The answer is a phrase without a subject, for the caller to put one in front: decodePlayer()
// makes "name" is empty. The empty case comes first because front() and back() need a character.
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
    // Trailing spaces cannot be told from padding: typedName() would strip them, and the name
    // would not come back as it was.
    if (name.back() == ' ') {
        return "ends with a space";
    }
    for (const char c : name) {
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ')) {
            return "holds a character other than capital letters, digits and spaces";
        }
    }
    return {};
}

// modelMaxima must not be empty and must hold a value other than zero: its smallest and largest
// are dereferenced, and its common divisor is divided by.
std::string statisticsProblem(const PlayerRecord& p, std::span<const int> modelMaxima) {
    for (const Figure& f : kFigures) {
        if (p.*f.field < 0) {
            return "\"" + std::string(f.key) + "\" is negative";
        }
    }
    // 64 bits, because games times a maximum can exceed the 32-bit range of the figures
    // themselves.
    const std::int64_t games = p.gameCount;
    const std::int64_t score = p.cumulativeScore;
    const std::int64_t max = p.cumulativeMax;
    const std::int64_t best = p.bestGame;
    const auto num = [](std::int64_t n) { return std::to_string(n); };
    // Returning here also keeps zero out of the division for the average.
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
    // Every sum of maxima is a multiple of their greatest common divisor; the fold starts at 0
    // because gcd(0, b) is b. With maxima of 100 and 150 the step is 50, so three games must give
    // 300 to 450 in steps of 50, and 375 is refused.
    const int step = std::accumulate(modelMaxima.begin(), modelMaxima.end(), 0,
                                     [](int a, int b) { return std::gcd(a, b); });
    if (max < games * lowest || max > games * highest || max % step != 0) {
        return "\"cumulativeMax\" " + num(max) + " is no sum of " + num(games) +
               " models' maximum scores";
    }
    if (best > highest) {
        return "\"bestGame\" " + num(best) + " is above the highest maximum score, " + num(highest);
    }
    // The best game is one of those summed and no other beats it: three games with a best of 80
    // total between 80 and 240.
    if (score < best || score > games * best || score > max) {
        return "\"cumulativeScore\" " + num(score) + " cannot come from " + num(games) +
               " games with a best game of " + num(best) + " and a cumulative maximum of " +
               num(max);
    }
    // Adding half the divisor rounds to nearest, halves upwards: 250 over 3 games is 251 / 3 = 83,
    // and 5 over 2 is 6 / 2 = 3. This relies on the score not being negative, as checked above.
    const std::int64_t average = (score + games / 2) / games;
    if (p.averageScore != average) {
        return "\"averageScore\" " + num(p.averageScore) + " is not the rounded average, " +
               num(average);
    }
    return {};
}

std::span<const int> builtInModelMaxima() {
    // Filled on the first call and kept for the run, so the returned span stays valid.
    static const std::array<int, kBuiltInModelCount> maxima = [] {
        std::array<int, kBuiltInModelCount> m{};
        for (int i = 0; i < kBuiltInModelCount; ++i) {
            m[std::size_t(i)] = kModelSources[i].maxScore;
        }
        return m;
    }();
    return maxima;
}

void fillRoster(RosterState& roster, std::span<const PlayerRecord> players) {
    // Every slot is emptied first, so those past the new count hold nothing of the previous
    // roster.
    for (PlayerRecord& p : roster.m_roster) {
        clearRecord(p);
        setName(p, "");
    }
    // decodeRoster() never yields more than the capacity; a longer list from elsewhere is cut to
    // its first players.
    const std::size_t n = std::min(players.size(), std::size_t(kRosterCapacity));
    std::copy_n(players.begin(), n, roster.m_roster);
    roster.m_playerCount = std::int16_t(n);
    roster.m_sortKey = 0;
    // A row kept from a longer roster could lie past the end of this one.
    roster.m_firstVisibleRow = 0;
}

}  // namespace vellumio
