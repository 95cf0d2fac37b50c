// The soak's generator of random play: keys, clicks aimed at every target of the screens, timer
// ticks, repaints and sign-ins, weighted so that whole games with long drawings happen.
#include <algorithm>
#include <cstdio>
#include <span>

#include "game/key_table.h"
#include "models/catalogue.h"
#include "platform/key_map.h"
#include "strokes/icon_aim.h"
#include "strokes/icon_panel_geometry.h"
#include "tools/soak/soak.h"

namespace vellumio::soak {

namespace {

// Steps of a drawing plan besides the Icon codes 1..64.
constexpr int kBack = -1;
// Steps share one queue with the stroke codes, so they are negative: planStep() takes a value that
// is none of these four for a code to click.
constexpr int kMove = -2;
// Aims around the edge of the drawing area, so the press may fall inside or just outside it.
constexpr int kMoveEdge = -3;
// Put at the end of a plan only when the plan is built during a game.
constexpr int kEnd = -4;

// Keys the game does not take (the keys it takes come from its key table).
constexpr int kOtherKeys[] = {0,   1,   9,   16,  17,  18,  19,  20,  27,  37,  38,  39,  40,
                              96,  97,  98,  99,  100, 101, 102, 103, 104, 105, 106, 111, 113,
                              114, 115, 116, 123, 144, 186, 191, 192, 219, 222, 254, 255};

// The scan code travels with the key because mapKey() is given both, along with the modifiers.
struct QtKeyCase {
    int key;
    unsigned scanCode;
};
// Qt keys as the window receives them: shifted digits arrive as their symbols with the digit's
// scan code, keypad digits carry the keypad modifier.
constexpr QtKeyCase kQtKeys[] = {
    {Qt::Key_A, 38},       {Qt::Key_N, 57},          {Qt::Key_O, 32},         {Qt::Key_S, 39},
    {Qt::Key_Z, 52},       {Qt::Key_X, 53},          {Qt::Key_C, 54},         {Qt::Key_V, 55},
    {Qt::Key_Q, 24},       {Qt::Key_1, 10},          {Qt::Key_0, 19},         {Qt::Key_Exclam, 10},
    {Qt::Key_At, 11},      {Qt::Key_ParenRight, 19}, {Qt::Key_Percent, 14},   {Qt::Key_Insert, 118},
    {Qt::Key_Delete, 119}, {Qt::Key_Backspace, 22},  {Qt::Key_Return, 36},    {Qt::Key_Enter, 104},
    {Qt::Key_Space, 65},   {Qt::Key_PageUp, 112},    {Qt::Key_PageDown, 117}, {Qt::Key_End, 115},
    {Qt::Key_Home, 110},   {Qt::Key_F1, 67},         {Qt::Key_F4, 70},        {Qt::Key_F6, 72},
    {Qt::Key_Escape, 9},   {Qt::Key_Shift, 50},      {Qt::Key_Control, 37},   {Qt::Key_Alt, 64},
    {Qt::Key_Left, 113},   {Qt::Key_Tab, 23},        {Qt::Key_CapsLock, 66},  {Qt::Key_Backtab, 23},
};
// Drawn independently of the key, so combinations that a keyboard would hardly send are tried as
// well. They are kept as int, like Event::b, and turned back into Qt::KeyboardModifiers where they
// are used.
constexpr int kModifierSets[] = {
    Qt::NoModifier,
    Qt::ShiftModifier,
    Qt::ControlModifier,
    Qt::AltModifier,
    Qt::ControlModifier | Qt::ShiftModifier,
    Qt::KeypadModifier,
    Qt::ShiftModifier | Qt::KeypadModifier,
};

// Null means that the key has no name here. describe() then prints a letter or digit as its
// character and anything else as the bare number.
const char* keyName(int vk) {
    switch (vk) {
        case vk::Back:
            return "Backspace";
        case vk::Return:
            return "Enter";
        case vk::Space:
            return "Space";
        case vk::Prior:
            return "Page Up";
        case vk::Next:
            return "Page Down";
        case vk::End:
            return "End";
        case vk::Home:
            return "Home";
        case vk::Insert:
            return "Insert";
        case vk::Delete:
            return "Delete";
        case vk::F1:
            return "F1";
        default:
            return nullptr;
    }
}

// ShowOff is not a running show. choose() relies on this to send a running show to showEvent()
// whatever the mode is.
bool showRunning(const CVellumioView& v) {
    return v.snapshot().session.showState == ShowState::ShowFast ||
           v.snapshot().session.showState == ShowState::ShowSlow;
}

}  // namespace

// Builds the text for one event from the event alone, without the view. snprintf cuts a text that
// would not fit the buffer instead of running past it.
std::string describe(const Event& e) {
    char text[160];
    switch (e.kind) {
        case Event::Key:
            if (const char* name = keyName(e.a)) {
                std::snprintf(text, sizeof text, "key %d (%s)", e.a, name);
            } else if ((e.a >= '0' && e.a <= '9') || (e.a >= 'A' && e.a <= 'Z')) {
                std::snprintf(text, sizeof text, "key %d ('%c')", e.a, char(e.a));
            } else {
                std::snprintf(text, sizeof text, "key %d", e.a);
            }
            break;
        case Event::QtKey: {
            // The mapping is worked out again here just as in apply(), so the text gives the route
            // and virtual key that apply() acts on.
            const MappedKey m = mapKey(e.a, Qt::KeyboardModifiers(e.b), e.scanCode);
            const char* route = m.route == KeyRoute::Game      ? "game"
                                : m.route == KeyRoute::Swallow ? "swallowed"
                                                               : "close (not sent)";
            std::snprintf(text, sizeof text, "Qt key 0x%x modifiers 0x%x scan %u -> %s vk %d", e.a,
                          unsigned(e.b), e.scanCode, route, m.virtualKey);
            break;
        }
        case Event::Click:
            std::snprintf(text, sizeof text, "click (%d, %d) on %s", e.a, e.b, e.target.c_str());
            break;
        case Event::Tick:
            std::snprintf(text, sizeof text, "tick of timer %d", e.a);
            break;
        case Event::Paint:
            std::snprintf(text, sizeof text, "paint");
            break;
        case Event::Resize:
            std::snprintf(text, sizeof text, "paint at a new size %dx%d", e.a, e.b);
            break;
    }
    std::string out = text;
    // Appended after the switch, because the flag can be set on an event of any kind.
    if (e.failTimerStarts) {
        out += " [timer starts fail]";
    }
    return out;
}

// Turns an event into a call of the view's handler. failTimerStarts is not acted on here; the
// caller has to set it on the host around this call.
void apply(CVellumioView& v, const Event& e, Size clientSize) {
    switch (e.kind) {
        case Event::Key:
            v.OnKeyDown(e.a);
            break;
        case Event::QtKey: {
            // Alt+F4 would close the window; the soak does not end its game that way.
            const MappedKey m = mapKey(e.a, Qt::KeyboardModifiers(e.b), e.scanCode);
            // Swallowed keys and the close key reach no handler, so such an event leaves the view
            // as it was.
            if (m.route == KeyRoute::Game) {
                v.OnKeyDown(m.virtualKey);
            }
            break;
        }
        case Event::Click:
            v.OnLButtonDown({e.a, e.b});
            break;
        case Event::Tick:
            v.OnTimer(e.a);
            break;
        case Event::Paint:
            v.OnDraw(clientSize);
            break;
        case Event::Resize:
            // A resize brings its own size, while a plain paint uses the caller's clientSize.
            // Unless the caller takes the new size over, the next paint goes back to the old one.
            v.OnDraw({e.a, e.b});
            break;
    }
}

// The seed is the only source of chance. The choices also depend on the view's state, so a run
// repeats only if the view and host are driven the same way too.
Generator::Generator(std::uint32_t seed) : m_rng(seed) {}

// Both ends are included, and lo must not be above hi: the distribution is undefined for an empty
// range. Callers therefore keep their ranges from turning round.
int Generator::uniform(int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(m_rng);
}

// The draw lies in [0, 1), so 0 never succeeds and 1 does.
bool Generator::chance(double p) {
    return std::uniform_real_distribution<double>(0.0, 1.0)(m_rng) < p;
}

// Returns the index of a weight, with a probability in proportion to it. The draw is carried along
// the list, less each weight passed. With {35, 30, 14, 11, 10} a draw of 70 becomes 35, then 5,
// which is below 14, so the result is 2. A weight of 0 is passed over, as r is not below 0 in the
// loop.
int Generator::pick(std::initializer_list<double> weights) {
    double total = 0;
    for (double w : weights) {
        total += w;
    }
    double r = std::uniform_real_distribution<double>(0.0, total)(m_rng);
    int i = 0;
    for (double w : weights) {
        if (r < w) {
            return i;
        }
        r -= w;
        ++i;
    }
    // Reached only when rounding leaves r at or above the last weight.
    return int(weights.size()) - 1;
}

Event Generator::key(int code) {
    Event e;
    e.kind = Event::Key;
    e.a = code;
    return e;
}

// The row is chosen first and then a key within it, so a row with a single key comes up as often
// as a row that spans many.
Event Generator::tableKey() {
    const std::span<const KeyBinding> table = keyTable();
    const KeyBinding& row = table[std::size_t(uniform(0, int(table.size()) - 1))];
    return key(uniform(row.firstKey, row.lastKey));
}

// One key in five comes from kOtherKeys, to see that keys without a row leave the game in order.
Event Generator::anyKey() {
    if (chance(0.8)) {
        return tableKey();
    }
    return key(kOtherKeys[uniform(0, int(std::size(kOtherKeys)) - 1)]);
}

Event Generator::qtKey() {
    const QtKeyCase& k = kQtKeys[uniform(0, int(std::size(kQtKeys)) - 1)];
    Event e;
    e.kind = Event::QtKey;
    e.a = k.key;
    e.b = kModifierSets[uniform(0, int(std::size(kModifierSets)) - 1)];
    e.scanCode = k.scanCode;
    // The table holds Key_1 with the scan code of the digit row. With the keypad modifier it gets
    // another one, so that both ways of typing a 1 occur.
    if (k.key == Qt::Key_1 && Qt::KeyboardModifiers(e.b).testFlag(Qt::KeypadModifier)) {
        e.scanCode = 87;  // the keypad's own key
    }
    return e;
}

// The target text is only for describe(); apply() uses the coordinates alone.
Event Generator::click(Point p, std::string target) {
    Event e;
    e.kind = Event::Click;
    e.a = p.x;
    e.b = p.y;
    e.target = std::move(target);
    return e;
}

Event Generator::rectClick(const Rect& r, std::string target) {
    // A rectangle without area would give the draws below a reversed range, so its corner is
    // pressed and the text says so.
    if (r.width() <= 0 || r.height() <= 0) {
        return click({r.left, r.top}, target + " (empty)");
    }
    if (chance(0.75)) {
        // Strictly inside where the rectangle allows it.
        const int x = r.width() > 2 ? uniform(r.left + 1, r.right - 1) : r.left;
        // For top 10 and bottom 13 this draws 11 or 12. With a height of 2 or less there is no
        // room to keep off the edges, and the top is taken.
        const int y = r.height() > 2 ? uniform(r.top + 1, r.bottom - 1) : r.top;
        return click({x, y}, target);
    }
    // On or just beside one of its edges.
    const int d = uniform(-1, 1);
    // Along the chosen edge the press may lie one pixel before its start, so corners are tried
    // from outside too. Across the edge d puts it one before, on or one after: for a left edge at
    // 100, x is 99, 100 or 101.
    const int x = uniform(r.left - 1, r.right);
    const int y = uniform(r.top - 1, r.bottom);
    switch (uniform(0, 3)) {
        case 0:
            return click({r.left + d, y}, target + " left edge");
        case 1:
            return click({r.right + d, y}, target + " right edge");
        case 2:
            return click({x, r.top + d}, target + " top edge");
        default:
            return click({x, r.bottom + d}, target + " bottom edge");
    }
}

// Finds the press from the painted surface and not from the Icon's geometry, so it lands on a
// pixel that shows the half's colour at this moment. If the colour is not found, the press goes to
// the Icon's middle and the text says "not on screen".
Event Generator::iconClick(const CVellumioView& v, int code) {
    const IconHalfRef ref = iconHalfDrawing(code).value_or(IconHalfRef{});
    const Rect& r = v.snapshot().iconPanel.rects[ref.row][ref.column];
    const Rgb colour = ref.green ? kPalette.iconGreen : kPalette.iconPink;
    // One pixel of the half's colour, chosen evenly among them.
    Point chosen{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    // Counts the matches so far and picks evenly in one pass: the n-th match replaces the choice
    // with a chance of 1 in n. The first is always taken, as uniform(0, 0) is 0. With three
    // matches the first is kept with 1/2 times 2/3, which is 1/3. Random numbers are drawn only
    // for matching pixels.
    int seen = 0;
    for (int y = r.top + 1; y < r.bottom; ++y) {
        for (int x = r.left + 1; x < r.right; ++x) {
            if (v.surface().pixel(x, y) == colour && uniform(0, seen++) == 0) {
                chosen = {x, y};
            }
        }
    }
    char target[64];
    std::snprintf(target, sizeof target, "Icon %d,%d %s half (code %d)%s", ref.row, ref.column,
                  ref.green ? "green" : "pink", code, seen == 0 ? " not on screen" : "");
    return click(chosen, target);
}

// Goes by the Icon's rectangle and not by colour, so it can hit the border, the gap beside the
// Icon or either half.
Event Generator::iconEdgeClick(const CVellumioView& v) {
    const int row = uniform(0, kIconRows - 1);
    const int column = uniform(0, kIconColumns - 1);
    char target[32];
    std::snprintf(target, sizeof target, "Icon %d,%d", row, column);
    return rectClick(v.snapshot().iconPanel.rects[row][column], target);
}

Event Generator::startZoneClick(const CVellumioView& v) {
    const Rect& a = v.snapshot().layout.m_drawArea;
    if (chance(0.6)) {
        return click({uniform(a.left + 4, a.right - 4), uniform(a.top + 4, a.bottom - 4)},
                     "Starting Point zone");
    }
    // Across the zone's border, three and four pixels in from the area's edges.
    const int inset = uniform(2, 5);
    const int x = uniform(a.left + 4, a.right - 4);
    const int y = uniform(a.top + 4, a.bottom - 4);
    // An inset of 2 to 5 falls on both sides of the border. The other coordinate stays at least 4
    // pixels from its own edges, so only the chosen border decides whether the press is in the
    // zone.
    switch (uniform(0, 3)) {
        case 0:
            return click({a.left + inset, y}, "zone border left");
        case 1:
            return click({a.right - inset, y}, "zone border right");
        case 2:
            return click({x, a.top + inset}, "zone border top");
        default:
            return click({x, a.bottom - inset}, "zone border bottom");
    }
}

Event Generator::drawAreaEdgeClick(const CVellumioView& v) {
    // The rectangle is grown by one pixel first, so that the edge presses of rectClick() gather
    // around the outer rim of the area.
    return rectClick(v.snapshot().layout.m_drawArea.grown(1, 1), "drawing area");
}

Event Generator::anywhereClick(const CVellumioView& v) {
    const Rect& c = v.snapshot().layout.m_clientRect;
    // Needs a client rectangle with some area, or the ranges turn round. The right and bottom
    // edges are left out, since they are already outside.
    return click({uniform(c.left, c.right - 1), uniform(c.top, c.bottom - 1)}, "anywhere");
}

Event Generator::outsideClick(const CVellumioView& v) {
    const Rect& c = v.snapshot().layout.m_clientRect;
    // The first four cases stay just past one side, c.right and c.bottom being the first positions
    // outside. The last draws from a huge square that also contains the window, so it can now and
    // then land inside.
    switch (uniform(0, 4)) {
        case 0:
            return click({-1, uniform(c.top, c.bottom)}, "outside left");
        case 1:
            return click({c.right, uniform(c.top, c.bottom)}, "outside right");
        case 2:
            return click({uniform(c.left, c.right), -uniform(1, 50)}, "outside top");
        case 3:
            return click({uniform(c.left, c.right), c.bottom + uniform(0, 50)}, "outside bottom");
        default:
            return click({uniform(-100000, 100000), uniform(-100000, 100000)}, "far outside");
    }
}

Event Generator::headingClick(const CVellumioView& v) {
    const int k = uniform(0, 5);
    return rectClick(v.snapshot().registration.m_headingRects[k], "heading " + std::to_string(k));
}

Event Generator::rowClick(const CVellumioView& v) {
    // Mostly the rows laid out on the page, sometimes the ones below them.
    const int laidOut = std::max(1, v.snapshot().registration.m_rowsLaidOut);
    // laidOut is at least 1, so the first range is valid even on a page without rows.
    const int i = chance(0.85) ? uniform(0, laidOut - 1) : uniform(0, kMaxRowRects - 1);
    Rect r = v.snapshot().registration.m_rowRects[i];
    // A row that has no width cannot be aimed at, so the press goes anywhere in the window
    // instead.
    if (r.width() <= 0) {
        return anywhereClick(v);
    }
    const std::string target = "row " + std::to_string(i);
    // A row takes clicks from its left edge to its right edge inclusive.
    switch (uniform(0, 5)) {
        case 0:
            // Gives the pixel before the left edge or the edge itself. The right side below has
            // three values, from one before the edge to one past it, since the edge itself still
            // belongs to the row.
            return click({r.left - 1 + uniform(0, 1), uniform(r.top, r.bottom)}, target + " left");
        case 1:
            return click({r.right - 1 + uniform(0, 2), uniform(r.top, r.bottom)},
                         target + " right");
        case 2:
            return click({uniform(r.left, r.right), r.top + uniform(0, 1)}, target + " top");
        case 3:
            return click({uniform(r.left, r.right), r.bottom - 1 + uniform(0, 1)},
                         target + " bottom");
        default:
            return rectClick(r, target);
    }
}

// The section numbers index both the layout's rectangles and the names: 0 is FAST, 1 is SLOW and 2
// is OFF.
Event Generator::showClick(const CVellumioView& v, int section) {
    static const char* const names[3] = {"Show FAST", "Show SLOW", "Show OFF"};
    return rectClick(v.snapshot().layout.m_showSectionRects[section], names[section]);
}

// On false e is left as it was, so callers can go on to fill it with something else. On true it is
// reset first, so nothing from an earlier use remains.
bool Generator::tick(const ScriptHost& host, int id, Event& e) {
    // Ticks come only from a running timer, as in the real window.
    if (!host.timerRunning(id)) {
        return false;
    }
    e = Event{};
    e.kind = Event::Tick;
    e.a = id;
    return true;
}

// Half of the calls give nothing. The others draw one to four timers and keep those that are
// running, so the list can still be empty and can hold one timer several times.
std::vector<int> Generator::ticksDuringMessage(const ScriptHost& host) {
    std::vector<int> ids;
    if (!chance(0.5)) {
        return ids;
    }
    for (int n = uniform(1, 4); n > 0; --n) {
        const int id = chance(0.5) ? ClockTimer : ShowTimer;
        if (host.timerRunning(id)) {
            ids.push_back(id);
        }
    }
    return ids;
}

std::string Generator::newName() {
    // Reuses an earlier name now and then, so that players who are already on the roster sign in
    // again.
    if (!m_namesUsed.empty() && chance(0.3)) {
        return m_namesUsed[std::size_t(uniform(0, int(m_namesUsed.size()) - 1))];
    }
    std::string name;
    if (chance(0.5)) {
        // The serial number keeps these names apart from each other; a random name below may still
        // happen to equal one.
        name = "P" + std::to_string(++m_nameSerial);
    } else {
        static const char chars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        const int length = uniform(1, 14);  // past 12 the keys are dropped
        for (int i = 0; i < length; ++i) {
            // The first character is never a space, though a later one may be, the last included.
            name += i > 0 && chance(0.1) ? ' ' : chars[uniform(0, 35)];
        }
    }
    // Limits the memory for names. Once 400 are held, new names are still returned but are not
    // offered for reuse.
    if (m_namesUsed.size() < 400) {
        m_namesUsed.push_back(name);
    }
    return name;
}

// Queues the whole sign-in at once, and choose() hands out one key per call. The queue lives only
// while the mode is Registration or BetweenGames; in any other mode the rest is dropped. thenLeave
// adds End, so that the next queued name can follow.
void Generator::queueSignIn(const std::string& name, bool thenLeave) {
    m_keys.push_back(key(vk::Delete));
    for (char c : name) {
        // Names consist of capitals, digits and spaces, whose character codes are also their key
        // codes.
        m_keys.push_back(key(c));
    }
    m_keys.push_back(key(vk::Return));
    if (thenLeave) {
        m_keys.push_back(key(vk::End));
    }
}

// Replaces the plan with one of five kinds of drawing. m_planActive is set even if the plan turns
// out empty, which tells drawingEvent() that this drawing has had its plan. Steps are stored as
// codes and turned into presses later by planStep().
void Generator::buildPlan(const CVellumioView& v) {
    m_plan.clear();
    m_planActive = true;
    auto randomCode = [&] { return uniform(1, kStrokeKindCount); };
    // The weights add up to 100, so they read as percentages for the cases in order.
    switch (pick({35, 30, 14, 11, 10})) {
        case 0: {  // a few random strokes, with undos
            for (int n = uniform(0, 2); n > 0; --n) {
                m_plan.push_back(kMove);
            }
            // One plan in five is very short or empty, so that games with hardly a stroke are
            // played too.
            for (int n = chance(0.2) ? uniform(0, 5) : uniform(5, 80); n > 0; --n) {
                m_plan.push_back(chance(0.08) ? kBack : randomCode());
            }
            break;
        }
        case 1: {  // a copy of the model, sometimes drawn several times over, with slips
            int model = uniform(0, kBuiltInModelCount - 1);
            // The model at the session's position is copied only in a game and with the position
            // inside the order, since it is used as an index. Otherwise the random built-in model
            // stays.
            if (v.snapshot().session.screenMode == ScreenMode::GameInProgress &&
                v.snapshot().session.sessionPos >= 0 &&
                v.snapshot().session.sessionPos < v.snapshot().session.modelCount) {
                model = v.snapshot().session.sessionOrder[v.snapshot().session.sessionPos];
            }
            if (chance(0.3)) {
                m_plan.push_back(kMove);
            }
            const int copies = chance(0.2) ? uniform(2, 5) : 1;
            for (int copy = 0; copy < copies; ++copy) {
                // A slip adds a stray stroke before a code or a Back after it. Neither is put
                // right, so the copy from there on differs from the model.
                for (int code : kModelSources[model].codes) {
                    if (chance(0.03)) {
                        m_plan.push_back(randomCode());
                    }
                    m_plan.push_back(code);
                    if (chance(0.02)) {
                        m_plan.push_back(kBack);
                    }
                }
            }
            break;
        }
        case 2: {  // out and back over the Icons until the record is full, then past it
            // Each turn adds two strokes, so the loop asks for as many as the record can hold, or
            // one fewer if that number is odd. The strokes after it press on past the limit.
            for (int i = 0; i < kMaxRecords / 2; ++i) {
                const int row = uniform(0, kIconRows - 1);
                const int column = uniform(0, kIconColumns - 1);
                m_plan.push_back(GreenIconCodes[row][column]);
                m_plan.push_back(PinkIconCodes[row][column]);
            }
            for (int n = uniform(2, 8); n > 0; --n) {
                m_plan.push_back(randomCode());
            }
            // On a full record the Back makes room for one stroke, so the first of the two that
            // follow can be taken and the second meets the limit again.
            m_plan.push_back(kBack);
            m_plan.push_back(randomCode());
            m_plan.push_back(randomCode());
            break;
        }
        case 3: {  // one Icon out and back until its kind is full
            const int row = uniform(0, kIconRows - 1);
            const int column = uniform(0, kIconColumns - 1);
            // At least one pair more than the limit is asked for, so both codes of the Icon are
            // pressed beyond it.
            for (int n = uniform(kMaxLikeStrokes + 1, kMaxLikeStrokes + 4); n > 0; --n) {
                m_plan.push_back(GreenIconCodes[row][column]);
                m_plan.push_back(PinkIconCodes[row][column]);
            }
            // The two Backs take off one stroke of each code. Of the two green presses after them
            // the first has room again and the second is over the limit.
            m_plan.push_back(kBack);
            m_plan.push_back(kBack);
            m_plan.push_back(GreenIconCodes[row][column]);
            m_plan.push_back(GreenIconCodes[row][column]);
            break;
        }
        default: {  // the Starting Point moved around, locked, unlocked
            for (int n = uniform(3, 20); n > 0; --n) {
                m_plan.push_back(chance(0.5) ? kMove : kMoveEdge);
            }
            // With a stroke drawn, the move after it is tried on a locked Starting Point. The Back
            // removes the stroke and the next move is tried on a free one. The two further Backs
            // come when no stroke of this plan is left to undo.
            m_plan.push_back(randomCode());
            m_plan.push_back(kMove);
            m_plan.push_back(kBack);
            m_plan.push_back(kMove);
            m_plan.push_back(kBack);
            m_plan.push_back(kBack);
            m_plan.push_back(kMoveEdge);
            for (int n = uniform(0, 10); n > 0; --n) {
                m_plan.push_back(randomCode());
            }
            break;
        }
    }
    // Decided when the plan is built. Practice gets no end step, because drawingEvent() chooses
    // what follows there once the plan has run out.
    if (v.snapshot().session.screenMode == ScreenMode::GameInProgress) {
        m_plan.push_back(kEnd);
    }
}

// Works out the press when the step is due and not when it was planned, so it fits the layout and
// picture of that moment.
Event Generator::planStep(const CVellumioView& v, int step) {
    switch (step) {
        case kBack:
            return key(vk::Back);
        case kMove:
            return startZoneClick(v);
        case kMoveEdge:
            return drawAreaEdgeClick(v);
        case kEnd:
            return key(vk::End);
        default:
            return iconClick(v, step);
    }
}

// About one event in 300 is marked so that timer starts fail during it, whatever its kind. The
// host is const here and is not changed.
Event Generator::next(const CVellumioView& v, const ScriptHost& host) {
    Event e = choose(v, host);
    if (chance(1.0 / 300)) {
        e.failTimerStarts = true;
    }
    return e;
}

std::optional<Event> Generator::finalResize(const CVellumioView& v) {
    const LayoutSnapshot& layout = v.snapshot().layout;
    // Before the first paint there is no client size to differ from, and a view that is exiting
    // gets no resize. Otherwise one is given half of the time.
    if (!layout.m_firstPaintDone || v.exiting() || !chance(0.5)) {
        return std::nullopt;
    }
    Event e;
    e.kind = Event::Resize;
    e.a = layout.m_clientRect.width() + uniform(-1, 1);
    // The new size always differs from the old. From 1024x740, a width drawn as 1024 forces the
    // height to 741, while a width of 1023 or 1025 leaves the height free between 739 and 741.
    e.b = layout.m_clientRect.height() + (e.a == layout.m_clientRect.width() ? 1 : uniform(-1, 1));
    return e;
}

// The order of the checks matters: first a stale plan is dropped, then queued keys go out, then a
// running show takes over, and only then does the mode decide. Queued keys thus go out even while
// a show runs.
Event Generator::choose(const CVellumioView& v, const ScriptHost& host) {
    const ScreenMode mode = v.snapshot().session.screenMode;
    // On these two screens no drawing is under way, so the next one starts with a plan of its own.
    if (mode == ScreenMode::Registration || mode == ScreenMode::BetweenGames) {
        m_plan.clear();
        m_planActive = false;
    }
    if (!m_keys.empty()) {
        if (mode == ScreenMode::Registration || mode == ScreenMode::BetweenGames) {
            Event e = m_keys.front();
            m_keys.pop_front();
            return e;
        }
        // The sign-in was left midway, so the remaining letters are dropped instead of being typed
        // into a drawing or a guide page.
        m_keys.clear();
    }
    if (showRunning(v)) {
        return showEvent(v, host);
    }
    switch (mode) {
        case ScreenMode::Registration:
            return registrationEvent(v, host);
        case ScreenMode::BetweenGames:
            return betweenGamesEvent(v, host);
        case ScreenMode::GameInProgress:
        case ScreenMode::Practice:
            return drawingEvent(v, host);
        // Every mode not named above is played as a guide.
        default:
            return guideEvent(v, host);
    }
}

// Events that do not fit the screen at hand, mixed into every mode at a low weight. It never adds
// to the key queue or the plan.
Event Generator::noiseEvent(const CVellumioView& v, const ScriptHost& host) {
    Event e;
    switch (pick({4, 3, 3, 1, 2, 1.5})) {
        case 0:
            return anyKey();
        case 1:
            return qtKey();
        case 2:
            return anywhereClick(v);
        case 3:
            return outsideClick(v);
        case 4:
            // If the chosen timer is not running, tick() gives nothing and a key is sent in its
            // place.
            if (tick(host, chance(0.5) ? ClockTimer : ShowTimer, e)) {
                return e;
            }
            return anyKey();
        default:
            e.kind = Event::Paint;
            return e;
    }
}

Event Generator::showEvent(const CVellumioView& v, const ScriptHost& host) {
    Event e;
    // The show's own ticks have 70 of 90 parts, so that shows get far before a press stops or
    // changes them.
    switch (pick({70, 4, 4, 3, 1, 8})) {
        case 0:
            if (tick(host, ShowTimer, e)) {
                return e;
            }
            // A show can be on without its timer after a failed start. A press on one of its
            // sections then keeps the play moving.
            return showClick(v, uniform(0, 2));
        case 1:
            return showClick(v, 0);
        case 2:
            return showClick(v, 1);
        case 3:
            return showClick(v, 2);
        case 4:
            e.kind = Event::Paint;
            return e;
        default:
            return noiseEvent(v, host);
    }
}

Event Generator::registrationEvent(const CVellumioView& v, const ScriptHost& host) {
    Event e;
    // Cases that only fill the key queue break, and the first key is taken after the switch. The
    // others return their event at once.
    switch (pick({14, 0.3, 5, 2, 6, 6, 4, 1, 3, 3, 2, 4, 1})) {
        case 0:
            queueSignIn(newName(), false);
            break;
        case 1:
            // Enough names to fill the roster and go past it.
            for (int n = uniform(10, 130); n > 0; --n) {
                queueSignIn(newName(), true);
            }
            break;
        case 2:
            return key(vk::Home);
        case 3:
            return key(vk::F1);
        case 4:
            return headingClick(v);
        case 5:
            // Half of the time Enter is queued to follow the press on the row; it goes out on the
            // next call if the screen still takes queued keys.
            if (chance(0.5)) {
                m_keys.push_back(key(vk::Return));
            }
            return rowClick(v);
        case 6:
            return key(chance(0.5) ? vk::Next : vk::Prior);
        case 7:
            return key(vk::Return);
        case 8:
            return key(chance(0.5) ? uniform('A', 'Z') : uniform('0', '9'));
        case 9:
            return tableKey();  // often a key the Registration Screen does not take
        case 10:
            e.kind = Event::Paint;
            return e;
        case 11:
            return noiseEvent(v, host);
        default:
            return anywhereClick(v);
    }
    if (!m_keys.empty()) {
        Event first = m_keys.front();
        m_keys.pop_front();
        return first;
    }
    return key(vk::Return);
}

Event Generator::betweenGamesEvent(const CVellumioView& v, const ScriptHost& host) {
    Event e;
    // Space has 30 of 57.5 parts, so more than half of the choices ask for the next game. Presses
    // on the Starting Point zone and the Icons are included, although no drawing is under way.
    switch (pick({30, 5, 6, 1, 2, 2, 1, 1.5, 6, 1, 1, 1})) {
        case 0:
            return key(vk::Space);
        case 1:
            return key(vk::End);
        case 2:
            return showClick(v, uniform(0, 1));
        case 3:
            return showClick(v, 2);
        case 4:
            return key(vk::Insert);
        case 5:
            return key(vk::Delete);
        case 6:
            return key(vk::F1);
        case 7:
            e.kind = Event::Paint;
            return e;
        case 8:
            return noiseEvent(v, host);
        case 9:
            return startZoneClick(v);
        case 10:
            return rectClick(v.snapshot().layout.m_switchRect, "clock switch");
        default:
            return iconClick(v, uniform(1, kStrokeKindCount));
    }
}

// The plan advances only in case 0, so undos, ticks, paints and noise fall between its steps. A
// drawing therefore seldom follows its plan exactly.
Event Generator::drawingEvent(const CVellumioView& v, const ScriptHost& host) {
    if (!m_planActive) {
        buildPlan(v);
    }
    const bool game = v.snapshot().session.screenMode == ScreenMode::GameInProgress;
    Event e;
    // A weight of 0 turns a case off for the mode: ticks are asked for by their own case only in a
    // game, and the last two cases only in practice.
    switch (pick({60, game ? 15.0 : 0.0, 3, 1, 1, 0.4, 0.6, 2, 1, game ? 1.5 : 0.3, 4, 1,
                  game ? 0.5 : 3.0, 4, game ? 0.0 : 0.8, game ? 0.0 : 0.4})) {
        case 0:
            if (!m_plan.empty()) {
                const int step = m_plan.front();
                m_plan.pop_front();
                return planStep(v, step);
            }
            // The plan's End has already been used up here, yet the game goes on. End is tried
            // again in three of ten cases, with random strokes between.
            if (game) {
                return chance(0.3) ? key(vk::End) : iconClick(v, uniform(1, kStrokeKindCount));
            }
            switch (pick({40, 15, 45})) {
                case 0:
                    // Space may lead to a new drawing without passing a screen where choose()
                    // resets the plan, so it is marked as used up here.
                    m_planActive = false;
                    return key(vk::Space);
                case 1:
                    return key(vk::End);
                default:
                    // The new plan starts with the next case 0; this call itself sends a stray
                    // stroke.
                    buildPlan(v);
                    return iconClick(v, uniform(1, kStrokeKindCount));
            }
        case 1:
            if (tick(host, ClockTimer, e)) {
                return e;
            }
            // With the clock stopped there is no tick to give, so a random stroke is drawn.
            return iconClick(v, uniform(1, kStrokeKindCount));
        case 2:
            return key(vk::Back);
        case 3:
            return key(vk::Insert);
        case 4:
            return key(vk::Delete);
        case 5:
            return key(vk::F1);
        case 6:
            e.kind = Event::Paint;
            return e;
        case 7:
            return startZoneClick(v);
        case 8:
            return drawAreaEdgeClick(v);
        case 9:
            return rectClick(v.snapshot().layout.m_switchRect, "clock switch");
        case 10:
            return iconClick(v, uniform(1, kStrokeKindCount));
        case 11:
            return iconEdgeClick(v);
        case 12:
            return showClick(v, uniform(0, 2));
        case 13:
            return noiseEvent(v, host);
        case 14:
            // Steps still in the queue need no clearing, since buildPlan() empties it before the
            // next drawing.
            m_planActive = false;
            return key(vk::Space);
        default:
            return key(vk::End);
    }
}

Event Generator::guideEvent(const CVellumioView& v, const ScriptHost& host) {
    Event e;
    // End has 14 of 50 parts, the largest share, so that the play soon gets back to the screens
    // with games. Page Up and Page Down still turn pages in both directions first.
    switch (pick({10, 6, 14, 10, 8, 2})) {
        case 0:
            return key(vk::Next);
        case 1:
            return key(vk::Prior);
        case 2:
            return key(vk::End);
        case 3:
            // The clock is ticked here as well, in case it runs while a guide is open; if not, the
            // page is turned.
            if (tick(host, ClockTimer, e)) {
                return e;
            }
            return key(vk::Next);
        case 4:
            return noiseEvent(v, host);
        default:
            e.kind = Event::Paint;
            return e;
    }
}

}  // namespace vellumio::soak
