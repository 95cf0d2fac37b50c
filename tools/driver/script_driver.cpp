// The headless driver: runs the real game view on the scripted host and speaks JSON lines.
#include "tools/driver/script_driver.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <limits>
#include <sstream>
#include <vector>

#include "platform/standard_streams.h"
#include "strokes/icon_aim.h"
#include "strokes/icon_panel_geometry.h"
#include "tools/driver/json.h"

namespace vellumio {

namespace {

json::Array toJson(Point p) {
    return {p.x, p.y};
}
json::Array toJson(const Rect& r) {
    return {r.left, r.top, r.right, r.bottom};
}
// The game's texts are Latin-1.
std::string str(const std::string& s) {
    return json::fromLatin1(s);
}

// One JSON object with its keys in the order given, as the protocol documents them.
std::string orderedObject(std::initializer_list<std::pair<std::string, json::Value>> members) {
    return json::compact(json::Object::ordered(members));
}

std::string jsonLine(const json::Object& object) {
    return json::compact(object);
}

// Errors quote the script, which is UTF-8.
std::string errorLine(const std::string& text, int lineNumber) {
    return orderedObject({{"error", json::fromUtf8(text)}, {"line", lineNumber}});
}

// Words are separated by spaces and tabs only; any other byte, a vertical tab or a form feed as
// well, belongs to a word.
std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::size_t at = 0;
    for (;;) {
        at = line.find_first_not_of(" \t", at);
        if (at == std::string::npos) {
            return words;
        }
        const std::size_t end = std::min(line.find_first_of(" \t", at), line.size());
        words.push_back(line.substr(at, end - at));
        at = end;
    }
}

// One character of UTF-8 text: its code point and how many bytes it takes. Bytes that are not
// UTF-8 give valid == false, with length covering the lead byte and the continuation bytes that
// fit it, so that one broken character is one fault.
struct Utf8Char {
    char32_t code = 0;
    std::size_t length = 1;
    bool valid = false;
};

// pos must lie inside the text, as the lead byte is read unchecked. For E2 82 AC the lead gives 2,
// then (2 << 6) | 2 = 130 and (130 << 6) | 0x2C = 0x20AC, with length 3.
Utf8Char decodeUtf8(const std::string& text, std::size_t pos) {
    const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byteAt(pos);
    if (lead < 0x80) {
        return {lead, 1, true};
    }
    std::size_t length = 0;
    char32_t code = 0;
    // The second byte's range also rules out overlong forms, surrogates and code points past
    // U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // C0 and C1 are left out because they could only encode code points below 0x80, which have a
    // one-byte form.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        // E0 A0 80 is U+0800, the first code point that needs three bytes, and ED 9F BF is U+D7FF,
        // the last before the surrogates.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        // F0 90 80 80 is U+10000, the first that needs four bytes, and F4 8F BF BF is U+10FFFF,
        // the last there is.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        // A lone continuation byte or an impossible lead is a fault of length 1, so a caller that
        // steps by length still moves on.
        return {};
    }
    for (std::size_t i = 1; i < length; ++i) {
        // The size test comes first so that a character cut off by the end of the text is not read
        // past it. For E2 82 41 the fault has length 2, and the letter 41 is decoded next as its
        // own character.
        if (pos + i >= text.size() || byteAt(pos + i) < low || byteAt(pos + i) > high) {
            return {0, i, false};
        }
        code = (code << 6) | (byteAt(pos + i) & 0x3F);
        // Only the second byte has a narrowed range; the ones after it take the full 80 to BF.
        low = 0x80;
        high = 0xBF;
    }
    return {code, length, true};
}

std::string hexBytes(const std::string& bytes) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : bytes) {
        // char may be signed, and a byte such as E2 would then give a negative index into kDigits.
        const auto b = static_cast<unsigned char>(c);
        out += (out.empty() ? "0x" : " 0x") + std::string{kDigits[b >> 4], kDigits[b & 15]};
    }
    return out;
}

// A clock tick repaints both clock faces, whose size follows the client area's: measured here,
// 20 us at 1024x740, 105 us at 4096x2960 and 2.7 ms at 16384x16384, so this many take from 0.2 s
// to half a minute, and close to 3 hours of the game's clock. A Show tick paints a model (65 us
// at 1024x740), but a Show ends after 31 ticks and the ticks stop with its timer.
constexpr long long kMaxTicksAtOnce = 10000;

