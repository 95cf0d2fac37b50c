// The soak's checker passes a game played through the view's handlers, and catches each kind of
// damaged state: a checker that cannot fail would make a clean soak mean nothing.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/key_table.h"
#include "tests/support/player_steps.h"
#include "tests/support/printers.h"
#include "tests/support/view_access.h"
#include "tools/soak/soak.h"

namespace vellumio {

// Breaks a record behind its interface, as a fault in the game could: the record's operations
// cannot make these states.
struct DrawingRecordDamage {
    // Each accessor returns a reference to the member itself, so a case can assign to it or
    // increment it in place. The index is used as given, with no range check.
    static int& count(DrawingRecord& r) { return r.m_count; }
    static int& kindCount(DrawingRecord& r, int code) { return r.m_kindCount[code]; }
    static int& code(DrawingRecord& r, int i) { return r.m_codes[i]; }
    static Point& start(DrawingRecord& r, int i) { return r.m_starts[i]; }
    static ClickRecord& click(DrawingRecord& r, int i) { return r.m_clicks[i]; }
};

namespace soak {
namespace {

using Damage = DrawingRecordDamage;

// This is the live, writable record inside the view, where the tests otherwise read the state
// through snapshot().
DrawingRecord& record(CVellumioView& v) {
    return ViewAccess::drawing(v).record;
}

// A player's first game judged and a second game under way with a moved Starting Point and a
// few strokes, every event checked.
struct PlayedGame {
    // The damage cases depend on the exact state this leaves. The first paint comes before any key
    // or press and goes unchecked; all that follows goes through send(). The name ANN is typed and
    // entered, and Space starts the first game.
    PlayedGame() {
        view = std::make_unique<CVellumioView>(host, 5);
        view->OnDraw({1024, 740});
        for (int key : {int('A'), int('N'), int('N'), vk::Return, vk::Space}) {
            send([&] { view->OnKeyDown(key); });
        }
        for (int code : {49, 50, 51}) {
            clickCode(code);
        }
        send([&] { view->OnTimer(ClockTimer); });
        // End closes the first game after its three strokes, which is the one game judged, and
        // Space opens the second.
        send([&] { view->OnKeyDown(vk::End); });
        send([&] { view->OnKeyDown(vk::Space); });
        send([&] { view->OnKeyDown(vk::Delete); });
        // The centre is read only now, in the second game. The press 40 left of it and 30 below
        // becomes record 0 with code 0. The strokes 1, 2, 3, 60 and 25 follow as records 1 to 5,
        // so the count is 6.
        const Point c = view->snapshot().drawing.drawCentre;
        send([&] { view->OnLButtonDown({c.x - 40, c.y + 30}); });
        for (int code : {1, 2, 3, 60, 25}) {
            clickCode(code);
        }
        send([&] { view->OnTimer(ClockTimer); });
    }

    // The checker must see the view on both sides of the event. EXPECT lets the rest of the game
    // play on after a broken step, and the host's events are cleared so that the next step starts
    // with none.
    void send(const std::function<void()>& event) {
        checker.before(*view);
        event();
        const std::string broken = checker.after(*view, host, false);
        EXPECT_EQ(broken, "");
        host.events.clear();
    }

    // A press on the half that draws this code, where a player would press.
    void clickCode(int code) {
        const std::optional<Point> at = testing::aimAtStroke(*view, code);
        // ASSERT leaves only clickCode(), not the constructor that called it, so a code without a
        // target is reported and the game goes on one stroke short.
        ASSERT_TRUE(at) << "no half draws code " << code;
        send([&] { view->OnLButtonDown(*at); });
    }

