// The stroke engine on a Play Screen: painting each kind, the limit probe, the Starting Point dot,
// the Icon panel, the drawing record's limits, undo and replay, all read back from the surface.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <sstream>
#include <string>
#include <vector>

#include "strokes/icon_panel_geometry.h"
#include "strokes/stroke_kinds.h"
#include "strokes/stroke_painter.h"
#include "tests/support/view_access.h"
#include "tests/support/view_harness.h"

namespace vellumio {
namespace {

using testing::strokePoint;
using testing::ViewHarness;

// The colour of the Starting Point dot, by which the tests find its arms on the surface.
constexpr Rgb kBlack = rgb(0, 0, 0);

// The Play Screen of a Practice Session with its instructions cleared off the drawing area, as
// Space leaves it: regions, Icon panel and the Starting Point at the centre.
void openPracticeScreen(ViewHarness& h) {
    // Can be called again in the middle of a test to start over with an empty record. The events
    // are cleared last, so that a later check for an empty list sees just what the test itself
    // caused.
    CVellumioView& v = *h;
    v.StartPracticeSession();
    v.ClearPractice();
    h.host.events.clear();
}

// The player's drawing, for reading.
const DrawingSnapshot& drawing(const CVellumioView& v) {
    // Hands out a reference, so a test that compares before and after has to copy the value it
    // needs before it acts.
    return v.snapshot().drawing;
}

// Goes through RecordClick as a player's click does, so the stroke is subject to the record limits
// and the limit probe. ClickHandled does not mean that the stroke was drawn: a refused one returns
// it too, and strokeAccepted tells them apart.
ClickOutcome clickKind(CVellumioView& v, int code) {
    return v.RecordClick(strokePoint(v, code));
}

::testing::AssertionResult sameImage(const PixelImage& want, const PixelImage& got) {
    // Checked first because the loops below take their bounds from want and read the same
    // coordinates in got.
    if (want.size() != got.size()) {
        return ::testing::AssertionFailure() << "sizes differ";
    }
    int differing = 0;
    std::ostringstream first;
    for (int y = 0; y < want.height(); ++y) {
        for (int x = 0; x < want.width(); ++x) {
            if (want.pixel(x, y) != got.pixel(x, y)) {
                // Counts each differing pixel but spells out the first five, which keeps the
                // message short when a whole area is wrong.
                if (++differing <= 5) {
                    // std::hex stays set on the stream, so std::dec at the end brings the next
                    // pair of coordinates back to decimal.
                    first << " (" << x << "," << y << ") want " << std::hex << want.pixel(x, y)
                          << " got " << got.pixel(x, y) << std::dec;
                }
            }
        }
    }
    if (differing == 0) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << differing << " pixels differ:" << first.str();
}

// '.' drawing area, 'G' green stroke, 'R' red stroke, '#' black, '?' anything else; one line per
// row of r.
std::string picture(const CVellumioView& v, const Rect& r) {
    std::string out;
    // The right and bottom edges are exclusive: a rectangle from x - 1 to x + 2 gives three
    // columns, just enough for the dot and its arms.
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            const Rgb c = v.surface().pixel(x, y);
            out += c == kPalette.drawArea      ? '.'
                   : c == kPalette.greenStroke ? 'G'
                   : c == kPalette.redStroke   ? 'R'
                   : c == kBlack               ? '#'
                                               : '?';
        }
        out += '\n';
    }
    return out;
}

// Lists the ids of sound events whose flag is set, in the order they came. Comparing it with the
// host's full list of sounds shows whether a sound was played without waiting.
std::vector<int> waitedSounds(const ScriptHost& host) {
    std::vector<int> out;
    for (const HostEvent& e : host.events) {
        if (e.kind == HostEvent::Sound && e.flag) {
            out.push_back(e.id);
        }
    }
    return out;
}

// Gives each test a fresh Play Screen. The harness member is built before the constructor body
// runs, so the screen can be opened there. A failed ASSERT inside moveStart leaves that helper
// alone; the test that called it carries on.
class PlayScreen : public ::testing::Test {
protected:
    PlayScreen() { openPracticeScreen(h); }
    CVellumioView& v() { return *h; }
    const DrawingSnapshot& d() { return drawing(*h); }
    // Moves the Starting Point with a click in the drawing area.
    void moveStart(Point p) { ASSERT_EQ(v().RecordClick(p), ClickOutcome::ClickHandled); }
    ViewHarness h;
};