// A decimal number as the command line takes them: ASCII digits, no leading zero, no '+'; a '-'
// only where negative values are allowed, and never before 0. Out of [lo, hi] is no number.
bool parseNumber(const std::string& s, long long lo, long long hi, long long& out) {
    const bool negative = !s.empty() && s[0] == '-' && lo < 0;
    const std::string digits = negative ? s.substr(1) : s;
    if (digits.empty() || (digits[0] == '0' && (digits.size() > 1 || negative))) {
        return false;
    }
    const long long limit = negative ? -lo : hi;  // lo > LLONG_MIN, so -lo fits
    long long n = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return false;
        }
        const int digit = c - '0';
        if (n > (limit - digit) / 10) {
            return false;
        }
        n = n * 10 + digit;
    }
    out = negative ? -n : n;
    return out >= lo && out <= hi;
}

}  // namespace

ScriptDriver::ScriptDriver(Size clientSize, std::uint32_t seed,
                           std::function<void(const std::string&)> emitLine,
                           ImageEncoder encodeImage)
    : m_clientSize(clientSize), m_emit(std::move(emitLine)), m_encodeImage(std::move(encodeImage)) {
    m_host.onEvent = [this](const HostEvent& e) {
        switch (e.kind) {
            case HostEvent::TimerStart:
                m_emit(orderedObject(
                    {{"timer", "start"}, {"id", e.id}, {"ms", e.periodMs}, {"ok", e.flag}}));
                break;
            case HostEvent::TimerStop:
                m_emit(orderedObject({{"timer", "stop"}, {"id", e.id}}));
                break;
            case HostEvent::Sound:
                print({{"sound", e.id}, {"wait", e.flag}});
                break;
            case HostEvent::Message:
                print({{"message", str(e.text)}});
                break;
            case HostEvent::Exit:
                print({{"exit", e.id}});
                m_finished = true;
                break;
        }
    };
    m_host.events.reserve(64);
    m_view = std::make_unique<CVellumioView>(m_host, seed);
}

ScriptDriver::~ScriptDriver() = default;

void ScriptDriver::print(const json::Object& object) {
    m_emit(jsonLine(object));
}

void ScriptDriver::error(const std::string& text, int lineNumber) {
    m_emit(errorLine(text, lineNumber));
}

namespace {

// What a command works on: its line, the numbers its arguments gave, and the driver's game, host,
// client size and output.
struct Call {
    ScriptDriver& driver;
    CVellumioView& view;
    Size& clientSize;
    const std::function<void(const std::string&)>& output;
    const ScriptDriver::ImageEncoder& encodeImage;
    const std::string& text;                // the line before any comment
    const std::vector<std::string>& words;  // the command and its arguments
    int lineNumber = 0;
    long long numbers[3] = {};  // the arguments that are numbers, by position

    void print(const json::Object& object) const { output(jsonLine(object)); }
    void error(const std::string& message) const { output(errorLine(message, lineNumber)); }
};

// What one argument must be: any word, a whole number in a range, or the colour of an Icon half.
struct Arg {
    enum Kind { Word, Number, HalfColour };
    Kind kind = Word;
    // Both ends belong to the range, and only Number looks at them.
    long long lo = 0;
    long long hi = 0;
};
constexpr Arg number(long long lo, long long hi) {
    return {Arg::Number, lo, hi};
}
constexpr Arg kHalfColour{Arg::HalfColour};
// Lets a command take as many words as the line holds; fits still checks no more than the first
// three against args.
constexpr std::size_t kAnyCount = std::numeric_limits<std::size_t>::max();

// One command: its name, how many arguments it takes, what the first of them must be, and what it
// does. A line that does not fit is malformed before its command runs.
struct Command {
    const char* name;
    std::size_t minArgs;
    std::size_t maxArgs;
    // Entries left out are of kind Word, which accepts anything, so a command with free arguments
    // needs no entries here.
    std::array<Arg, 3> args;
    void (*run)(Call&);
};

void runPaint(Call& c) {
    // The view learns of a size set by "resize" only here, when it is handed to OnDraw.
    c.view.OnDraw(c.clientSize);
}

void runKey(Call& c) {
    c.view.OnKeyDown(int(c.numbers[0]));
}

void runType(Call& c) {
    // The text is everything after "type ", inner spaces included.
    std::string text = c.text.substr(c.text.find("type") + 5);
    // Blanks at the end are dropped, since a comment after the text would otherwise add the gap
    // before it as key presses. A final Space can be sent with "key 32".
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.pop_back();
    }
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Char ch = decodeUtf8(text, at);
        const std::string bytes = text.substr(at, ch.length);
        // Moves on before the checks, so that the branches that report a fault and continue cannot
        // meet the same bytes again.
        at += ch.length;
        const char32_t code = ch.code;
        int vk = 0;
        if (!ch.valid) {
            // A fault costs only its own character: the rest of the text is still typed. The bytes
            // are shown in hex because the error line itself has to be valid text.
            c.error("type: not UTF-8: " + hexBytes(bytes));
            continue;
        } else if (code >= 'a' && code <= 'z') {
            // Letter keys have the codes of the capitals, so 'b' and 'B' both press key 66.
            vk = int(code - 'a' + 'A');
        } else if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9') || code == ' ') {
            vk = int(code);
        } else {
            c.error("type: no key for character '" + bytes + "'");
            continue;
        }
        c.view.OnKeyDown(vk);
        // A key can end the program, and the characters left must not reach a view that has
        // exited.
        if (c.driver.finished()) {
            break;
        }
    }
}

