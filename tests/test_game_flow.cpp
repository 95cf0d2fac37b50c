// Game flow: the screen-mode transitions, keys, mouse, timers and session operations together.
#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <functional>
#include <string>

#include "game/key_table.h"
#include "game/paging.h"
#include "tests/support/view_access.h"
#include "tests/support/view_harness.h"

namespace vellumio {
namespace {

using testing::iconHalfPoint;
using testing::ViewHarness;

// These are the background colours the table below expects at pixel (2, 2): tan in Registration,
// gray on the play screen and in Practice, pale green in the guide modes. The fast-show test also
// expects tan in the model area once a show has ended.
constexpr Rgb kTan = rgb(255, 255, 220);
constexpr Rgb kGray = rgb(192, 192, 192);
constexpr Rgb kGuide = rgb(210, 255, 210);

// Integer division rounds the middle to a whole pixel. The result serves as a click point, so it
// has to fall inside the rectangle, whose bottom edge takes no click in the case of the roster
// rows.
Point centreOf(const Rect& r) {
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Each character goes in as a key code, which works because the codes of digits and capitals equal
// their characters. Lower-case text would do nothing: the key table has no row for 'a'.
void type(CVellumioView& v, const std::string& text) {
    for (char c : text) {
        v.OnKeyDown(c);
    }
}

// Signs in as ANN through the keys alone, so the view must be in Registration with an empty name
// box. The name becomes roster entry 0 in a fresh harness, which several tests rely on.
void toBetweenGames(CVellumioView& v) {
    type(v, "ANN");
    v.OnKeyDown(vk::Return);
}
// A full record of Starting Point entries off the drawing: a replay of it paints nothing.
void fillRecord(CVellumioView& v) {
    // Goes round the click path and writes the record directly. The loop asks full() and does not
    // count, so it holds for whatever capacity the record has, and each pass must accept one entry
    // or it would not end.
    DrawingRecord& record = ViewAccess::drawing(v).record;
    record.clear();
    while (!record.full()) {
        record.writeSlot(0, {});
        record.acceptSlot({0, 0});
    }
}

// Space deals the next model of the session, so on a fresh harness this leaves the first game in
// progress with an empty drawing and the clocks at their starting values.
void toGame(CVellumioView& v) {
    toBetweenGames(v);
    v.OnKeyDown(vk::Space);
}

// One row of the transition table: `setup` brings a fresh view into the starting mode, `key` is
// pressed once, and the last two fields say which mode and which background must result.
struct Transition {
    const char* name;
    std::function<void(CVellumioView&)> setup;
    int key;
    ScreenMode mode;
    Rgb cornerColour;  // what the screen shows at (2, 2) afterwards
};

TEST(Transitions, EveryKeyThatMovesTheScreenMode) {
    auto none = [](CVellumioView&) {};
    // Wraps another setup so that it ends in the guide opened from that mode: guide(toGame) starts
    // a game and then presses F1. `to` is captured by value because the returned lambda outlives
    // this call's parameter.
    auto guide = [](std::function<void(CVellumioView&)> to) {
        return [to](CVellumioView& v) {
            to(v);
            v.OnKeyDown(vk::F1);
        };
    };
    auto practice = [](CVellumioView& v) { v.OnKeyDown(vk::Home); };
    // Puts the position on the last model directly instead of playing every game, so that the next
    // Space finds no model left and closes the session. The Session tests reach the same point by
    // real play.
    auto lastModelPlayed = [](CVellumioView& v) {
        toBetweenGames(v);
        ViewAccess::session(v).sessionPos = ViewAccess::session(v).modelCount - 1;
    };
    // Each guide mode remembers where it was opened: End from GuideDuringGame must return to the
    // game and End from GuideFromPractice to Practice. That is why there are four guide modes and
    // four rows to leave them.
    const Transition table[] = {
        {"Registration Enter", [](CVellumioView& v) { type(v, "ANN"); }, vk::Return,
         ScreenMode::BetweenGames, kGray},
        {"Registration Home", none, vk::Home, ScreenMode::Practice, kGray},
        {"Registration F1", none, vk::F1, ScreenMode::GuideFromRegistration, kGuide},
        {"GuideFromRegistration End", guide(none), vk::End, ScreenMode::Registration, kTan},
        {"BetweenGames Space", toBetweenGames, vk::Space, ScreenMode::GameInProgress, kGray},
        {"BetweenGames Space after the last model", lastModelPlayed, vk::Space,
         ScreenMode::Registration, kTan},
        {"BetweenGames End", toBetweenGames, vk::End, ScreenMode::Registration, kTan},
        {"BetweenGames F1", toBetweenGames, vk::F1, ScreenMode::GuideBetweenGames, kGuide},
        {"GuideBetweenGames End", guide(toBetweenGames), vk::End, ScreenMode::BetweenGames, kGray},
        {"GameInProgress End", toGame, vk::End, ScreenMode::BetweenGames, kGray},
        {"GameInProgress F1", toGame, vk::F1, ScreenMode::GuideDuringGame, kGuide},
        {"GuideDuringGame End", guide(toGame), vk::End, ScreenMode::GameInProgress, kGray},
        {"Practice End", practice, vk::End, ScreenMode::Registration, kTan},
        {"Practice F1", practice, vk::F1, ScreenMode::GuideFromPractice, kGuide},
        {"GuideFromPractice End", guide(practice), vk::End, ScreenMode::Practice, kGray},
    };
    for (const Transition& t : table) {
        // A fresh harness for each row keeps a name, a roster entry or a dealt model from one row
        // out of the next.
        ViewHarness h;
        t.setup(*h);
        h->OnKeyDown(t.key);
        EXPECT_EQ(h->snapshot().session.screenMode, t.mode) << t.name;
        // The mode alone could change without a repaint, so the pixel confirms that the matching
        // screen was really painted.
        EXPECT_EQ(h->surface().pixel(2, 2), t.cornerColour) << t.name;
    }
}

// Which modes each key acts in, by column: Registration, BetweenGames, GameInProgress, Practice,
// and the four guide modes together ('X' acts, '-' does nothing).
TEST(KeyTable, EachKeyActsInItsModes) {
    constexpr ScreenMode kGuides[] = {ScreenMode::GuideFromRegistration,
                                      ScreenMode::GuideBetweenGames, ScreenMode::GuideDuringGame,
                                      ScreenMode::GuideFromPractice};
    // `modes` has one character for each column named above. For example "XX-X-" for Space means
    // it acts in Registration, BetweenGames and Practice, but neither in a game nor in a guide.
    struct Case {
        int key;
        const char* modes;
    };
    // Besides the working keys, the table holds the neighbours of the key ranges: '/' and ':' lie
    // just outside '0' to '9', and '@' and '[' just outside 'A' to 'Z'. A range that is one too
    // wide at either end fails here.
    const Case cases[] = {
        {vk::Back, "--XX-"},   {vk::Return, "X----"}, {vk::Space, "XX-X-"}, {vk::Prior, "X---X"},
        {vk::Next, "X---X"},   {vk::End, "-XXXX"},    {vk::Home, "X----"},  {vk::Insert, "-XXX-"},
        {vk::Delete, "XXXX-"}, {vk::F1, "XXXX-"},     {'0', "X----"},       {'9', "X----"},
        {'A', "X----"},        {'Z', "X----"},        {'/', "-----"},       {':', "-----"},
        {'@', "-----"},        {'[', "-----"},        {'a', "-----"},       {vk::Numpad0, "-----"},
        {vk::F1 + 1, "-----"}, {vk::Escape, "-----"}, {vk::Tab, "-----"},   {vk::Left, "-----"},
    };
    for (const Case& c : cases) {
        // The order of this array must match the first four characters of `modes`, because the
        // same index `i` reads both.
        const ScreenMode columns[] = {ScreenMode::Registration, ScreenMode::BetweenGames,
                                      ScreenMode::GameInProgress, ScreenMode::Practice};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(findKeyBinding(c.key, columns[i]) != nullptr, c.modes[i] == 'X')
                << "key " << c.key << " in " << columns[i];
        }
        // The fifth character answers for all four guide modes, so a key bound in just some of
        // them fails whichever letter the column holds.
        for (ScreenMode guide : kGuides) {
            EXPECT_EQ(findKeyBinding(c.key, guide) != nullptr, c.modes[4] == 'X')
                << "key " << c.key << " in " << guide;
        }
    }
}

TEST(KeyTable, NoKeyHasTwoRowsInOneMode) {
    // The four ordinary and four guide modes are taken as the values 0 to 7, so a new mode needs a
    // higher bound here.
    for (int m = 0; m < 8; ++m) {
        for (int key = 0; key < 256; ++key) {
            // Counts the rows directly instead of calling findKeyBinding, which gives back a
            // single binding and so cannot reveal a second row that covers the same key and mode.
            const auto rows = std::count_if(keyTable().begin(), keyTable().end(), [&](auto& b) {
                return key >= b.firstKey && key <= b.lastKey && b.modes.contains(ScreenMode(m));
            });
            EXPECT_LE(rows, 1) << "key " << key << " in " << ScreenMode(m);
        }
    }
}

// A key without a row in the mode leaves the screen, the state and the host as they were; only
// the caption is painted again.
TEST(KeyTable, KeysWithoutARowChangeNothing) {
    // The setups cover Registration, BetweenGames, a game, Practice and one guide. The first types
    // "AB" so that the name box holds something an ignored key could damage.
    const std::function<void(CVellumioView&)> setups[] = {
        [](CVellumioView& v) { type(v, "AB"); },
        toBetweenGames,
        toGame,
        [](CVellumioView& v) { v.OnKeyDown(vk::Home); },
        [](CVellumioView& v) {
            toGame(v);
            v.OnKeyDown(vk::F1);
        },
    };
    for (const auto& setup : setups) {
        ViewHarness h;
        setup(*h);
        const ScreenMode mode = h->snapshot().session.screenMode;
        // All the key codes go to the same view one after another. This is possible because an
        // ignored key must leave nothing behind; if one did, the checks of that very key would
        // report it.
        for (int key = 0; key < 256; ++key) {
            // Keys with a row do act and would change the state that the later codes are compared
            // with, so they are left out.
            if (findKeyBinding(key, mode) != nullptr) {
                continue;
            }
            // The state is taken again before each key, so a failure names the key that caused the
            // change and does not repeat for all the keys after it.
            const PixelImage before = h->surface().snapshot();
            const std::string name(h->snapshot().nameBox.name);
            const int page = h->snapshot().guide.page;
            // The setup and earlier keys have left sounds and other events in the host. Without
            // this the emptiness check below would fail on those.
            h.host.events.clear();
            h->OnKeyDown(key);
            EXPECT_EQ(h->snapshot().session.screenMode, mode) << "key " << key;
            EXPECT_TRUE(h->surface().snapshot() == before) << "key " << key << " in " << mode;
            EXPECT_TRUE(h.host.events.empty()) << "key " << key << " in " << mode;
            EXPECT_EQ(std::string(h->snapshot().nameBox.name), name) << "key " << key;
            EXPECT_EQ(h->snapshot().guide.page, page) << "key " << key;
        }
    }
}

TEST(Transitions, KeysThatDoNotMoveAMode) {
    struct Case {
        const char* name;
        std::function<void(CVellumioView&)> setup;
        int key;
    };
    // The rows mix two reasons for staying put: Enter in Registration has a binding but refuses an
    // empty name, while the other keys have no binding in the mode they are pressed in.
    const Case cases[] = {
        {"Enter with an empty name", [](CVellumioView&) {}, vk::Return},
        {"F1 in a guide", [](CVellumioView& v) { v.OnKeyDown(vk::F1); }, vk::F1},
        {"Home between games", toBetweenGames, vk::Home},
        {"Enter in a game", toGame, vk::Return},
        {"Space in a game", toGame, vk::Space},
    };
    for (const Case& c : cases) {
        ViewHarness h;
        c.setup(*h);
        const ScreenMode before = h->snapshot().session.screenMode;
        h->OnKeyDown(c.key);
        EXPECT_EQ(h->snapshot().session.screenMode, before) << c.name;
    }
    // The harnesses of the loop are gone by now, so a new one is needed to look at the message
    // that the refused Enter shows.
    ViewHarness h;
    h->OnKeyDown(vk::Return);
    EXPECT_EQ(h.host.messages(),
              std::vector<std::string>{
                  "Please select a name from the list or type one in and then press Enter."});
}

TEST(Keys, TypingANameInCapitals) {
    ViewHarness h;
    h->OnKeyDown('A');
    h->OnKeyDown('B');
    h->OnKeyDown('1');
    // The name is stored padded with spaces to 12 characters, and `length` counts the characters
    // typed. Comparing the whole string also checks the padding.
    EXPECT_EQ(std::string(h->snapshot().nameBox.name), "AB1         ");
    EXPECT_EQ(h->snapshot().nameBox.length, 3);
    EXPECT_EQ(h.host.sounds(), (std::vector<int>{101, 103, 103, 103}));
    // A typed space looks the same as the padding, so only `length` can show that it was taken:
    // the text stays "AB1" plus spaces while the count goes from 3 to 4.
    h->OnKeyDown(vk::Space);
    EXPECT_EQ(h->snapshot().nameBox.length, 4);
    // Four characters are in already, so these eight fill the box to exactly 12.
    type(*h, "CDEFGHIJ");
    h.host.events.clear();
    h->OnKeyDown('K');  // a 13th character is dropped, without a click
    EXPECT_EQ(std::string(h->snapshot().nameBox.name), "AB1 CDEFGHIJ");
    EXPECT_TRUE(h.host.sounds().empty());
    // Delete has to restore both halves of the name's state, the twelve spaces and the length 0.
    // With one of them left over, the next letter would land in the wrong place or be refused.
    h->OnKeyDown(vk::Delete);
    EXPECT_EQ(std::string(h->snapshot().nameBox.name), "            ");
    EXPECT_EQ(h->snapshot().nameBox.length, 0);
}

TEST(Keys, ANameCannotStartWithASpace) {
    ViewHarness h;
    // The box is still empty here, which is what makes the difference: the typing test above shows
    // that a space after other characters is accepted.
    h->OnKeyDown(vk::Space);
    EXPECT_EQ(h.host.messages(), std::vector<std::string>{"Names must not start with a space!"});
    EXPECT_EQ(h->snapshot().nameBox.length, 0);
    // The text goes to two places, the message box of the host and the session's own message, and
    // the two must agree.
    EXPECT_EQ(h->snapshot().session.message, "Names must not start with a space!");
}

TEST(Keys, APickedNameTakesNoTypingUntilDelete) {
    ViewHarness h;
    toBetweenGames(*h);
    // Back in Registration ANN is in the roster and can be picked. The Delete that follows empties
    // the name box, so the length checked after the click can come only from the click.
    h->OnKeyDown(vk::End);
    h->OnKeyDown(vk::Delete);
    const Rect row = h->snapshot().registration.m_rowRects[0];
    h->OnLButtonDown({row.left + 3, row.top + 2});
    // Picking sets the length to the full 12 although "ANN" has three letters. The box then counts
    // as full, so the 'Z' below is dropped by the same limit that drops a 13th typed character.
    EXPECT_EQ(h->snapshot().nameBox.length, 12);
    EXPECT_EQ(h->snapshot().roster.currentPlayer, 0);
    h->OnKeyDown('Z');
    EXPECT_EQ(std::string(h->snapshot().nameBox.name), "ANN         ");
    h->OnKeyDown(vk::Delete);
    h->OnKeyDown('Z');
    EXPECT_EQ(std::string(h->snapshot().nameBox.name), "Z           ");
}

TEST(Keys, BackspaceOnlyUndoesInAGameOrPractice) {
    ViewHarness h;
    toGame(*h);
    h->OnLButtonDown(iconHalfPoint(*h, 3, 0, true));
    ASSERT_EQ(h->snapshot().drawing.record.count(), 1);
    // Backspace is pressed inside the guide and the stroke is counted after End, so the check
    // shows that the guide neither undid the stroke nor lost it on the way back.
    h->OnKeyDown(vk::F1);
    h->OnKeyDown(vk::Back);
    h->OnKeyDown(vk::End);
    EXPECT_EQ(h->snapshot().drawing.record.count(), 1);
    h->OnKeyDown(vk::Back);
    EXPECT_EQ(h->snapshot().drawing.record.count(), 0);
    // The count goes up with each stroke taken back and later costs one point apiece in the score.
    // A Backspace on an empty record must therefore not raise it, or a player would pay for
    // nothing.
    EXPECT_EQ(h->snapshot().session.backspaceCount, 1);
    h->OnKeyDown(vk::Back);  // an empty record: nothing
    EXPECT_EQ(h->snapshot().session.backspaceCount, 1);
}

TEST(Keys, EveryKeyIsIgnoredDuringAShow) {
    ViewHarness h;
    toBetweenGames(*h);
    h->OnLButtonDown(centreOf(h->snapshot().layout.m_showSectionRects[0]));
    ASSERT_EQ(h->snapshot().session.showState, ShowState::ShowFast);
    // Even a key without a row repaints the caption when no show runs. The marker text that
    // survives below shows that a running show stops the key before that step.
    h.host.setCaption("before");
    // 'A' is cast so that the braced list has a single element type, which the range-for needs to
    // deduce it.
    for (int key : {vk::F1, vk::End, vk::Space, vk::Insert, int('A')}) {
        h->OnKeyDown(key);
    }
    EXPECT_EQ(h->snapshot().session.screenMode, ScreenMode::BetweenGames);
    EXPECT_EQ(h->snapshot().session.showState, ShowState::ShowFast);
    EXPECT_EQ(h.host.caption(), "before");
}

TEST(Keys, InsertAndDeleteShowAndHideTheInstructionsKeepingTheDrawing) {
    ViewHarness h;
    toGame(*h);
    h->OnLButtonDown(iconHalfPoint(*h, 3, 0, true));
    // The pixel eight to the right of the drawing centre lies on the stroke just drawn. It is the
    // probe for whether the drawing is on the screen.
    const Rgb stroke = h->surface().pixel(h->snapshot().drawing.drawCentre.x + 8,
                                          h->snapshot().drawing.drawCentre.y);
    EXPECT_EQ(stroke, kPalette.greenStroke);
    EXPECT_EQ(h->snapshot().session.instructionsShown, 0);
    h->OnKeyDown(vk::Delete);  // hidden already: nothing
    EXPECT_EQ(h->snapshot().session.instructionsShown, 0);
    h->OnKeyDown(vk::Insert);
    EXPECT_EQ(h->snapshot().session.instructionsShown, 1);
    // A second Insert must leave the flag at 1: it is a shown-or-hidden state and not a counter,
    // so one Delete is enough to hide the instructions.
    h->OnKeyDown(vk::Insert);
    EXPECT_EQ(h->snapshot().session.instructionsShown, 1);
    h->OnKeyDown(vk::Delete);
    EXPECT_EQ(h->snapshot().session.instructionsShown, 0);
    // Hiding the instructions has to bring the stroke back to the screen, and the record must
    // still hold it exactly once, so the repaint may not enter it a second time.
    EXPECT_EQ(h->surface().pixel(h->snapshot().drawing.drawCentre.x + 8,
                                 h->snapshot().drawing.drawCentre.y),
              stroke);
    EXPECT_EQ(h->snapshot().drawing.record.kindCount(49), 1);
}

// Undo paints the instructions again over themselves; they must not grow darker each time.
TEST(Keys, UndoWithTheInstructionsShownLeavesThemAsTheyWere) {
    ViewHarness h;
    toGame(*h);
    h->OnKeyDown(vk::Insert);
    const Point green = iconHalfPoint(*h, 3, 0, true);
    h->OnLButtonDown(green);
    h->OnKeyDown(vk::Back);
    // The reference picture is taken after the first undo and not before the first stroke, so the
    // test compares one undo with the next ones. Three more rounds then let a small change add up.
    const PixelImage once = h->surface().snapshot();
    for (int i = 0; i < 3; ++i) {
        h->OnLButtonDown(green);
        h->OnKeyDown(vk::Back);
    }
    EXPECT_EQ(h->surface().image(), once);
}

TEST(Paging, RosterWrapsAtBothEnds) {
    // 25 players, 10 a page: down 0, 10, 20, 0; up from 0: 20, 10, 0.
    EXPECT_EQ(rosterPageDown(0, 10, 25), 10);
    // The arguments are the first visible row, the rows on a page and the number of players. From
    // 20 the next page would begin at 30, beyond 25 players, so it goes back to 0.
    EXPECT_EQ(rosterPageDown(10, 10, 25), 20);
    EXPECT_EQ(rosterPageDown(20, 10, 25), 0);
    // Paging up from the top goes to the last page that holds a player: with 25 players and 10 a
    // page it begins at row 20 and shows five of them.
    EXPECT_EQ(rosterPageUp(0, 10, 25), 20);
    EXPECT_EQ(rosterPageUp(20, 10, 25), 10);
    EXPECT_EQ(rosterPageUp(10, 10, 25), 0);
    // Exactly 20 players: up from 0 shows 10, not an empty page at 20.
    EXPECT_EQ(rosterPageUp(0, 10, 20), 10);
    // When a page holds more rows than there are players, the last page is also the first, so
    // paging up stays at 0.
    EXPECT_EQ(rosterPageUp(0, 30, 20), 0);
}

TEST(Paging, GuideWrapsAtBothEnds) {
    // Guide pages are numbered from 1 and the limit itself is not a page: with a limit of 8 the
    // pages are 1 to 7, so up from 1 gives 7 and down from 7 gives 1.
    EXPECT_EQ(guidePageUp(1, 8), 7);
    EXPECT_EQ(guidePageDown(7, 8), 1);
    EXPECT_EQ(guidePageDown(3, 8), 4);
    ViewHarness h;
    h->OnKeyDown(vk::F1);
    // With a limit of 2 there would be a single page, and wrapping could not be told from doing
    // nothing.
    ASSERT_GT(h->snapshot().guide.pageLimit, 2);
    h->OnKeyDown(vk::Prior);
    EXPECT_EQ(h->snapshot().guide.page, h->snapshot().guide.pageLimit - 1);
    h->OnKeyDown(vk::Next);
    EXPECT_EQ(h->snapshot().guide.page, 1);
}

TEST(Paging, RosterKeysDoNothingWhenEveryoneFitsOnePage) {
    ViewHarness h;
    // Signing in adds ANN, so the roster holds one player and there is no other page to turn to.
    // Both directions must keep row 0 at the top and not wrap to an empty page.
    toBetweenGames(*h);
    h->OnKeyDown(vk::End);
    h->OnKeyDown(vk::Next);
    EXPECT_EQ(h->snapshot().roster.firstVisibleRow, 0);
    h->OnKeyDown(vk::Prior);
    EXPECT_EQ(h->snapshot().roster.firstVisibleRow, 0);
}

TEST(Mouse, HeadingsSortAndTheBestHeadingAlternates) {
    ViewHarness h;
    const RegistrationScreenSnapshot& screen = h->snapshot().registration;
    const Point best = centreOf(screen.m_headingRects[4]);
    h->OnLButtonDown(best);
    EXPECT_EQ(h->snapshot().roster.sortKey, SortKey::BestFirst);
    // The same heading gives two orders. The first click selects BestFirst, and each further click
    // swaps it with BestLast.
    h->OnLButtonDown(best);
    EXPECT_EQ(h->snapshot().roster.sortKey, SortKey::BestLast);
    h->OnLButtonDown(best);
    EXPECT_EQ(h->snapshot().roster.sortKey, SortKey::BestFirst);
    h->OnLButtonDown(centreOf(screen.m_headingRects[0]));
    EXPECT_EQ(h->snapshot().roster.sortKey, SortKey::ByName);
    // The previous click left ByName, so an unchanged key here shows that this heading is ignored.
    h->OnLButtonDown(centreOf(screen.m_headingRects[2]));  // #Games takes no clicks
    EXPECT_EQ(h->snapshot().roster.sortKey, SortKey::ByName);
    h->OnLButtonDown(centreOf(screen.m_headingRects[5]));
    EXPECT_EQ(h->snapshot().roster.sortKey, SortKey::ByPercent);
}

TEST(Mouse, AClickBelowTheLastRowPicksNobody) {
    ViewHarness h;
    toBetweenGames(*h);
    h->OnKeyDown(vk::End);
    // Leaving the session is followed by Delete so that the name box is empty. A length other than
    // 0 after a click would then mean that a row was picked.
    h->OnKeyDown(vk::Delete);
    const Rect row = h->snapshot().registration.m_rowRects[0];
    // This point lies one and a half row heights below the first row, where no player is listed.
    // Only the first row is filled, with ANN.
    h->OnLButtonDown({row.left + 5, row.bottom + row.height() / 2 + row.height()});
    EXPECT_EQ(h->snapshot().nameBox.length, 0);
    h->OnLButtonDown({row.left + 5, row.bottom});  // the row's own bottom edge takes no click
    EXPECT_EQ(h->snapshot().nameBox.length, 0);
}

TEST(Mouse, ShowButtonRules) {
    ViewHarness h;
    toBetweenGames(*h);
    const LayoutSnapshot& layout = h->snapshot().layout;
    // The Show button has three parts, indexed 0 for fast, 1 for slow and 2 for off. The other
    // tests use the same numbers.
    const Point fast = centreOf(layout.m_showSectionRects[0]);
    const Point slow = centreOf(layout.m_showSectionRects[1]);
    const Point off = centreOf(layout.m_showSectionRects[2]);
    h->OnLButtonDown(off);  // OFF while off: nothing
    EXPECT_EQ(h->snapshot().session.showState, ShowState::ShowOff);
    h->OnLButtonDown(slow);
    EXPECT_EQ(h->snapshot().session.showState, ShowState::ShowSlow);
    EXPECT_EQ(h.host.timerPeriod(ShowTimer), kShowSlowPeriodMs);
    // The index is 1 straight after the click because the first model is shown at once and not on
    // the first tick. The tick below moves it to 2.
    EXPECT_EQ(h->snapshot().session.showIndex, 1);
    h->OnTimer(ShowTimer);
    EXPECT_EQ(h->snapshot().session.showIndex, 2);
    h->OnLButtonDown(fast);  // a change of speed keeps the place
    EXPECT_EQ(h->snapshot().session.showState, ShowState::ShowFast);
    EXPECT_EQ(h.host.timerPeriod(ShowTimer), kShowFastPeriodMs);
    EXPECT_EQ(h->snapshot().session.showIndex, 2);
    // Clicking the speed that is already running is harmless: the show goes on in the same state.
    h->OnLButtonDown(fast);
    EXPECT_EQ(h->snapshot().session.showState, ShowState::ShowFast);
    h->OnLButtonDown(off);
    EXPECT_EQ(h->snapshot().session.showState, ShowState::ShowOff);
    EXPECT_FALSE(h.host.timerRunning(ShowTimer));
    // OFF also puts the index back to 0, unlike a change of speed, so the next show begins from
    // the first model.
    EXPECT_EQ(h->snapshot().session.showIndex, 0);
}

TEST(Mouse, TheShowButtonIsInertDuringAGameAndGuideClicksDoNothing) {
    ViewHarness h;
    toGame(*h);
    // Unavailable is a state of its own, different from ShowOff. In ShowOff the same click on the
    // fast part would start a show and its timer.
    EXPECT_EQ(h->snapshot().session.showState, ShowState::ShowUnavailable);
    h->OnLButtonDown(centreOf(h->snapshot().layout.m_showSectionRects[0]));
    EXPECT_EQ(h->snapshot().session.showState, ShowState::ShowUnavailable);
    EXPECT_FALSE(h.host.timerRunning(ShowTimer));
    // The point is an icon on the play screen. The guide covers it afterwards, and the click must
    // then neither enter a stroke nor paint one.
    const Point green = iconHalfPoint(*h, 0, 0, true);
    h->OnKeyDown(vk::F1);
    const PixelImage before = h->surface().snapshot();
    h->OnLButtonDown(green);
    EXPECT_EQ(h->snapshot().drawing.record.count(), 0);
    EXPECT_EQ(h->surface().image(), before);
}

TEST(Mouse, ARunningShowBlocksDrawingInPractice) {
    ViewHarness h;
    h->OnKeyDown(vk::Home);
    const Point green = iconHalfPoint(*h, 3, 0, true);
    h->OnLButtonDown(centreOf(h->snapshot().layout.m_showSectionRects[0]));
    h->OnLButtonDown(green);
    EXPECT_EQ(h->snapshot().drawing.record.count(), 0);
    h->OnLButtonDown(centreOf(h->snapshot().layout.m_showSectionRects[2]));
    // The same point that was refused during the show now enters a stroke, which proves that the
    // show was the reason for the refusal and not a click beside the icon.
    h->OnLButtonDown(green);
    EXPECT_EQ(h->snapshot().drawing.record.count(), 1);
}

TEST(Mouse, TheClockSwitchTogglesOnlyDuringAGame) {
    ViewHarness h;
    toGame(*h);
    const Point sw = centreOf(h->snapshot().layout.m_switchRect);
    const Rect& r = h->snapshot().layout.m_switchRect;
    // Copies just the switch's own rectangle, so changes elsewhere on the screen, such as the
    // clock faces, do not enter the comparison.
    auto picture = [&] { return h->surface().image().copy(r.left, r.top, r.width(), r.height()); };
    const PixelImage on = picture();
    h->OnLButtonDown(sw);
    // The setting is kept in the current player's record and not in the session, so it is looked
    // up through the roster.
    EXPECT_EQ(h->snapshot().roster.players[h->snapshot().roster.currentPlayer].clockOff, 1);
    const PixelImage off = picture();
    EXPECT_NE(off, on);
    h->OnLButtonDown(sw);
    EXPECT_EQ(h->snapshot().roster.players[h->snapshot().roster.currentPlayer].clockOff, 0);
    EXPECT_EQ(picture(), on);
    // After End the game is over. The same click that worked twice above must now leave the
    // setting at 0.
    h->OnKeyDown(vk::End);
    h->OnLButtonDown(sw);
    EXPECT_EQ(h->snapshot().roster.players[h->snapshot().roster.currentPlayer].clockOff, 0);
}

TEST(Mouse, WithTheRecordFullEveryClickShowsTheLimitAndTheScreenRecovers) {
    ViewHarness h;
    toGame(*h);
    fillRecord(*h);
    // The switch would toggle on this click in a normal game. With the record full the limit
    // message comes instead and clockOff stays 0, so the limit is looked at before the place of
    // the click.
    h->OnLButtonDown(centreOf(h->snapshot().layout.m_switchRect));
    EXPECT_EQ(h->snapshot().roster.players[h->snapshot().roster.currentPlayer].clockOff, 0);
    EXPECT_EQ(h.host.messages(), std::vector<std::string>{"Too many strokes. See instructions."});
}

// While a message box is open the clocks go on; the game continues when it is closed.
TEST(Timers, ClocksTickWhileAMessageIsOpen) {
    ViewHarness h;
    toGame(*h);
    fillRecord(*h);
    // The callback runs while the message is open, which means that OnTimer is entered while
    // OnLButtonDown has not yet returned. State that the click handler reads after the message may
    // therefore have moved on.
    h.host.duringMessage = [&](const std::string&) {
        h->OnTimer(ClockTimer);
        h->OnTimer(ClockTimer);
    };
    h->OnLButtonDown(iconHalfPoint(*h, 3, 0, true));
    EXPECT_EQ(h->snapshot().clocks.elapsedSeconds, 2);
    EXPECT_EQ(h->snapshot().session.screenMode, ScreenMode::GameInProgress);
}

TEST(Timers, FacesLagTheirCountersByOneTick) {
    ViewHarness h;
    toGame(*h);
    // The standard time depends on the model dealt, so the expected values are worked out from it
    // and not written as numbers.
    const int standard = h->snapshot().models.m_standardTime;
    // Two ticks follow, and the countdown must not reach zero within them, where it would stop.
    ASSERT_GT(standard, 2);
    EXPECT_EQ(h->snapshot().clocks.shownCountdown, standard);
    h->OnTimer(ClockTimer);
    EXPECT_EQ(h->snapshot().clocks.countdownSeconds, standard - 1);
    // A tick shows the old value and then counts. With a standard time of 180, the first tick
    // leaves 179 in the counter and "000180" on the face, and the second shows "000179". Text 0 is
    // the countdown and text 1 the elapsed time.
    EXPECT_EQ(h->snapshot().clocks.texts[0], QString::asprintf("%6.6i", standard).toStdString());
    h->OnTimer(ClockTimer);
    EXPECT_EQ(h->snapshot().clocks.texts[0],
              QString::asprintf("%6.6i", standard - 1).toStdString());
    EXPECT_EQ(h->snapshot().clocks.texts[1], "000001");
}

TEST(Timers, TheCountdownStopsAtZeroAndTheElapsedCountGoesOn) {
    ViewHarness h;
    toGame(*h);
    const int standard = h->snapshot().models.m_standardTime;
    // Runs four ticks past the standard time. A countdown without a floor would end at -4, while
    // the elapsed count must include those four seconds.
    for (int i = 0; i < standard + 4; ++i) {
        h->OnTimer(ClockTimer);
    }
    EXPECT_EQ(h->snapshot().clocks.elapsedSeconds, standard + 4);
    EXPECT_EQ(h->snapshot().clocks.countdownSeconds, 0);
}

TEST(Timers, WithTheSwitchOffTheFacesFreezeButScoringUsesTheTimeUsed) {
    ViewHarness h;
    toGame(*h);
    const int standard = h->snapshot().models.m_standardTime;
    h->OnLButtonDown(centreOf(h->snapshot().layout.m_switchRect));
    for (int i = 0; i < 5; ++i) {
        h->OnTimer(ClockTimer);
    }
    h->OnKeyDown(vk::End);
    // The faces keep the values they had when the switch went off, but the counters behind them
    // run on. The judge takes its 5 seconds from the counters, so hiding the clock does not make
    // the time free.
    EXPECT_EQ(h->snapshot().clocks.shownCountdown, standard);
    EXPECT_EQ(h->snapshot().clocks.shownElapsed, 0);
    EXPECT_EQ(h->snapshot().clocks.texts[1], "000000");
    EXPECT_EQ(h->snapshot().judging.m_timeUsed, 5);
}

TEST(Timers, TicksOfOtherTimersDoNothing) {
    ViewHarness h;
    toGame(*h);
    const PixelImage before = h->surface().snapshot();
    // Neither the elapsed count nor a single pixel may change for a timer id that the view does
    // not use.
    h->OnTimer(7);
    EXPECT_EQ(h->snapshot().clocks.elapsedSeconds, 0);
    EXPECT_EQ(h->surface().image(), before);
}

TEST(Timers, AFastShowPresentsEveryModelForOnePeriodThenClears) {
    ViewHarness h;
    toBetweenGames(*h);
    h->OnLButtonDown(centreOf(h->snapshot().layout.m_showSectionRects[0]));
    int ticks = 0;
    // The bound of 100 ticks ends the loop if the show never stops, so the test fails at the count
    // below and does not hang.
    while (h->snapshot().session.showState == ShowState::ShowFast && ticks < 100) {
        h->OnTimer(ShowTimer);
        ++ticks;
    }
    EXPECT_EQ(
        ticks,
        h->snapshot().session.modelCount);  // 29 more models, then the tick that ends the show
    EXPECT_FALSE(h.host.timerRunning(ShowTimer));
    // The centre of the model area is back to the background colour, so the last model shown was
    // wiped as well as the timer stopped.
    const Point c = centreOf(h->snapshot().layout.m_modelArea);
    EXPECT_EQ(h->surface().pixel(c.x, c.y), kTan);
}

TEST(Timers, AShowBeforeTheFirstGameDealsInTheSameOrder) {
    ViewHarness h;
    toBetweenGames(*h);
    h->OnLButtonDown(centreOf(h->snapshot().layout.m_showSectionRects[0]));
    const std::string firstShown = h->snapshot().models.m_modelName;
    // The show has to be switched off first, since keys are ignored while it runs and the Space
    // below would start no game.
    h->OnLButtonDown(centreOf(h->snapshot().layout.m_showSectionRects[2]));
    h->OnKeyDown(vk::Space);
    // During a show the name text carries a colon and more after the model's name. The comparison
    // therefore cuts it to the length of the game's name plus one and expects that name followed
    // by ":".
    EXPECT_EQ(firstShown.substr(0, h->snapshot().models.m_modelName.size() + 1),
              h->snapshot().models.m_modelName + ":");
}

TEST(Timers, AfterAShowBetweenGamesTheCurrentModelIsBack) {
    ViewHarness h;
    toGame(*h);
    const std::string current = h->snapshot().models.m_modelName;
    h->OnKeyDown(vk::End);
    h->OnLButtonDown(centreOf(h->snapshot().layout.m_showSectionRects[0]));
    // The show's text differs from the plain name even when both are for the same model, because
    // of the colon after it. This check therefore says that the show replaced the text, not that
    // another model came up.
    EXPECT_NE(h->snapshot().models.m_modelName, current);
    h->OnLButtonDown(centreOf(h->snapshot().layout.m_showSectionRects[2]));
    EXPECT_EQ(h->snapshot().models.m_modelName, current);
}

// A repaint stops a running Show; the results beside it stay those of the judged game, pixel for
// pixel, and the model area gets the game's model back.
TEST(Timers, ARepaintDuringAShowKeepsTheJudgedGamesResults) {
    ViewHarness h;
    toGame(*h);
    const std::string model = h->snapshot().models.m_modelName;
    h->OnKeyDown(vk::End);
    const Rect r = h->snapshot().layout.m_resultsArea;
    // Takes the results rectangle alone: the model area beside it changes with every tick of the
    // show and would spoil a comparison of the whole screen.
    auto results = [&] { return h->surface().image().copy(r.left, r.top, r.width(), r.height()); };
    const PixelImage judged = results();
    h->OnLButtonDown(centreOf(h->snapshot().layout.m_showSectionRects[0]));
    // Four ticks bring other models up, so that the show's data has overwritten the shown model
    // before the repaint has to restore the judged one.
    for (int i = 0; i < 4; ++i) {
        h->OnTimer(ShowTimer);
    }
    ASSERT_NE(h->snapshot().models.m_modelName, model);
    h.paint();
    EXPECT_EQ(h->snapshot().session.showState, ShowState::ShowOff);
    EXPECT_EQ(h->snapshot().models.m_modelName, model);
    EXPECT_TRUE(results() == judged);
}

TEST(Session, GamesDealTheOrderAndTheLastOneEndsTheSession) {
    ViewHarness h;
    toBetweenGames(*h);
    for (int n = 0; n < h->snapshot().session.modelCount; ++n) {
        h->OnKeyDown(vk::Space);
        ASSERT_EQ(h->snapshot().session.screenMode, ScreenMode::GameInProgress);
        // The position counts from 0 and moves when a game starts, so game n of the loop stands at
        // position n.
        EXPECT_EQ(h->snapshot().session.sessionPos, n);
        h->OnKeyDown(vk::End);
    }
    EXPECT_EQ(h->snapshot().session.message,
              "Done. Press the Space bar or the End key to return to Registration.");
    // Every game is ended without a stroke and still counts, so the player's total equals the
    // number of models.
    EXPECT_EQ(h->snapshot().roster.players[0].gameCount, h->snapshot().session.modelCount);
    h->OnKeyDown(vk::Space);
    EXPECT_EQ(h->snapshot().session.screenMode, ScreenMode::Registration);
    // Returning to Registration also drops the current model, so nothing of the finished session
    // is left for the next player.
    EXPECT_EQ(h->snapshot().session.hasCurrentModel, 0);
}

TEST(Session, TheGuideDuringAGameKeepsTheClockRunning) {
    ViewHarness h;
    toGame(*h);
    h->OnLButtonDown(iconHalfPoint(*h, 3, 0, true));
    h->OnKeyDown(vk::F1);
    const PixelImage guide = h->surface().snapshot();
    // The two ticks come while the guide covers the screen. They must be counted without being
    // painted, and the elapsed check after End confirms that they were.
    h->OnTimer(ClockTimer);
    h->OnTimer(ClockTimer);
    EXPECT_EQ(h->surface().image(), guide);  // the clocks do not paint over the guide
    h->OnKeyDown(vk::End);
    EXPECT_EQ(h->snapshot().clocks.elapsedSeconds, 2);
    EXPECT_EQ(h->snapshot().session.screenMode, ScreenMode::GameInProgress);
    // The stroke is back on the screen after the guide, painted again from the record.
    EXPECT_EQ(h->surface().pixel(h->snapshot().drawing.drawCentre.x + 8,
                                 h->snapshot().drawing.drawCentre.y),
              kPalette.greenStroke);
}

TEST(Session, ARepaintEndsARunningShow) {
    ViewHarness h;
    // Practice is used here, while the earlier repaint test runs its show between games. Both must
    // end in ShowOff, and the timer has to stop too, or later ticks would arrive for a show that
    // is over.
    h->OnKeyDown(vk::Home);
    h->OnLButtonDown(centreOf(h->snapshot().layout.m_showSectionRects[1]));
    ASSERT_EQ(h->snapshot().session.showState, ShowState::ShowSlow);
    h.paint();
    EXPECT_EQ(h->snapshot().session.showState, ShowState::ShowOff);
    EXPECT_FALSE(h.host.timerRunning(ShowTimer));
}

TEST(Session, AGameWithoutARunningClockIsScoredAsOneSecond) {
    ViewHarness h;
    toBetweenGames(*h);
    // Makes the host refuse to start timers. The game must begin all the same, with its clock
    // marked as not running.
    h.host.failTimerStarts = true;
    h->OnKeyDown(vk::Space);
    EXPECT_EQ(h->snapshot().clocks.timerRunning, 0);
    h->OnKeyDown(vk::End);
    // With no ticks the elapsed count is 0, but the judge uses 1. The time quotient divides the
    // standard time by the time used, so a zero must not reach it.
    EXPECT_EQ(h->snapshot().judging.m_timeUsed, 1);
}

TEST(Session, AFailedShowStartKeepsTheModelShown) {
    ViewHarness h;
    toBetweenGames(*h);
    h.host.failTimerStarts = true;
    const LayoutSnapshot& layout = h->snapshot().layout;
    h->OnLButtonDown(centreOf(layout.m_showSectionRects[0]));
    // The state changes to ShowFast although the timer was refused. The first model stays on the
    // screen with no tick to replace it, and the OFF part still ends the show.
    EXPECT_EQ(h->snapshot().session.showState, ShowState::ShowFast);
    const PixelImage shown = h->surface().snapshot();
    h->OnLButtonDown(centreOf(layout.m_showSectionRects[1]));  // restart fails: old picture stays
    EXPECT_EQ(h->snapshot().session.showState, ShowState::ShowSlow);
    EXPECT_EQ(h->surface().image(), shown);
    h->OnLButtonDown(centreOf(layout.m_showSectionRects[2]));
    EXPECT_EQ(h->snapshot().session.showState, ShowState::ShowOff);
}

TEST(Session, PracticeSpaceClearsTheDrawing) {
    ViewHarness h;
    h->OnKeyDown(vk::Home);
    h->OnLButtonDown(iconHalfPoint(*h, 3, 0, true));
    ASSERT_EQ(h->snapshot().drawing.record.count(), 1);
    h->OnKeyDown(vk::Space);
    // Space works in Practice as a fresh start: it empties the record, leaves the instructions
    // hidden and repaints the drawing area.
    EXPECT_EQ(h->snapshot().drawing.record.count(), 0);
    EXPECT_EQ(h->snapshot().session.instructionsShown, 0);
    EXPECT_EQ(h->surface().pixel(h->snapshot().drawing.drawCentre.x + 8,
                                 h->snapshot().drawing.drawCentre.y),
              kPalette.drawArea);
    // One pixel beside the centre is black and not the area's background, so clearing leaves the
    // mark at the drawing centre in place while the stroke at eight pixels is gone.
    EXPECT_EQ(h->surface().pixel(h->snapshot().drawing.drawCentre.x + 1,
                                 h->snapshot().drawing.drawCentre.y),
              rgb(0, 0, 0));
}

}  // namespace
}  // namespace vellumio
