// The game's fixed-size arrays at their edges, driven through the view's handlers: the drawing
// record full and replayed, the roster full and signed into again and again, and a client tall
// enough for more roster rows than the row rectangles hold.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "strokes/icon_panel_geometry.h"
#include "strokes/stroke_kinds.h"
#include "tests/support/view_access.h"
#include "tests/support/view_harness.h"

namespace vellumio {
namespace {

using testing::strokePoint;
using testing::ViewHarness;

void press(CVellumioView& v, const std::string& keys) {
    for (char c : keys) {
        v.OnKeyDown(c);
    }
}

// Signs the name in from the Registration Screen and goes back there.
void signIn(CVellumioView& v, const std::string& name) {
    v.OnKeyDown(vk::Delete);
    press(v, name);
    v.OnKeyDown(vk::Return);
    ASSERT_EQ(v.snapshot().session.screenMode, ScreenMode::BetweenGames) << name;
    v.OnKeyDown(vk::End);
    ASSERT_EQ(v.snapshot().session.screenMode, ScreenMode::Registration) << name;
}

std::string nameOf(int i) {
    return "N" + std::to_string(i);
}

std::string trimmed(const char* name) {
    std::string s = name;
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

TEST(Bounds, FullRecordReplaysAndUndoesThroughItsScratchEntry) {
    ViewHarness h;
    CVellumioView& v = *h;
    press(v, "ANN");
    v.OnKeyDown(vk::Return);
    v.OnKeyDown(vk::Space);
    ASSERT_EQ(v.snapshot().session.screenMode, ScreenMode::GameInProgress);
    // Out and back over every Icon: 400 records, no kind past its limit.
    for (int i = 0; i < kMaxRecords / 2; ++i) {
        const int row = (i / kIconColumns) % kIconRows;
        const int column = i % kIconColumns;
        v.OnLButtonDown(strokePoint(v, GreenIconCodes[row][column]));
        v.OnLButtonDown(strokePoint(v, PinkIconCodes[row][column]));
    }
    const DrawingSnapshot& drawing = v.snapshot().drawing;
    const DrawingRecord& record = drawing.record;
    ASSERT_EQ(record.count(), kMaxRecords);
    const Point pen = drawing.pen.position();
    const Point firstStart = record.strokeStart(0);
    h.host.events.clear();

    // The 401st click shows the limit and the screen is recovered: a replay of all 400 records,
    // whose strokes write only the scratch entry at index 400.
    v.OnLButtonDown(strokePoint(v, 9));
    EXPECT_EQ(h.host.messages(), std::vector<std::string>{"Too many strokes. See instructions."});
    EXPECT_EQ(record.count(), kMaxRecords);
    EXPECT_EQ(drawing.pen.position(), pen);
    EXPECT_EQ(record.strokeStart(0), firstStart);
    int kinds = 0;
    for (int k = 1; k <= kStrokeKindCount; ++k) {
        EXPECT_LE(record.kindCount(k), kMaxLikeStrokes) << k;
        kinds += record.kindCount(k);
    }
    EXPECT_EQ(kinds, kMaxRecords);

    // Undo at the edge replays 399, and the freed slot takes one click more, but not two.
    v.OnKeyDown(vk::Back);
    EXPECT_EQ(record.count(), kMaxRecords - 1);
    v.OnLButtonDown(strokePoint(v, GreenIconCodes[1][3]));
    EXPECT_EQ(record.count(), kMaxRecords);
    h.host.events.clear();
    v.OnLButtonDown(strokePoint(v, PinkIconCodes[1][3]));
    EXPECT_EQ(record.count(), kMaxRecords);
    EXPECT_EQ(h.host.messages().size(), 1u);
}

TEST(Bounds, FullRosterStaysAtOneHundredThroughManySignIns) {
    ViewHarness h;
    CVellumioView& v = *h;
    for (int i = 0; i < kRosterCapacity; ++i) {
        signIn(v, nameOf(i));
    }
    ASSERT_EQ(v.snapshot().roster.playerCount, kRosterCapacity);
    // Give every player but one a best game, so each new name replaces the newest player.
    for (int i = 0; i < kRosterCapacity; ++i) {
        ViewAccess::roster(v).players[i].bestGame = 50 + i;
    }
    for (int extra = 0; extra < 12; ++extra) {
        h.host.events.clear();
        signIn(v, "X" + std::to_string(extra));
        ASSERT_EQ(h.host.messages().size(), 1u);
        EXPECT_EQ(v.snapshot().roster.playerCount, kRosterCapacity);
        EXPECT_EQ(v.snapshot().roster.currentPlayer, 0);
        EXPECT_EQ(trimmed(v.snapshot().roster.players[0].name), "X" + std::to_string(extra));
        // Slot 100 is cleared with the others and never holds a player.
        EXPECT_EQ(trimmed(v.snapshot().roster.players[kRosterCapacity].name), "");
        std::set<std::string> names;
        for (int i = 0; i < kRosterCapacity; ++i) {
            names.insert(v.snapshot().roster.players[i].name);
        }
        EXPECT_EQ(names.size(), std::size_t(kRosterCapacity));
    }
    // The newcomers replaced each other: every original player but the lowest is still there.
    std::set<std::string> names;
    for (int i = 0; i < kRosterCapacity; ++i) {
        names.insert(trimmed(v.snapshot().roster.players[i].name));
    }
    EXPECT_EQ(names.count("X11"), 1u);
    EXPECT_EQ(names.count("X10"), 0u);
    EXPECT_EQ(names.count(nameOf(99)), 1u);
}

TEST(Bounds, TallClientLaysOutNoMoreRowsThanTheRowRectangles) {
    ViewHarness h({1024, 2600});
    CVellumioView& v = *h;
    for (int i = 0; i < kRosterCapacity; ++i) {
        signIn(v, nameOf(i));
    }
    v.OnDraw(h.size);
    // The page would hold more rows than there are rectangles for them.
    const int rowHeight = v.snapshot().layout.m_rowCharSize.height;
    ASSERT_GT(rowHeight, 0);
    const RegistrationScreenSnapshot& screen = v.snapshot().registration;
    const int room = screen.m_registrationInstructionRect.top - 2 * screen.m_titleCharSize.height -
                     screen.m_rowRects[0].top;
    ASSERT_GT(room / rowHeight, kMaxRowRects);
    EXPECT_EQ(screen.m_rowsPerPage, kMaxRowRects);
    EXPECT_EQ(screen.m_rowsLaidOut, kMaxRowRects);

    // The last row takes its click; Page Down shows the ten players left, Page Up the first 90.
    const Rect last = screen.m_rowRects[kMaxRowRects - 1];
    v.OnLButtonDown({last.left + 5, (last.top + last.bottom) / 2});
    EXPECT_EQ(v.snapshot().roster.currentPlayer, kMaxRowRects - 1);
    v.OnKeyDown(vk::Next);
    EXPECT_EQ(v.snapshot().roster.firstVisibleRow, kMaxRowRects);
    EXPECT_EQ(screen.m_rowsLaidOut, kRosterCapacity - kMaxRowRects);
    v.OnKeyDown(vk::Prior);
    EXPECT_EQ(v.snapshot().roster.firstVisibleRow, 0);
    EXPECT_EQ(screen.m_rowsLaidOut, kMaxRowRects);
}

}  // namespace
}  // namespace vellumio