void runClick(Call& c) {
    // kCoordinate reaches far beyond the client area, so a script can also press outside it.
    c.view.OnLButtonDown({int(c.numbers[0]), int(c.numbers[1])});
}

void runIcon(Call& c) {
    if (!c.view.snapshot().layout.m_firstPaintDone) {
        c.error("icon: nothing is painted yet");
        return;
    }
    const std::optional<Point> aim =
        aimAtIconHalf(c.view, int(c.numbers[0]), int(c.numbers[1]), c.words[3] == "green");
    if (!aim) {
        c.error("icon: that half is not on the screen");
        return;
    }
    c.view.OnLButtonDown(*aim);
}

void runTick(Call& c) {
    const int id = int(c.numbers[0]);
    // Whether N was given is told by the word count, since a missing number also reads as 0: "tick
    // 1" ticks once and "tick 1 0" not at all.
    const long long count = c.words.size() == 3 ? c.numbers[1] : 1;
    // The limit is tested here and not in kCommands, so that too large an N gets its own message
    // instead of "malformed command".
    if (count > kMaxTicksAtOnce) {
        c.error("tick: N is at most " + std::to_string(kMaxTicksAtOnce));
        return;
    }
    for (long long i = 0; i < count && !c.driver.finished(); ++i) {
        // Tested before each tick because the tick before it may have stopped the timer. The
        // remaining ticks are then dropped without an error.
        if (!c.driver.host().timerRunning(id)) {
            break;
        }
        c.view.OnTimer(id);
    }
}

void runResize(Call& c) {
    // Only stores the size. Picture and layout stay as they are until the next "paint".
    c.clientSize = {int(c.numbers[0]), int(c.numbers[1])};
}

// "state" prints every field; "state NAME ..." only the fields named.
void runState(Call& c) {
    const json::Object all = c.driver.stateJson();
    if (c.words.size() == 1) {
        c.print({{"state", all}});
        return;
    }
    json::Object some;
    for (std::size_t i = 1; i < c.words.size(); ++i) {
        const json::Value* field = all.find(c.words[i]);
        if (field == nullptr) {
            c.error("state: no field " + c.words[i]);
            return;
        }
        some[c.words[i]] = *field;
    }
    c.print({{"state", some}});
}

void runLayout(Call& c) {
    c.print({{"layout", c.driver.layoutJson()}});
}

void runPixel(Call& c) {
    const int x = int(c.numbers[0]);
    const int y = int(c.numbers[1]);
    const Rgb colour = c.view.surface().pixel(x, y);
    if (colour == kInvalidColour) {
        c.error("pixel: outside the client area");
    } else {
        c.print({{"pixel", json::Array{x, y}},
                 {"rgb", json::Array{redOf(colour), greenOf(colour), blueOf(colour)}}});
    }
}

// Whether st is the file of one of the program's standard streams.
bool isStandardStream(const struct stat& st) {
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        struct stat stream {};
        if (fstat(fd, &stream) == 0 && stream.st_dev == st.st_dev && stream.st_ino == st.st_ino) {
            return true;
        }
    }
    return false;
}