    // Declared ahead of the view, which is built on it: members are destroyed in reverse order, so
    // the host outlives the view.
    ScriptHost host;
    std::unique_ptr<CVellumioView> view;
    Checker checker;
};

// Holds the fixture to the state that the damage cases below take for granted: a game in progress,
// six records with the Starting Point move first, and one finished game for player 0.
TEST(SoakChecks, PassAPlayedGame) {
    PlayedGame g;
    CVellumioView& v = *g.view;
    ASSERT_EQ(v.snapshot().session.screenMode, ScreenMode::GameInProgress);
    ASSERT_EQ(v.snapshot().drawing.record.count(), 6);
    ASSERT_EQ(v.snapshot().drawing.record.strokeCode(0), 0);
    ASSERT_EQ(v.snapshot().roster.players[0].gameCount, 1);
    EXPECT_EQ(g.checker.coverage().gamesJudged, 1);
}

// Applies one damage at a time to a freshly played game, so that no case can hide or cause
// another's report.
TEST(SoakChecks, CatchEachDamagedState) {
    struct Case {
        const char* damage;
        std::function<void(CVellumioView&, ScriptHost&)> apply;
        const char* expected;  // part of the report
    };
    // The numbers in the expected texts follow from the played strokes. Code 2 was drawn once, so
    // adding one to its count gives "is 2, the record holds 1". Code 65 is one past the last Icon
    // code, and record 5 is the stroke with code 25. Changing the strokes in PlayedGame means
    // changing these.
    const Case cases[] = {
        {"record over its limit",
         [](auto& v, auto&) { Damage::count(record(v)) = kMaxRecords + 1; },
         "drawing.record.count()"},
        {"kind count off the record", [](auto& v, auto&) { ++Damage::kindCount(record(v), 2); },
         "drawing.record.kindCount(2) is 2, the record holds 1"},
        {"kind count outside the codes",
         [](auto& v, auto&) { Damage::kindCount(record(v), 65) = 1; },
         "drawing.record.kindCount(65)"},
        {"37 of a kind", [](auto& v, auto&) { Damage::kindCount(record(v), 3) = 37; },
         "drawing.record.kindCount(3) is 37"},
        {"Starting Point free under strokes",
         [](auto& v, auto&) { ViewAccess::drawing(v).strokeDrawn = false; },
         "the Starting Point is free"},
        {"second Starting Point move", [](auto& v, auto&) { Damage::code(record(v), 3) = 0; },
         "a Starting Point move at record 3"},
        {"stroke out of its chain", [](auto& v, auto&) { Damage::start(record(v), 2).x += 1; },
         "record 2 starts at"},
        {"pen off the drawing",
         [](auto& v, auto&) {
             // Moves the pen one pixel up from where the last stroke left it, with the record
             // untouched.
             StrokePen& pen = ViewAccess::drawing(v).pen;
             pen.moveTo(pen.position() + Point{0, -1});
         },
         "pen ("},
        {"click that hits another half",
         [](auto& v, auto&) { Damage::click(record(v), 5) = record(v).click(4); },
         "record 5 (code 25) was clicked"},
        {"dot wiped",
         [](auto& v, auto&) {
             const Point dot = v.snapshot().drawing.pen.startPoint();
             v.surface().setPixel(dot.x, dot.y - 1, kPalette.drawArea);
         },
         "dot"},
        {"show offered during a game",
         [](auto& v, auto&) { ViewAccess::session(v).showState = ShowState::ShowOff; },
         "m_showState 0 in mode 3"},
        {"clock stopped behind the game's back",
         [](auto&, ScriptHost& h) { h.stopTimer(ClockTimer); }, "ClockTimer is stopped"},
        {"show timer during a game",
         [](auto&, ScriptHost& h) { h.startTimer(ShowTimer, kShowFastPeriodMs); },
         "ShowTimer runs"},
        {"results off the game's model",
         [](auto& v, auto&) { ViewAccess::models(v).m_gameModel.value += 1; },
         "the results' model"},
        {"standard time off the model",
         [](auto& v, auto&) { ViewAccess::models(v).m_standardTime += 1; }, "standard time"},
        {"session past its order", [](auto& v, auto&) { ViewAccess::session(v).sessionPos = 30; },
         "m_sessionPos 30"},
        {"model dealt twice",
         [](auto& v, auto&) {
             // Entry 0 is copied over entry 1, so one model stands in the order twice and the one
             // it replaced is gone.
             ViewAccess::session(v).sessionOrder[1] = ViewAccess::session(v).sessionOrder[0];
         },
         "no permutation"},
        {"name box off the player", [](auto& v, auto&) { ViewAccess::nameBox(v).name[0] = 'B'; },
         "current player"},
        {"player count over the roster",
         [](auto& v, auto&) { ViewAccess::roster(v).playerCount = 101; }, "m_playerCount 101"},
        {"name twice in the roster",
         [](auto& v, auto&) {
             // The copied row needs the higher count as well, so that the copy stands inside the
             // roster.
             ViewAccess::roster(v).players[1] = ViewAccess::roster(v).players[0];
             ViewAccess::roster(v).playerCount = 2;
         },
         "stands twice"},
        {"best game off the scores",
         [](auto& v, auto&) { ++ViewAccess::roster(v).players[0].bestGame; }, "player 0"},
        {"average not the rounded mean",
         [](auto& v, auto&) { ++ViewAccess::roster(v).players[0].averageScore; }, "player 0"},
        {"cumulative max off the models",
         [](auto& v, auto&) { ++ViewAccess::roster(v).players[0].cumulativeMax; }, "player 0"},
    };
    for (const Case& c : cases) {
        PlayedGame g;
        c.apply(*g.view, g.host);
        // No event is sent and before() is not called again, so the report is about the damaged
        // state as it stands.
        const std::string broken = g.checker.after(*g.view, g.host, false);
        // An empty report fails too, since the expected text is not found in it. A report for some
        // other reason fails likewise.
        EXPECT_NE(broken.find(c.expected), std::string::npos)
            << c.damage << ": reported \"" << broken << "\"";
    }
}

// The run without the stray pixel is the control: it shows that a repaint of an undamaged game is
// not reported.
TEST(SoakChecks, CatchAPictureThatARepaintChanges) {
    for (bool stray : {false, true}) {
        PlayedGame g;
        CVellumioView& v = *g.view;
        if (stray) {
            // A pixel the handlers left behind that the record does not explain.
            v.surface().setPixel(v.snapshot().layout.m_drawArea.left + 2,
                                 v.snapshot().layout.m_drawArea.top + 2, rgb(0, 0, 0));
        }
        g.checker.before(v, true);
        // The size is the one PlayedGame painted at, so the layout stays and a changed pixel
        // cannot come from a resize.
        v.OnDraw({1024, 740});
        const std::string broken = g.checker.after(v, g.host, false);
        // Comparing with stray checks both directions: the report must come with the stray pixel
        // and must not come without it.
        EXPECT_EQ(broken.find("a repaint changed the pixel") != std::string::npos, stray) << broken;
    }
}

// Both runs end with ShowFast set and no show timer running. Only the run where the host refused
// the start is an allowed state; in the other the timer is stopped from outside and must be
// reported.
TEST(SoakChecks, ShowWithoutItsTimerPassesOnlyAfterAFailedStart) {
    for (bool failed : {false, true}) {
        PlayedGame g;
        CVellumioView& v = *g.view;
        // Ends the second game, because the show is started from the screen between games.
        g.send([&] { v.OnKeyDown(vk::End); });
        ASSERT_EQ(v.snapshot().session.screenMode, ScreenMode::BetweenGames);
        g.host.failTimerStarts = failed;
        g.checker.before(v);
        const Rect& fast = v.snapshot().layout.m_showSectionRects[0];
        v.OnLButtonDown({(fast.left + fast.right) / 2, (fast.top + fast.bottom) / 2});
        // Reset at once, so that only the starts asked for by this one press fail.
        g.host.failTimerStarts = false;
        if (!failed) {
            g.host.stopTimer(ShowTimer);
        }
        ASSERT_EQ(v.snapshot().session.showState, ShowState::ShowFast);
        const std::string broken = g.checker.after(v, g.host, failed);
        EXPECT_EQ(broken.empty(), failed) << broken;
    }
}

// The soak's random play reaches every row of the key table in every mode the row acts in,
// while a show is not running (then keys are ignored).
TEST(SoakKeys, ReachEveryRowOfTheKeyTableInEachOfItsModes) {
    // View and generator have fixed seeds, so a failure can be repeated with the same build.
    ScriptHost host;
    CVellumioView view(host, 7);
    Generator generator(7);
    const Size size{1024, 740};
    view.OnDraw(size);
    const std::span<const KeyBinding> table = keyTable();
    std::vector<std::array<bool, 8>> reached(table.size());
    for (int n = 0; n < 40000; ++n) {
        const Event e = generator.next(view, host);
        // Read before apply(), since the event may change the mode and the key counts for the mode
        // it was sent in.
        const ScreenMode mode = view.snapshot().session.screenMode;
        if (e.kind == Event::Key && !isShowRunning(view.snapshot().session.showState)) {
            if (const KeyBinding* row = findKeyBinding(e.a, mode)) {
                // The subtraction gives the row's index, which holds only as long as
                // findKeyBinding() returns a pointer into the table that keyTable() spans.
                reached[std::size_t(row - table.data())][std::size_t(mode)] = true;
            }
        }
        apply(view, e, size);
        host.events.clear();
    }
    for (std::size_t r = 0; r < table.size(); ++r) {
        for (int m = 0; m < 8; ++m) {
            if (table[r].modes.contains(ScreenMode(m))) {
                EXPECT_TRUE(reached[r][std::size_t(m)])
                    << "keys " << table[r].firstKey << ".." << table[r].lastKey << " never sent in "
                    << ScreenMode(m);
            }
        }
    }
}

}  // namespace
}  // namespace soak
}  // namespace vellumio