// Every kind from the drawing centre: exactly its pixels in its colour, the dot moved from the
// start to the end, the pen at start + end offset, and one record holding the start.
TEST_F(PlayScreen, EveryKindPaintsExactlyItsPixelsAndEndsAtItsOffset) {
    for (int code = 1; code <= kStrokeKindCount; ++code) {
        SCOPED_TRACE(code);
        // Reopened for each kind, so that each starts from the centre with no earlier strokes,
        // counts or locked Starting Point.
        openPracticeScreen(h);
        const Point start = d().drawCentre;
        const PixelImage before = v().surface().snapshot();
        const Point at = strokePoint(v(), code);
        ASSERT_EQ(v().RecordClick(at), ClickOutcome::ClickHandled);

        // The expected image comes from the kind tables alone, applied to the screen as it was
        // before the click, so a stray pixel anywhere on the surface is caught.
        PixelImage want = before.copy();
        const Rgb colour = isGreenKind(code) ? kPalette.greenStroke : kPalette.redStroke;
        for (int step = 0; step < kindPointCount(code); ++step) {
            const Point p = start + kindPixelOffset(code, step);
            want.setPixel(p.x, p.y, colour);
        }
        const Point end = start + kindEndOffset(code);
        const Point neighbours[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        // Takes away the old dot's arms. By now the stroke has been laid over them, so an arm it
        // covers is no longer black and keeps the stroke's colour.
        for (Point n : neighbours) {
            if (want.pixel(start.x + n.x, start.y + n.y) == kBlack) {
                want.setPixel(start.x + n.x, start.y + n.y, kPalette.drawArea);
            }
        }
        // Adds the new dot's arms on background pixels alone. A rightward stroke such as kind 49
        // arrives from the left, so its left arm is missing and three are drawn. The centre keeps
        // the stroke's last pixel.
        for (Point n : neighbours) {
            if (want.pixel(end.x + n.x, end.y + n.y) == kPalette.drawArea) {
                want.setPixel(end.x + n.x, end.y + n.y, kBlack);
            }
        }
        EXPECT_TRUE(sameImage(want, v().surface().image()));
        EXPECT_EQ(d().pen.position(), end);
        // Both points move to the end, which is where the next stroke will begin.
        EXPECT_EQ(d().pen.startPoint(), end);
        EXPECT_EQ(d().record.count(), 1);
        EXPECT_EQ(d().record.click(0).x, at.x);
        EXPECT_EQ(d().record.click(0).y, at.y);
        EXPECT_EQ(d().record.strokeCode(0), code);
        EXPECT_EQ(d().record.strokeStart(0), start) << "the start is recorded, red kinds too";
        EXPECT_EQ(d().record.kindCount(code), 1);
        EXPECT_EQ(d().strokeDrawn, 1);
        // The box takes two pixels around the start but the bare end point. Kind 49 ends 16 pixels
        // to the right, so from (x, y) it spans x - 2 to x + 16 and y - 2 to y + 2.
        const Rect box = d().drawBox;
        EXPECT_EQ(box.left, std::min(start.x - 2, end.x));
        EXPECT_EQ(box.right, std::max(start.x + 2, end.x));
        EXPECT_EQ(box.top, std::min(start.y - 2, end.y));
        EXPECT_EQ(box.bottom, std::max(start.y + 2, end.y));
        EXPECT_TRUE(h.host.events.empty());
    }
}

// The dot is only ever drawn on the background and cleared where black: a stroke pixel next to
// it keeps its colour, whether the dot arrives or leaves.
TEST_F(PlayScreen, DotNeverDamagesAStroke) {
    // Kind 49 runs 16 pixels right and kind 51 then runs 16 down from its end. At the corner, the
    // dot must vanish without a gap in either line; at the final end, the arm above is missing
    // because the stroke occupies that pixel.
    const Point s = d().drawCentre;
    ASSERT_EQ(clickKind(v(), 49), ClickOutcome::ClickHandled);
    ASSERT_EQ(clickKind(v(), 51), ClickOutcome::ClickHandled);
    EXPECT_EQ(picture(v(), {s.x - 2, s.y - 2, s.x + 19, s.y + 19}),
              ".....................\n"
              ".....................\n"
              "..GGGGGGGGGGGGGGGGG..\n"
              "..................G..\n"
              "..................G..\n"
              "..................G..\n"
              "..................G..\n"
              "..................G..\n"
              "..................G..\n"
              "..................G..\n"
              "..................G..\n"
              "..................G..\n"
              "..................G..\n"
              "..................G..\n"
              "..................G..\n"
              "..................G..\n"
              "..................G..\n"
              "..................G..\n"
              ".................#G#.\n"
              "..................#..\n"
              ".....................\n");
}

TEST_F(PlayScreen, RedPartnerRetracesTheGreenLine) {
    // Kind 56 goes back over the 17 pixels of kind 49, so the whole line turns red and the pen
    // returns to s. The dot there has no right arm, since the line's second pixel lies in that
    // place.
    const Point s = d().drawCentre;
    ASSERT_EQ(clickKind(v(), 49), ClickOutcome::ClickHandled);
    ASSERT_EQ(clickKind(v(), 56), ClickOutcome::ClickHandled);
    EXPECT_EQ(picture(v(), {s.x - 2, s.y - 2, s.x + 19, s.y + 3}),
              ".....................\n"
              "..#..................\n"
              ".#RRRRRRRRRRRRRRRRR..\n"
              "..#..................\n"
              ".....................\n");
    EXPECT_EQ(d().pen.position(), s);
}

// A probe on an edge of the limit rectangle is accepted, one pixel beyond it is refused with the
// waited buzz; a refused stroke changes no pixel, is not recorded, and locks the Starting Point.
TEST_F(PlayScreen, ProbeAtTheLimitEdge) {
    struct Case {
        int code;
        const char* edge;
    };
    // One kind for each direction, each moving along a single axis. The branches below rely on
    // that: they test probe.x first and look at probe.y when it is zero.
    const Case cases[] = {{49, "right"}, {56, "left"}, {51, "bottom"}, {54, "top"}};
    for (const Case& c : cases) {
        for (int beyond : {0, 1}) {
            SCOPED_TRACE(::testing::Message()
                         << "kind " << c.code << " " << c.edge << " +" << beyond);
            openPracticeScreen(h);
            const Rect lim = v().snapshot().layout.m_strokeLimitRect;
            const Point probe = kindProbeOffset(c.code);
            Point start = d().drawCentre;
            // Works back from the edge to the start that puts the probe on it. If lim.right were
            // 500 and probe.x 20, the start would be 480 and the probe 500, still accepted; with
            // beyond at 1 it would be 481 and 501, refused. The right and bottom edges thus count
            // as inside, unlike those of a pixel rectangle.
            if (probe.x > 0) {
                start.x = lim.right - probe.x + beyond;
            } else if (probe.x < 0) {
                start.x = lim.left - probe.x - beyond;
            } else if (probe.y > 0) {
                start.y = lim.bottom - probe.y + beyond;
            } else {
                start.y = lim.top - probe.y - beyond;
            }
            // Has to come before the image is taken, because moving the start repaints the dot. It
            // also writes a record of its own, which is why the counts below are 2 after an
            // accepted stroke and 1 after a refused one.
            moveStart(start);
            const PixelImage before = v().surface().snapshot();
            EXPECT_EQ(clickKind(v(), c.code), ClickOutcome::ClickHandled);
            // Set by the attempt, whether or not the stroke was accepted; this is what locks the
            // Starting Point.
            EXPECT_EQ(d().strokeDrawn, 1);
            if (beyond == 0) {
                EXPECT_EQ(d().strokeAccepted, 1);
                EXPECT_EQ(d().pen.position(), start + kindEndOffset(c.code));
                EXPECT_EQ(d().record.count(), 2);
                EXPECT_TRUE(h.host.events.empty());
                continue;
            }
            EXPECT_EQ(d().strokeAccepted, 0);
            EXPECT_TRUE(sameImage(before, v().surface().image()));
            EXPECT_EQ(d().pen.position(), start);
            EXPECT_EQ(d().pen.startPoint(), start);
            EXPECT_EQ(d().record.count(), 1);
            EXPECT_EQ(d().record.kindCount(c.code), 0);
            // The same single id in both lists means one sound was played and it was a waited one.
            EXPECT_EQ(waitedSounds(h.host), std::vector<int>{102});
            EXPECT_EQ(h.host.sounds(), std::vector<int>{102});
            // Locked: a click in the drawing area no longer moves the Starting Point.
            EXPECT_EQ(v().RecordClick(d().drawCentre), ClickOutcome::NotADrawingClick);
            EXPECT_TRUE(sameImage(before, v().surface().image()));
        }
    }
}

TEST_F(PlayScreen, RefusedFirstStrokeLocksTheStartingPoint) {
    // From a pen on the left edge of the limits, a leftward stroke must be refused.
    ViewAccess::drawing(v()).pen.placeAt(
        {v().snapshot().layout.m_strokeLimitRect.left + 5, d().drawCentre.y});
    // Kind 56 needs 16 pixels to the left and the pen has 5. The pen was placed directly and not
    // by a click, so no move is recorded and the count stays at 0 after the refusal.
    EXPECT_EQ(clickKind(v(), 56), ClickOutcome::ClickHandled);
    EXPECT_EQ(d().strokeAccepted, 0);
    EXPECT_EQ(d().record.count(), 0);
    EXPECT_EQ(d().record.kindCount(56), 0);
    EXPECT_EQ(d().strokeDrawn, 1);
    // This point is inside the drawing area and would move the start if no stroke had been tried.
    EXPECT_EQ(v().RecordClick({d().drawCentre.x + 40, d().drawCentre.y}),
              ClickOutcome::NotADrawingClick);
    EXPECT_EQ(d().record.count(), 0);
}

// The horizontal probe keeps the start's y: a pen on the top edge may still go right.
TEST_F(PlayScreen, ProbeDoesNotWidenAnAxisWithoutMovement) {
    const Rect lim = v().snapshot().layout.m_strokeLimitRect;
    // PaintStroke is called directly here, so the pen and the limits are tested without a click or
    // a record. From lim.right - 17 the stroke's 16 pixels end at lim.right - 1.
    ViewAccess::drawing(v()).pen.placeAt({lim.right - 17, lim.top});
    v().PaintStroke(49);
    EXPECT_EQ(d().strokeAccepted, 1);
    EXPECT_EQ(d().pen.position(), (Point{lim.right - 1, lim.top}));
    // The axis without movement is still checked: x has plenty of room, but a y one pixel above
    // the top is enough to refuse the stroke.
    ViewAccess::drawing(v()).pen.placeAt({lim.left, lim.top - 1});
    v().PaintStroke(49);
    EXPECT_EQ(d().strokeAccepted, 0);
    // One buzz over both strokes, so the accepted one made no sound.
    EXPECT_EQ(h.host.sounds(), std::vector<int>{102});
}

// Drawing only, as the Icon panel and the model area do: no limits, no box, no record, and the
// player's pen and refused stroke stay as they were.
TEST_F(PlayScreen, DrawingOnlyLeavesThePlayersStrokeAlone) {
    const Point c = d().drawCentre;
    // Puts the player's stroke in the refused state first. If drawStroke touched that state,
    // strokeAccepted would turn back to 1 and the check below would notice.
    ViewAccess::drawing(v()).pen.placeAt({v().snapshot().layout.m_strokeLimitRect.left + 5, c.y});
    ASSERT_EQ(clickKind(v(), 56), ClickOutcome::ClickHandled);
    ASSERT_EQ(d().strokeAccepted, 0);
    // Drops the buzz of the refused stroke, so that the final check on events covers drawStroke
    // alone.
    h.host.events.clear();
    const Rect box = d().drawBox;
    const Point playerPen = d().pen.position();
    StrokePen pen({20, 20});  // far outside the drawing area
    drawStroke(v().surface(), pen, 10);
    // Kind 10 ends 93 pixels right and 19 up, so (20, 20) becomes (113, 1). The caller's pen is
    // advanced just as the player's would be, which lets strokes be chained.
    EXPECT_EQ(pen.position(), (Point{113, 1}));
    EXPECT_EQ(pen.startPoint(), (Point{113, 1}));
    EXPECT_EQ(v().surface().pixel(20, 20), kPalette.greenStroke);
    EXPECT_EQ(v().surface().pixel(113, 1), kPalette.greenStroke);
    EXPECT_EQ(d().strokeAccepted, 0);
    EXPECT_EQ(d().pen.position(), playerPen);
    EXPECT_EQ(d().drawBox, box);
    EXPECT_EQ(d().record.count(), 0);
    EXPECT_TRUE(h.host.events.empty());
}

TEST_F(PlayScreen, CodeOutsideTheKindsDrawsNothing) {
    const PixelImage before = v().surface().snapshot();
    // 0 and 65 are the nearest values on either side of the valid codes 1 to 64; the other two lie
    // further out.
    for (int code : {0, 65, -3, 99}) {
        ViewAccess::drawing(v()).strokeAccepted = false;
        ViewAccess::drawing(v()).record.writeSlot(5, {});
        v().PaintStroke(code);
        EXPECT_EQ(d().strokeAccepted, 0) << code;
        // An unknown code does not count as an attempt, so the Starting Point stays free to move.
        EXPECT_EQ(d().strokeDrawn, 0) << code;
        EXPECT_EQ(d().record.strokeCode(0), 0) << code;
        EXPECT_EQ(d().record.strokeStart(0), d().drawCentre) << code;
        EXPECT_EQ(d().pen.position(), d().drawCentre) << code;
    }
    EXPECT_TRUE(sameImage(before, v().surface().image()));
    EXPECT_TRUE(h.host.events.empty());
}

TEST_F(PlayScreen, ClicksOffTheHalvesSelectNothing) {
    const Rect icon = v().snapshot().iconPanel.rects[0][0];
    const Point lineStart = iconLineStart(icon, 1);
    // The rectangle's right and bottom are exclusive, so right - 1 and bottom - 1 are the last
    // column and row and belong to the frame.
    const Point misses[] = {
        {icon.left, (icon.top + icon.bottom) / 2},  // left edge
        {(icon.left + icon.right) / 2, icon.top},   // top edge
        {icon.right - 1, icon.top + 10},            // right frame column, inside the rectangle
        {icon.left + 10, icon.bottom - 1},          // bottom frame row
        lineStart,                                  // on the green line
        lineStart + kindPixelOffset(1, 30),
        {icon.right + 1, icon.top + 10},  // the gap between Icons
    };
    const PixelImage before = v().surface().snapshot();
    for (Point p : misses) {
        // 0 can mean "no half" because the stroke codes start at 1.
        EXPECT_EQ(v().HitIconHalf(p), 0) << p.x << "," << p.y;
        EXPECT_EQ(v().RecordClick(p), ClickOutcome::NotADrawingClick) << p.x << "," << p.y;
    }
    EXPECT_TRUE(sameImage(before, v().surface().image()));
    EXPECT_EQ(d().record.count(), 0);
    EXPECT_EQ(d().strokeDrawn, 0);
    // Just inside the frame the halves answer.
    EXPECT_EQ(v().HitIconHalf({icon.left + 1, icon.top + 1}), PinkIconCodes[0][0]);
    // Two pixels in from the exclusive right and bottom edges is the last spot inside the one
    // pixel frame.
    EXPECT_EQ(v().HitIconHalf({icon.right - 2, icon.bottom - 2}), GreenIconCodes[0][0]);
    const Rect straight = v().snapshot().iconPanel.rects[3][0];
    // In this Icon the top right corner belongs to kind 56, the red partner of kind 49.
    EXPECT_EQ(v().HitIconHalf({straight.right - 3, straight.top + 3}), 56);
}

TEST_F(PlayScreen, StartingPointZoneKeepsFourPixelsFromTheEdges) {
    // The zone includes left + 4 and right - 4 themselves. For an area from 0 to 100 that is x
    // from 4 to 96, with 3 and 97 outside; top and bottom work alike.
    const Rect a = v().snapshot().layout.m_drawArea;
    const Point c = d().drawCentre;
    const Point outside[] = {
        {a.left + 3, c.y}, {a.right - 3, c.y}, {c.x, a.top + 3}, {c.x, a.bottom - 3}};
    const Point inside[] = {
        {a.left + 4, c.y}, {a.right - 4, c.y}, {c.x, a.top + 4}, {c.x, a.bottom - 4}};
    for (Point p : outside) {
        EXPECT_FALSE(v().InStartingPointZone(p)) << p.x << "," << p.y;
        EXPECT_EQ(v().RecordClick(p), ClickOutcome::NotADrawingClick);
    }
    // These points are tested with the zone query and not clicked, since a click would move the
    // start and leave a record behind.
    for (Point p : inside) {
        EXPECT_TRUE(v().InStartingPointZone(p)) << p.x << "," << p.y;
    }
    EXPECT_EQ(d().record.count(), 0);
}

TEST_F(PlayScreen, TwoStartingPointMovesLeaveOneRecord) {
    const Point c = d().drawCentre;
    const Point first{c.x - 50, c.y - 20};
    const Point second{c.x + 30, c.y + 40};
    moveStart(first);
    moveStart(second);
    // The second move replaces the first one's record instead of adding to it. Moves would
    // otherwise use up the room meant for strokes.
    EXPECT_EQ(d().record.count(), 1);
    EXPECT_EQ(d().record.click(0).x, second.x);
    EXPECT_EQ(d().record.click(0).y, second.y);
    // Code 0 marks a record as a move of the Starting Point and not a stroke.
    EXPECT_EQ(d().record.strokeCode(0), 0);
    EXPECT_EQ(d().record.strokeStart(0), second);
    EXPECT_EQ(d().pen.position(), second);
    // The box starts over at the new point with two pixels on each side and keeps nothing of the
    // earlier positions.
    EXPECT_EQ(d().drawBox, (Rect{second.x - 2, second.y - 2, second.x + 2, second.y + 2}));
    // Both former places must be plain background again, the original centre as well as the first
    // move.
    for (Point p : {c, first}) {
        EXPECT_EQ(picture(v(), {p.x - 1, p.y - 1, p.x + 2, p.y + 2}), "...\n...\n...\n");
    }
    EXPECT_EQ(picture(v(), {second.x - 1, second.y - 1, second.x + 2, second.y + 2}),
              ".#.\n###\n.#.\n");
}

TEST_F(PlayScreen, UndoOfAMoveAndAStroke) {
    const Point c = d().drawCentre;
    const Point moved{c.x - 60, c.y + 30};
    moveStart(moved);
    // Taken after the move and before the stroke: this is the picture the first undo has to bring
    // back, dot included.
    const PixelImage afterMove = v().surface().snapshot();
    ASSERT_EQ(clickKind(v(), 3), ClickOutcome::ClickHandled);

    v().UndoLastClick();
    EXPECT_TRUE(sameImage(afterMove, v().surface().image()));
    EXPECT_EQ(d().record.count(), 1);
    EXPECT_EQ(d().pen.startPoint(), moved);
    EXPECT_EQ(d().strokeDrawn, 1) << "a lone move keeps the Starting Point locked";
    EXPECT_EQ(v().RecordClick({c.x + 10, c.y + 10}), ClickOutcome::NotADrawingClick);
    EXPECT_EQ(d().record.kindCount(3), 0);

    v().UndoLastClick();
    // With the move undone as well, nothing is recorded, so the lock is lifted and the start falls
    // back to the drawing centre.
    EXPECT_EQ(d().record.count(), 0);
    EXPECT_EQ(d().strokeDrawn, 0);
    EXPECT_EQ(d().pen.startPoint(), c);
    // The counter goes up for each undo, whether it took back a stroke or a move.
    EXPECT_EQ(v().snapshot().session.backspaceCount, 2);
    EXPECT_EQ(picture(v(), {c.x - 1, c.y - 1, c.x + 2, c.y + 2}), ".#.\n###\n.#.\n");
    EXPECT_EQ(picture(v(), {moved.x - 1, moved.y - 1, moved.x + 2, moved.y + 2}),
              "...\n...\n...\n");
    // The same point was turned down after the first undo; that it is accepted now proves the lock
    // is gone.
    moveStart({c.x + 10, c.y + 10});
    EXPECT_EQ(d().record.count(), 1);
}

TEST_F(PlayScreen, ThirtySixStrokesOfAKind) {
    // Alternating a stroke with its way back keeps the pen near the centre, so the limit rectangle
    // never interferes. The 36 rounds leave 72 records, 36 of each kind.
    for (int i = 0; i < kMaxLikeStrokes; ++i) {
        ASSERT_EQ(clickKind(v(), 49), ClickOutcome::ClickHandled);
        ASSERT_EQ(clickKind(v(), 56), ClickOutcome::ClickHandled);
    }
    const PixelImage before = v().surface().snapshot();
    const Point pen = d().pen.position();
    // The count is checked before anything is painted, so image, record and pen stay as they were.
    EXPECT_EQ(clickKind(v(), 49), ClickOutcome::ClickLimitReached);
    EXPECT_EQ(v().snapshot().session.message, "Too many like strokes. See instructions.");
    EXPECT_TRUE(sameImage(before, v().surface().image()));
    EXPECT_EQ(d().record.count(), 72);
    EXPECT_EQ(d().record.kindCount(49), 36);
    EXPECT_EQ(d().pen.position(), pen);
    EXPECT_TRUE(h.host.events.empty()) << "RecordClick leaves the box to its caller";

    // Another kind still draws; and once one of the kind is undone, it accepts one more.
    EXPECT_EQ(clickKind(v(), 51), ClickOutcome::ClickHandled);
    v().UndoLastClick();
    // The first undo removes the kind 51 stroke, the second the last kind 56 stroke. That leaves
    // 35 of kind 56 and the pen at the right end of the line, from where it can be drawn once
    // more.
    v().UndoLastClick();
    EXPECT_EQ(d().record.kindCount(56), 35);
    EXPECT_EQ(clickKind(v(), 56), ClickOutcome::ClickHandled);
    EXPECT_EQ(d().record.kindCount(56), 36);
    EXPECT_EQ(clickKind(v(), 56), ClickOutcome::ClickLimitReached);
}

// 200 out-and-back pairs over all 32 Icons: 400 records, no kind over its limit.
void fillTheRecord(CVellumioView& v) {
    // 200 pairs over 32 Icons use each Icon 6 or 7 times, far below 36. Index 37 gives row (37 /
    // 8) % 4 = 0 and column 5. Each pair brings the pen back to where it began, so no stroke
    // should run into the limits.
    for (int i = 0; i < kMaxRecords / 2; ++i) {
        const int row = (i / 8) % 4;
        const int column = i % 8;
        ASSERT_EQ(clickKind(v, GreenIconCodes[row][column]), ClickOutcome::ClickHandled) << i;
        ASSERT_EQ(clickKind(v, PinkIconCodes[row][column]), ClickOutcome::ClickHandled) << i;
    }
}

TEST_F(PlayScreen, FourHundredRecords) {
    fillTheRecord(v());
    // A failed ASSERT inside fillTheRecord ends that helper but not the test, so the count is
    // confirmed before going on.
    ASSERT_EQ(d().record.count(), kMaxRecords);
    const PixelImage before = v().surface().snapshot();
    // Stroke halves, the drawing centre, the switch and a spot in the window's corner all get the
    // same answer: a full record is noticed before the click's target matters.
    const Point clicks[] = {
        strokePoint(v(), 1),
        strokePoint(v(), 64),
        d().drawCentre,
        {v().snapshot().layout.m_switchRect.left + 5, v().snapshot().layout.m_switchRect.top + 5},
        {1, 1}};
    for (Point p : clicks) {
        // Overwritten before each click, so that a message left by the previous one cannot satisfy
        // the check.
        ViewAccess::session(v()).message = " ";
        EXPECT_EQ(v().RecordClick(p), ClickOutcome::ClickLimitReached);
        EXPECT_EQ(v().snapshot().session.message, "Too many strokes. See instructions.");
    }
    EXPECT_TRUE(sameImage(before, v().surface().image()));
    EXPECT_EQ(d().record.count(), kMaxRecords);
    EXPECT_TRUE(h.host.events.empty());
    // One undo frees exactly one place, and the next stroke fills the record again.
    v().UndoLastClick();
    EXPECT_EQ(clickKind(v(), 61), ClickOutcome::ClickHandled);
    EXPECT_EQ(d().record.count(), kMaxRecords);
}

// Reads the counts by value for all slots, slot 0 included, so two states can be compared as whole
// vectors.
std::vector<int> kindCounts(const CVellumioView& v) {
    std::vector<int> counts;
    for (int k = 0; k < DrawingRecord::kKindSlots; ++k) {
        counts.push_back(drawing(v).record.kindCount(k));
    }
    return counts;
}

// A drawing with a moved Starting Point, strokes of many kinds crossing each other and the dot,
// and a refused stroke in between.
void drawSomething(CVellumioView& v) {
    const Point c = drawing(v).drawCentre;
    ASSERT_EQ(v.RecordClick({c.x - 120, c.y + 40}), ClickOutcome::ClickHandled);
    // A handled click may still be a refused stroke, so this loop proves that the clicks were
    // taken and not that each stroke was painted.
    for (int code : {1, 2, 3, 4, 49, 50, 25, 26, 18, 59, 44, 44, 12, 37, 56, 56, 56}) {
        ASSERT_EQ(clickKind(v, code), ClickOutcome::ClickHandled) << code;
    }
    // Walk right until a stroke is refused at the limits.
    for (int i = 0; i < 40 && drawing(v).strokeAccepted; ++i) {
        // The result is ignored because a refused stroke is also reported as handled; the loop
        // watches strokeAccepted instead. The cap of 40 stops the loop if no refusal comes, and
        // the ASSERT after it then fails.
        clickKind(v, 10);
    }
    ASSERT_EQ(drawing(v).strokeAccepted, 0);
    // Drawing goes on from the pen position the refused stroke left unchanged, so a replay that
    // counted the refused stroke would put these in the wrong place.
    for (int code : {22, 63, 7, 7, 34}) {
        ASSERT_EQ(clickKind(v, code), ClickOutcome::ClickHandled) << code;
    }
}

TEST_F(PlayScreen, ReplayReproducesTheDrawing) {
    drawSomething(v());
    // The image, counts and pen are copied here, before the surface is wiped and the counts are
    // spoiled.
    const PixelImage drawn = v().surface().snapshot();
    const std::vector<int> counts = kindCounts(v());
    const int records = d().record.count();
    const Point pen = d().pen.position();

    // The repaint's order: the screen painted anew, the panel, then the replay.
    const LayoutSnapshot& layout = v().snapshot().layout;
    // The whole client rectangle is filled first because the other areas lie on top of it.
    v().surface().fillRect(layout.m_clientRect, kPalette.playScreen);
    v().surface().fillRect(layout.m_drawArea, kPalette.drawArea);
    v().surface().fillRect(layout.m_resultsArea, kPalette.maroon);
    v().surface().fillRect(layout.m_modelArea, kPalette.tan);
    v().PaintShowButton();
    for (int code = 1; code <= kStrokeKindCount; ++code) {
        // Raises each kind's count by one. A replay that added to the old counts without clearing
        // them would end up too high.
        ViewAccess::drawing(v()).record.countKind(code);  // stale counts the replay must clear
    }
    v().PaintIconPanel();
    // Cleared after the repainting, so that the check for sounds covers the replay alone.
    h.host.events.clear();
    v().ReplayDrawing();
    EXPECT_TRUE(sameImage(drawn, v().surface().image()));
    EXPECT_EQ(kindCounts(v()), counts);
    EXPECT_EQ(d().record.count(), records);
    EXPECT_EQ(d().pen.position(), pen);
    EXPECT_TRUE(h.host.sounds().empty()) << "recorded strokes were all accepted";
}

TEST_F(PlayScreen, RepaintRequestKeepsTheDrawingAndThePanel) {
    drawSomething(v());
    const PixelImage drawn = v().surface().snapshot();
    const std::vector<int> counts = kindCounts(v());
    // Goes through the harness's paint request, where the test above performs the steps by hand.
    h.paint();
    const PixelImage repainted = v().surface().snapshot();
    const LayoutSnapshot& layout = v().snapshot().layout;
    // The comparison is limited to the drawing area, and below to the Icons, so other parts of the
    // screen may change on a repaint.
    EXPECT_TRUE(sameImage(drawn.copy(layout.m_drawArea.left, layout.m_drawArea.top,
                                     layout.m_drawArea.width(), layout.m_drawArea.height()),
                          repainted.copy(layout.m_drawArea.left, layout.m_drawArea.top,
                                         layout.m_drawArea.width(), layout.m_drawArea.height())));
    const auto& icons = v().snapshot().iconPanel.rects;
    // Runs from the top left corner of Icon 0,0 to the bottom right corner of Icon 3,7.
    const Rect panel{icons[0][0].left, icons[0][0].top, icons[3][7].right, icons[3][7].bottom};
    EXPECT_TRUE(sameImage(drawn.copy(panel.left, panel.top, panel.width(), panel.height()),
                          repainted.copy(panel.left, panel.top, panel.width(), panel.height())));
    EXPECT_EQ(kindCounts(v()), counts);
}

TEST_F(PlayScreen, UndoReproducesTheDrawingWithoutItsLastClick) {
    drawSomething(v());
    const PixelImage before = v().surface().snapshot();
    const std::vector<int> counts = kindCounts(v());
    const Point pen = d().pen.position();
    // The last stroke runs over earlier ones and over the dot.
    ASSERT_EQ(clickKind(v(), 38), ClickOutcome::ClickHandled);
    // Two strokes followed by two undos. Blanking out their pixels would not be enough: where they
    // cross earlier strokes, the older colours have to come back.
    ASSERT_EQ(clickKind(v(), 11), ClickOutcome::ClickHandled);
    v().UndoLastClick();
    v().UndoLastClick();
    EXPECT_TRUE(sameImage(before, v().surface().image()));
    EXPECT_EQ(kindCounts(v()), counts);
    EXPECT_EQ(d().pen.position(), pen);
    EXPECT_EQ(d().pen.startPoint(), pen);
    EXPECT_EQ(v().snapshot().session.backspaceCount, 2);
    // Undo all the way back: the empty drawing area with the dot at the centre.
    while (d().record.count() > 0) {
        // The loop ends because each undo takes one record away; an undo that left the count
        // unchanged would keep it running forever.
        v().UndoLastClick();
    }
    openPracticeScreen(h);
    // The reference picture comes from a newly opened screen, with the panel and the dot already
    // painted. The same drawing is then made again and undone completely to compare with it.
    const PixelImage empty = v().surface().snapshot();
    drawSomething(v());
    while (d().record.count() > 0) {
        v().UndoLastClick();
    }
    EXPECT_TRUE(sameImage(empty, v().surface().image()));
    // The drawing contained a refused stroke and many accepted ones, yet undoing the last record
    // unlocks the Starting Point.
    EXPECT_EQ(d().strokeDrawn, 0);
}

// The panel at A = 70, G = 10, K = -3, P = 764: every Icon pixel is frame, line or its half.
TEST(IconPanel, PixelExactForTheWorkedExample) {
    ViewHarness h({1264, 920});
    openPracticeScreen(h);
    CVellumioView& v = *h;
    const LayoutSnapshot& layout = v.snapshot().layout;
    // ASSERT and not EXPECT, because the coordinates below are worked out for these four values
    // and mean nothing if the layout differs.
    ASSERT_EQ(layout.m_iconSize, 70);
    ASSERT_EQ(layout.m_iconGap, 10);
    ASSERT_EQ(layout.m_iconRowStep, -3);
    ASSERT_EQ(layout.m_iconPanelLeft, 764);
    EXPECT_EQ(v.snapshot().iconPanel.rects[0][0], (Rect{764, 5, 834, 75}));
    // Icons are not all square: this one is 49 by 70, the next 61 by 70 and the one after 70 by
    // 37. The loop below therefore uses each rectangle's own edges.
    EXPECT_EQ(v.snapshot().iconPanel.rects[3][0], (Rect{764, 338, 813, 408}));
    EXPECT_EQ(v.snapshot().iconPanel.rects[3][7], (Rect{1192, 338, 1253, 408}));
    EXPECT_EQ(v.snapshot().iconPanel.rects[2][0], (Rect{1184, 5, 1254, 42}));
    EXPECT_EQ(v.surface().pixel(789, 63), kPalette.greenStroke);
    EXPECT_EQ(v.surface().pixel(808, 18), kPalette.greenStroke);
    EXPECT_EQ(v.surface().pixel(770, 70), kPalette.iconGreen);
    // The halves of Icon 0,0 meet at its middle, (5 + 75) / 2 = 40: row 39 is the last pink one
    // and row 40 the first green one.
    EXPECT_EQ(v.surface().pixel(770, 39), kPalette.iconPink);
    EXPECT_EQ(v.surface().pixel(770, 40), kPalette.iconGreen);

    for (int row = 0; row < kIconRows; ++row) {
        for (int column = 0; column < kIconColumns; ++column) {
            SCOPED_TRACE(::testing::Message() << "icon " << row << "," << column);
            const Rect icon = v.snapshot().iconPanel.rects[row][column];
            const int code = GreenIconCodes[row][column];
            const Point start = iconLineStart(icon, code);
            // The line's pixels are rebuilt from the kind tables, placed at the Icon's own line
            // start.
            std::vector<Point> line;
            for (int step = 0; step < kindPointCount(code); ++step) {
                line.push_back(start + kindPixelOffset(code, step));
            }
            const Rect green = greenHalfRect(icon, row, column);
            int wrong = 0;
            for (int y = icon.top; y < icon.bottom; ++y) {
                for (int x = icon.left; x < icon.right; ++x) {
                    Rgb want = 0;
                    // The order of the tests matters: the frame comes first, then the line, then
                    // the halves, since the line's pixels also lie inside one of the halves.
                    if (x == icon.left || x == icon.right - 1 || y == icon.top ||
                        y == icon.bottom - 1) {
                        want = kPalette.red;
                    } else if (std::find(line.begin(), line.end(), Point{x, y}) != line.end()) {
                        want = kPalette.greenStroke;
                    } else if (green.left <= x && x < green.right && green.top <= y &&
                               y < green.bottom) {
                        want = kPalette.iconGreen;
                    } else {
                        want = kPalette.iconPink;
                    }
                    // Adds one for each mismatch, so a broken Icon is reported once with a count
                    // and not pixel by pixel.
                    wrong += v.surface().pixel(x, y) != want;
                }
            }
            EXPECT_EQ(wrong, 0);
        }
    }
}

// The panel paints with a pen of its own: after strokes and a refused one, painting it again
// changes no pixel, not the dot, and leaves the player's pen and stroke state as they were.
TEST_F(PlayScreen, PanelRepaintLeavesTheDrawingAndThePen) {
    drawSomething(v());
    // drawSomething goes on drawing after its refusal, so a refused stroke is produced again here.
    // Painting the panel must then leave strokeAccepted at 0.
    for (int i = 0; i < 40 && d().strokeAccepted; ++i) {
        clickKind(v(), 10);
    }
    ASSERT_EQ(d().strokeAccepted, 0);
    const PixelImage before = v().surface().snapshot();
    const Point pen = d().pen.position();
    const int accepted = d().strokeAccepted;
    const int records = d().record.count();
    // Removes the buzzes of the refused strokes, so that the empty list further down speaks for
    // the panel alone.
    h.host.events.clear();
    v().PaintIconPanel();
    EXPECT_TRUE(sameImage(before, v().surface().image()));
    EXPECT_EQ(d().pen.position(), pen);
    EXPECT_EQ(d().pen.startPoint(), pen);
    EXPECT_EQ(d().strokeAccepted, accepted);
    EXPECT_EQ(d().record.count(), records);
    EXPECT_TRUE(h.host.events.empty());
    // No pixel of an Icon may be black: the dot follows the player's pen, and the pen that paints
    // the Icons must not leave one behind.
    for (const auto& row : v().snapshot().iconPanel.rects) {
        for (const Rect& icon : row) {
            for (int y = icon.top; y < icon.bottom; ++y) {
                for (int x = icon.left; x < icon.right; ++x) {
                    ASSERT_NE(v().surface().pixel(x, y), kBlack) << x << "," << y;
                }
            }
        }
    }
}

}  // namespace
}  // namespace vellumio