// Writes bytes to the regular file at path, made or replaced; empty when done, otherwise why
// not. Anything but a regular file is refused before a byte is written: a FIFO would block and a
// device is not a screenshot. The file opens non-blocking, so that a FIFO put there after the
// first look is never waited on either. A file made here and not written whole is removed.
std::string writeRegularFile(const std::string& path, const std::string& bytes) {
    const auto reason = [](int error) { return std::string(std::strerror(error)); };
    struct stat st {};
    if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        return S_ISDIR(st.st_mode) ? reason(EISDIR) : "not a regular file";
    }
    constexpr int kFlags = O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    bool made = true;
    int fd = open(path.c_str(), kFlags | O_CREAT | O_EXCL, 0666);
    if (fd < 0 && errno == EEXIST) {
        made = false;
        fd = open(path.c_str(), kFlags);
    }
    if (fd < 0) {
        return reason(errno);
    }
    std::string problem;
    if (fstat(fd, &st) != 0) {
        problem = reason(errno);
    } else if (!S_ISREG(st.st_mode)) {
        problem = "not a regular file";
    } else if (!made && isStandardStream(st)) {
        problem = "it is the program's own input or output";
    } else if (!made && ftruncate(fd, 0) != 0) {
        problem = reason(errno);
    } else if (const int error = writeAll(fd, bytes.data(), bytes.size())) {
        problem = reason(error);
    }
    if (close(fd) != 0 && problem.empty()) {
        problem = reason(errno);
    }
    if (!problem.empty() && made) {
        unlink(path.c_str());
    }
    return problem;
}

// The name is one word of the script, used as the file's name byte for byte.
void runScreenshot(Call& c) {
    const std::string& name = c.words[1];
    for (std::size_t at = 0; at < name.size();) {
        const Utf8Char ch = decodeUtf8(name, at);
        if (!ch.valid) {
            c.error("screenshot: not UTF-8: " + hexBytes(name.substr(at, ch.length)));
            return;
        }
        if (ch.code == 0) {
            c.error("screenshot: the file name holds a NUL byte");
            return;
        }
        at += ch.length;
    }
    if (!c.view.snapshot().layout.m_firstPaintDone) {
        c.error("screenshot: nothing is painted yet");
        return;
    }
    // Encoded in memory, so that only our own writes meet the file, each checked.
    const std::optional<std::string> png =
        c.encodeImage ? c.encodeImage(c.view.surface().image()) : std::nullopt;
    if (!png) {
        c.error("screenshot: cannot encode the image");
        return;
    }
    const std::string problem = writeRegularFile(name, *png);
    if (!problem.empty()) {
        c.error("screenshot: cannot write " + name + ": " + problem);
    }
}

void runCaption(Call& c) {
    c.print({{"caption", str(c.view.ComposeCaption())}});
}

constexpr Arg kCoordinate = number(-100000, 100000);
constexpr Arg kSide = number(1, 16384);

const Command kCommands[] = {
    {"paint", 0, 0, {}, runPaint},
    {"key", 1, 1, {number(0, 255)}, runKey},
    {"type", 1, kAnyCount, {}, runType},
    {"click", 2, 2, {kCoordinate, kCoordinate}, runClick},
    {"icon", 3, 3, {number(0, kIconRows - 1), number(0, kIconColumns - 1), kHalfColour}, runIcon},
    {"tick", 1, 2, {number(0, 1000000), number(0, std::numeric_limits<long long>::max())}, runTick},
    {"resize", 2, 2, {kSide, kSide}, runResize},
    {"state", 0, kAnyCount, {}, runState},
    {"layout", 0, 0, {}, runLayout},
    {"pixel", 2, 2, {kCoordinate, kCoordinate}, runPixel},
    {"screenshot", 1, 1, {}, runScreenshot},
    {"caption", 0, 0, {}, runCaption},
};

// Whether the arguments fit the command, reading its numbers into `numbers`.
bool fits(const Command& command, const std::vector<std::string>& words, long long (&numbers)[3]) {
    const std::size_t count = words.size() - 1;
    if (count < command.minArgs || count > command.maxArgs) {
        return false;
    }
    for (std::size_t i = 0; i < count && i < command.args.size(); ++i) {
        const Arg& arg = command.args[i];
        const std::string& word = words[i + 1];
        if (arg.kind == Arg::Number && !parseNumber(word, arg.lo, arg.hi, numbers[i])) {
            return false;
        }
        if (arg.kind == Arg::HalfColour && word != "green" && word != "pink") {
            return false;
        }
    }
    return true;
}

const Command* findCommand(const std::string& name) {
    for (const Command& command : kCommands) {
        // Names are compared exactly, so "Paint" is not "paint".
        if (name == command.name) {
            return &command;
        }
    }
    return nullptr;
}

}  // namespace

bool ScriptDriver::runLine(const std::string& rawLine, int lineNumber) {
    if (m_finished) {
        return false;
    }
    // The scripted host remembers every event for tests; the driver has printed them already.
    m_host.events.clear();
    const std::string text = rawLine.substr(0, rawLine.find('#'));
    const std::vector<std::string> words = splitWords(text);
    if (words.empty()) {
        return true;
    }
    const Command* command = findCommand(words[0]);
    Call call{*this, *m_view, m_clientSize, m_emit, m_encodeImage, text, words, lineNumber};
    if (command == nullptr || !fits(*command, words, call.numbers)) {
        error("malformed command: " + text, lineNumber);
        return !m_finished;
    }
    command->run(call);
    return !m_finished;
}

bool ScriptDriver::refuseLine(const std::string& why, int lineNumber) {
    if (m_finished) {
        return false;
    }
    error(why, lineNumber);
    return true;
}

json::Object ScriptDriver::stateJson() const {
    const CVellumioView& v = *m_view;
    const ViewSnapshot snap = v.snapshot();
    json::Object s;
    s["screenMode"] = int(snap.session.screenMode);
    s["showState"] = int(snap.session.showState);
    s["showIndex"] = snap.session.showIndex;
    s["sessionPos"] = snap.session.sessionPos;
    json::Array order;
    for (int i = 0; i < snap.session.modelCount; ++i) {
        order.emplace_back(snap.session.sessionOrder[i]);
    }
    s["sessionOrder"] = order;
    s["hasCurrentModel"] = int(snap.session.hasCurrentModel);
    s["instructionsShown"] = int(snap.session.instructionsShown);
    const DrawingRecord& record = snap.drawing.record;
    s["clickCount"] = record.count();
    json::Array clicks;
    json::Array codes;
    json::Array starts;
    for (int i = 0; i < record.count() && i <= kMaxRecords; ++i) {
        clicks.emplace_back(json::Array{record.click(i).x, record.click(i).y});
        codes.emplace_back(record.strokeCode(i));
        starts.emplace_back(toJson(record.strokeStart(i)));
    }
    s["clicks"] = clicks;
    s["userStrokeCodes"] = codes;
    s["userStrokeStarts"] = starts;
    json::Object kinds;
    for (int k = 0; k < DrawingRecord::kKindSlots; ++k) {
        if (record.kindCount(k) != 0) {
            kinds[std::to_string(k)] = record.kindCount(k);
        }
    }
    s["kindCount"] = kinds;
    s["strokeDrawn"] = int(snap.drawing.strokeDrawn);
    s["strokeAccepted"] = int(snap.drawing.strokeAccepted);
    s["penPos"] = toJson(snap.drawing.pen.position());
    s["startPoint"] = toJson(snap.drawing.pen.startPoint());
    s["drawBox"] = toJson(snap.drawing.drawBox);
    s["backspaceCount"] = snap.session.backspaceCount;
    s["clockTimerRunning"] = int(snap.clocks.timerRunning);
    s["countdownSeconds"] = snap.clocks.countdownSeconds;
    s["elapsedSeconds"] = snap.clocks.elapsedSeconds;
    s["shownCountdown"] = snap.clocks.shownCountdown;
    s["shownElapsed"] = snap.clocks.shownElapsed;
    s["modelName"] = str(snap.models.m_modelName);
    s["modelValue"] = snap.models.m_modelValue;
    s["standardTime"] = snap.models.m_standardTime;
    s["modelMaxScore"] = snap.models.m_modelMaxScore;
    s["matchCount"] = snap.judging.m_matchCount;
    s["judgedStrokes"] = snap.judging.m_judgedStrokes;
    s["timeUsed"] = snap.judging.m_timeUsed;
    s["correctness"] = snap.judging.m_correctness;
    s["rawScore"] = snap.judging.m_rawScore;
    s["timeAdjustment"] = snap.judging.m_timeAdjustment;
    s["uncappedScore"] = snap.judging.m_uncappedScore;
    s["finalScore"] = snap.judging.m_finalScore;
    s["percentOfMax"] = snap.judging.m_percentOfMax;
    s["nameBuffer"] = str(std::string(snap.nameBox.name, 12));
    s["nameLength"] = snap.nameBox.length;
    s["nameMatched"] = int(snap.roster.nameMatched);
    s["currentPlayer"] = snap.roster.currentPlayer;
    s["firstVisibleRow"] = snap.roster.firstVisibleRow;
    const RegistrationScreenSnapshot& screen = snap.registration;
    s["rowsPerPage"] = screen.m_rowsPerPage;
    json::Array headings;
    for (const Rect& r : screen.m_headingRects) {
        headings.emplace_back(toJson(r));
    }
    s["headingRects"] = headings;
    json::Array rows;
    for (int i = 0; i < screen.m_rowsLaidOut && i < kMaxRowRects; ++i) {
        rows.emplace_back(toJson(screen.m_rowRects[i]));
    }
    s["rowRects"] = rows;
    s["playerCount"] = snap.roster.playerCount;
    s["sortKey"] = int(snap.roster.sortKey);
    json::Array roster;
    for (int i = 0; i < snap.roster.playerCount && i < kRosterCapacity; ++i) {
        const PlayerRecord& p = snap.roster.players[i];
        roster.push_back(json::Object{{"name", str(std::string(p.name, 12))},
                                      {"cumulativeScore", p.cumulativeScore},
                                      {"cumulativeMax", p.cumulativeMax},
                                      {"gameCount", p.gameCount},
                                      {"bestGame", p.bestGame},
                                      {"averageScore", p.averageScore},
                                      {"clockOff", int(p.clockOff)}});
    }
    s["roster"] = roster;
    const GuidePaging guide = m_view->FormattedGuidePaging();
    s["guidePage"] = snap.guide.page;
    s["guidePageLimit"] = guide.pageLimit;
    s["guideLinesPerPage"] = guide.linesPerPage;
    s["message"] = str(snap.session.message);
    return s;
}

json::Object ScriptDriver::layoutJson() const {
    const CVellumioView& v = *m_view;
    json::Object l;
    const LayoutSnapshot& layout = v.snapshot().layout;
    l["sizeClass"] = layout.m_sizeClass;
    l["iconSize"] = layout.m_iconSize;
    l["iconGap"] = layout.m_iconGap;
    l["iconRowStep"] = layout.m_iconRowStep;
    l["iconPanelLeft"] = layout.m_iconPanelLeft;
    l["drawCentre"] = toJson(v.snapshot().drawing.drawCentre);
    l["drawArea"] = toJson(layout.m_drawArea);
    l["instructionRect"] = toJson(layout.m_instructionRect);
    l["strokeLimitRect"] = toJson(layout.m_strokeLimitRect);
    l["modelArea"] = toJson(layout.m_modelArea);
    l["modelCaptionRect"] = toJson(layout.m_modelCaptionRect);
    l["resultsArea"] = toJson(layout.m_resultsArea);
    l["clockRects"] = json::Array{toJson(layout.m_clockRects[0]), toJson(layout.m_clockRects[1])};
    l["clockFaceRects"] =
        json::Array{toJson(layout.m_clockFaceRects[0]), toJson(layout.m_clockFaceRects[1])};
    l["switchRect"] = toJson(layout.m_switchRect);
    l["switchFaceRect"] = toJson(layout.m_switchFaceRect);
    l["showTopRect"] = toJson(layout.m_showTopRect);
    l["showButtonRect"] = toJson(layout.m_showButtonRect);
    l["showSectionRects"] =
        json::Array{toJson(layout.m_showSectionRects[0]), toJson(layout.m_showSectionRects[1]),
                    toJson(layout.m_showSectionRects[2])};
    l["messageLineRect"] = toJson(layout.m_messageLineRect);
    json::Array icons;
    for (const auto& row : v.snapshot().iconPanel.rects) {
        json::Array r;
        for (const Rect& icon : row) {
            r.push_back(toJson(icon));
        }
        icons.push_back(r);
    }
    l["iconRects"] = icons;
    return l;
}

}  // namespace vellumio
