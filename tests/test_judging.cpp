// The drawing matcher, the score and the results panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "judging/matcher.h"
#include "judging/score.h"
#include "models/catalogue.h"
#include "players/player_statistics.h"
#include "strokes/icon_panel_geometry.h"
#include "strokes/stroke_kinds.h"
#include "tests/support/view_access.h"
#include "tests/support/view_harness.h"

namespace vellumio {
namespace {

using Items = std::vector<StrokeItem>;

// Loads the built-in models without a view, so the matcher can be tested on real figures by
// itself. The record array is large, and each test that needs it makes its own copy.
struct Catalogue {
    Catalogue() { loadModelCatalogue(records, count); }
    Items strokes(int m) const {
        Items items;
        // Strokes are numbered from 1 to the count inclusive. Starting at 0 would take in a slot
        // that is not a stroke and lose the last one.
        for (int i = 1; i <= countModelStrokes(records[m]); ++i) {
            items.push_back({records[m].codes[i], records[m].points[i]});
        }
        return items;
    }
    ModelRecord records[kModelSlots];
    int count = 0;
};

// The model's strokes drawn again from `origin`, beginning with stroke `first` and going round,
// each stroke starting where the one before it ended; preceded by the Starting Point placement.
Items drawnCopy(const Items& model, Point origin, int first) {
    // Works on a copy so that the caller can still compare with the model in its own order. With
    // three strokes a, b, c and `first` = 1, the drawing order becomes b, c, a.
    Items strokes = model;
    std::rotate(strokes.begin(), strokes.begin() + first, strokes.end());
    Items drawing{{0, origin}};
    Point pen = origin;
    for (const StrokeItem& stroke : strokes) {
        drawing.push_back({stroke.code, pen});
        // Only the stroke codes are taken from the model; the positions are built up from each
        // kind's end offset. The result is a moved copy of the model only if each stroke begins
        // where the one before it ends, including the step from the last to the first when `first`
        // is not 0.
        pen = pen + kindEndOffset(stroke.code);
    }
    return drawing;
}

TEST(DrawingMatcher, SmallCasesFollowTheWindowAndVoteRules) {
    struct Case {
        const char* rule;
        Items model;
        Items drawing;
        int matchCount;
        int judgedStrokes;
    };
    // Strokes are grouped by code, and pairs within a group vote for the shift from model to
    // drawing. In the first row the shifts are (100, 200), (116, 200) and (116, 216) with one vote
    // each. The first wins and fits one stroke, though (116, 216) would fit two.
    const Case cases[] = {
        {"equal groups pair item by item; the first translation wins although another gives 2",
         {{49, {0, 0}}, {49, {0, 16}}, {49, {16, 0}}},
         {{49, {100, 200}}, {49, {116, 216}}, {49, {132, 216}}},
         1,
         3},
        {"a later translation with strictly more votes replaces the first",
         {{49, {0, 0}}, {50, {0, 0}}, {50, {10, 0}}},
         {{49, {7, 0}}, {50, {5, 0}}, {50, {15, 0}}},
         2,
         3},
        {"a smaller drawing group slides along the model group",
         {{49, {0, 0}}, {49, {16, 0}}, {49, {100, 0}}},
         {{49, {16, 0}}, {49, {32, 0}}},
         2,
         3},
        {"a smaller model group slides along the drawing group; ties go to the first",
         {{49, {0, 0}}},
         {{49, {10, 0}}, {49, {50, 0}}},
         1,
         2},
        {"no code in common gives no pairs",
         {{49, {0, 0}}, {50, {0, 0}}},
         {{51, {0, 0}}, {52, {0, 0}}, {53, {0, 0}}},
         0,
         3},
        {"Starting Point placements are not strokes",
         {{49, {0, 0}}, {49, {16, 0}}},
         {{0, {300, 300}}, {49, {300, 300}}, {49, {316, 300}}},
         2,
         2},
        {"an empty drawing judges the model's strokes",
         {{49, {0, 0}}, {50, {16, 0}}},
         {{0, {300, 300}}},
         0,
         2},
        {"the red stroke over a green one is another code with another start",
         {{49, {0, 0}}},
         {{49, {40, 40}}, {56, {56, 40}}},
         1,
         2},
    };
    for (const Case& c : cases) {
        // The drawing comes first and the model second. The winning shift is then used to count
        // matches, while the judged strokes are the larger of the two stroke counts, with code 0
        // left out.
        const MatchResult r = matchDrawing(c.drawing, c.model);
        EXPECT_EQ(r.m_matchCount, c.matchCount) << c.rule;
        EXPECT_EQ(r.m_judgedStrokes, c.judgedStrokes) << c.rule;
    }
}

TEST(DrawingMatcher, CopyOfAClosedFigureMatchesWhereverItBeginsAndLies) {
    Catalogue cat;
    for (int m = 0; m < kBuiltInModelCount; ++m) {
        // Going round from a later stroke joins the model's last stroke to its first, which works
        // only for a closed figure. Names that end in '*' are left out for that reason.
        if (std::string(ModelNames[m]).back() == '*') {
            continue;
        }
        const Items model = cat.strokes(m);
        const int n = int(model.size());
        for (int first = 0; const StrokeItem& begun : model) {
            // The copy is shifted by a different amount for each model and starting stroke, such
            // as (314, 238) for `first` = 2 and m = 4. The origin is taken from the stroke begun
            // with, so the whole copy has that one shift.
            const Point origin = begun.start + Point{300 + 7 * first, 250 - 3 * m};
            const MatchResult r = matchDrawing(drawnCopy(model, origin, first), model);
            ASSERT_EQ(r.m_matchCount, n) << ModelNames[m] << " begun at stroke " << first;
            // The judged count must equal n as well: a figure drawn completely, with nothing
            // extra, gives the ratio n / n.
            ASSERT_EQ(r.m_judgedStrokes, n) << ModelNames[m] << " begun at stroke " << first;
            ++first;
        }
    }
}

TEST(DrawingMatcher, RetracedStrokeCountsTwiceInTheJudgedStrokes) {
    Catalogue cat;
    const Items model = cat.strokes(29);  // Twins
    Items drawing = drawnCopy(model, {400, 500}, 0);
    // Retrace the last stroke in green, then cover it back in red.
    const StrokeItem last = drawing.back();
    // The green stroke back must begin where the last stroke ended, so its start is that stroke's
    // start plus its end offset.
    const Point end = last.start + kindEndOffset(last.code);
    drawing.push_back({partnerKind(last.code), end});
    // The red stroke is the last stroke again, with the same code and place. It must not add a
    // second match for the one model stroke it lies on.
    drawing.push_back(last);
    const MatchResult r = matchDrawing(drawing, model);
    EXPECT_EQ(r.m_matchCount, int(model.size()));
    // Both extra strokes still count as drawn, so retracing costs correctness: n matches stand
    // against n + 2 judged strokes.
    EXPECT_EQ(r.m_judgedStrokes, int(model.size()) + 2);
}

TEST(DrawingMatcher, LargestDrawingAgainstNineCirclesOverrunsNothing) {
    // Four copies of "9 Circles" (36 strokes of each of its eight kinds) and 112 strokes of other
    // kinds: 400 strokes, and 252 pairs for each kind against its 9 model strokes.
    Catalogue cat;
    const Items model = cat.strokes(20);
    ASSERT_EQ(model.size(), 72u);
    Items drawing;
    for (int copy = 0; copy < 4; ++copy) {
        // The copies lie 1000 apart in x, so their shifts are (0, 40), (1000, 40) and so on. No
        // two copies can add their votes together.
        const Items c = drawnCopy(model, model[0].start + Point{1000 * copy, 40}, 0);
        // Leaves out the first item, the Starting Point placement, so that the drawing holds
        // strokes alone.
        drawing.insert(drawing.end(), c.begin() + 1, c.end());
    }
    // Four kinds with 28 strokes each give the 112 extra strokes. With 4 * 72 = 288 from the
    // copies this makes 400. The model has none of these kinds, so they form no pairs.
    for (int code = 49; code <= 52; ++code) {
        for (int i = 0; i < 28; ++i) {
            drawing.push_back({code, {20 * i, 3 * code}});
        }
    }
    ASSERT_EQ(drawing.size(), 400u);
    const MatchResult r = matchDrawing(drawing, model);
    // Sliding 9 model strokes along 36 drawn ones gives 28 positions of 9 pairs, which is 252.
    // Eight kinds make 2016.
    EXPECT_EQ(r.m_pairCount, 2016);
    EXPECT_EQ(r.m_judgedStrokes, 400);
    // Each copy's translation gets 72 votes and none can get more; the leftmost copy's comes
    // first.
    EXPECT_EQ(r.m_matchCount, 72);
}

TEST(DrawingMatcher, StrokeItemsSortByCodeThenXThenY) {
    const auto plainLess = [](const StrokeItem& a, const StrokeItem& b) {
        // The reference order compares code, then x, then y without subtracting. A difference of
        // coordinates near opposite ends of int would overflow.
        return std::tie(a.code, a.start.x, a.start.y) < std::tie(b.code, b.start.x, b.start.y);
    };
    // A fixed seed makes every run sort the same lists, so a reported round can be repeated.
    std::mt19937 random(1218);
    // Codes close together (counted into place) and far apart (sorted as they are); points
    // either side of zero and at the ends of int, repeats included.
    for (const int codeSpan : {1, 16, 5000}) {
        for (int round = 0; round < 200; ++round) {
            Items items;
            // Between 0 and 59 items, so empty and one-item lists occur as well.
            const int count = int(random() % 60);
            for (int i = 0; i < count; ++i) {
                // The codes are centred on zero: a span of 16 gives -8 to 7, and a span of 1 gives
                // only 0, where the points alone decide the order.
                const int code = int(random() % unsigned(codeSpan)) - codeSpan / 2;
                const auto coordinate = [&] {
                    switch (random() % 4) {
                        case 0:
                            return std::numeric_limits<int>::min() + int(random() % 3);
                        case 1:
                            return std::numeric_limits<int>::max() - int(random() % 3);
                        default:
                            return int(random() % 9) - 4;
                    }
                };
                items.push_back({code, {coordinate(), coordinate()}});
            }
            Items want = items;
            std::sort(want.begin(), want.end(), plainLess);
            sortStrokeItems(items);
            ASSERT_EQ(items.size(), want.size());
            for (std::size_t i = 0; i < want.size(); ++i) {
                // The order uses every field of an item, so two items that compare equal are
                // identical. The position of duplicates therefore does not matter, and the sort
                // need not be stable.
                ASSERT_TRUE(items[i].code == want[i].code && items[i].start == want[i].start)
                    << "span " << codeSpan << " round " << round << " item " << i;
            }
        }
    }
}

// The vote as first written: each unclaimed pair counts itself and claims every later pair of its
// translation; only a strictly greater count replaces the best.
Point quadraticVote(const std::vector<Point>& t) {
    // Marks pairs already counted for an earlier equal shift. Without it, a shift would be tried
    // again from its second pair on, with a smaller count.
    std::vector<bool> claimed(t.size(), false);
    int bestVotes = 0;
    // Remains (0, 0) when there are no pairs, which is the result the one-pass vote must also give
    // for an empty list.
    Point best{};
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (claimed[i]) {
            continue;
        }
        int votes = 1;
        for (std::size_t j = i + 1; j < t.size(); ++j) {
            if (!claimed[j] && t[j] == t[i]) {
                claimed[j] = true;
                ++votes;
            }
        }
        // The strict comparison settles ties by first appearance. For A, B, B, A the count for A
        // is 2, and B with 2 does not replace it.
        if (votes > bestVotes) {
            bestVotes = votes;
            best = t[i];
        }
    }
    return best;
}

TEST(DrawingMatcher, OnePassVoteAgreesWithTheQuadraticVoteTiesIncluded) {
    std::mt19937 random(20261218);
    for (int round = 0; round < 2000; ++round) {
        // Few distinct translations so that ties are common; negative values too.
        const auto distinct = 1 + random() % 6;
        const int count = int(random() % 40);
        std::vector<Point> t;
        for (int i = 0; i < count; ++i) {
            const int k = int(random() % distinct);
            // Each k gives its own point: 0 gives (-20, 0), 1 gives (-13, 99997) and 2 gives (-6,
            // -6). The large y on odd k keeps the shifts from all lying close together.
            t.push_back({k * 7 - 20, -k * 3 + (k % 2) * 100000});
        }
        ASSERT_EQ(voteTranslation(t), quadraticVote(t)) << "round " << round;
    }
    // Equal counts: the translation whose first pair comes first wins.
    EXPECT_EQ(voteTranslation(std::vector<Point>{{5, 5}, {1, 1}, {1, 1}, {5, 5}}), (Point{5, 5}));
    // An empty list has no winner, and the vote must return the zero shift without reading a first
    // element.
    EXPECT_EQ(voteTranslation(std::vector<Point>{}), (Point{0, 0}));
}

TEST(Score, WorkedFiguresGiveEveryResultField) {
    struct Case {
        const char* what;
        ScoreInput in;
        ScoreResult out;
    };
    // Fills in what the ordinary cases share. The maximum is one and a half times the value, so
    // 120 points give a cap of 180 and 110 give 165.
    auto model = [](int elapsed, int backspaces, int m, int j, int value, int standardTime) {
        return ScoreInput{elapsed, backspaces,   m, j, true, value, standardTime,
                          true,    value * 3 / 2};
    };
    // Correctness is the squared ratio in percent: 20 of 21 gives 90.7, rounded to 91. The raw
    // score is that share of the value, cut down: 91 percent of 120 is 109. The time quotient is
    // 100 * 210 / 300 = 70, so 30 percent of 109 comes off as a penalty of 33, leaving 76.
    const Case cases[] = {
        {"20 of 21 match: 91 percent, raw 109; slow gives a penalty",
         model(300, 0, 20, 21, 120, 210),
         {300, 120, 210, 180, 91, 109, -33, 76, 76}},
        {"17 of 23: 55 percent; below 88 and slow is still a penalty",
         model(300, 0, 17, 23, 120, 210),
         {300, 120, 210, 180, 55, 66, -20, 46, 46}},
        {"8 of 25: 10 percent, fast, no bonus",
         model(60, 0, 8, 25, 120, 210),
         {60, 120, 210, 180, 10, 12, 0, 12, 12}},
        {"perfect in half the time: bonus doubles the raw score, capped at the maximum",
         model(105, 0, 30, 30, 120, 210),
         {105, 120, 210, 180, 100, 120, 120, 240, 180}},
        {"perfect in 300 seconds: q = 70, penalty 36",
         model(300, 0, 30, 30, 120, 210),
         {300, 120, 210, 180, 100, 120, -36, 84, 84}},
        {"a bonus above the raw score is cut to the raw score",
         model(50, 0, 30, 30, 120, 210),
         {50, 120, 210, 180, 100, 120, 120, 240, 180}},
        {"87 percent and fast: no bonus",
         model(100, 0, 28, 30, 120, 210),
         {100, 120, 210, 180, 87, 104, 0, 104, 104}},
        {"88 percent and fast: a bonus",
         model(150, 0, 15, 16, 120, 210),
         {150, 120, 210, 180, 88, 105, 42, 147, 147}},
        {"88 percent and slow: the same penalty as below",
         model(300, 0, 15, 16, 120, 210),
         {300, 120, 210, 180, 88, 105, -32, 73, 73}},
        {"time used equal to the standard time: q = 100",
         model(210, 0, 30, 30, 120, 210),
         {210, 120, 210, 180, 100, 120, 0, 120, 120}},
        {"one second under: q still rounds to 100",
         model(209, 0, 30, 30, 120, 210),
         {209, 120, 210, 180, 100, 120, 0, 120, 120}},
        {"backspaces come off one point each",
         model(210, 7, 30, 30, 120, 210),
         {210, 120, 210, 180, 100, 120, 0, 113, 113}},
        {"backspaces equal to the score leave 0",
         model(210, 120, 30, 30, 120, 210),
         {210, 120, 210, 180, 100, 120, 0, 0, 0}},
        {"an empty drawing scores 0",
         model(40, 0, 0, 24, 110, 180),
         {40, 110, 180, 165, 0, 0, 0, 0, 0}},
        {"a clock that never ran counts one second",
         model(0, 0, 10, 10, 100, 180),
         {1, 100, 180, 150, 100, 100, 100, 200, 150}},
        {"without value and name entries: 100 points, the time used, a cap of 300",
         {400, 0, 10, 10, false, 0, 0, false, 0},
         {400, 100, 400, 300, 100, 100, 0, 100, 100}},
    };
    for (const Case& c : cases) {
        const ScoreResult r = scoreGame(c.in);
        // Puts the case's description on every failure below, so that a wrong field can be traced
        // to its row.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(r.m_timeUsed, c.out.m_timeUsed);
        EXPECT_EQ(r.m_scoreValue, c.out.m_scoreValue);
        EXPECT_EQ(r.m_scoreStandardTime, c.out.m_scoreStandardTime);
        EXPECT_EQ(r.m_maxScoreAllowed, c.out.m_maxScoreAllowed);
        EXPECT_EQ(r.m_correctness, c.out.m_correctness);
        EXPECT_EQ(r.m_rawScore, c.out.m_rawScore);
        EXPECT_EQ(r.m_timeAdjustment, c.out.m_timeAdjustment);
        // The score before the cap is checked apart from the final one. In the half-time case they
        // differ: 120 plus a bonus of 120 is 240, and the cap brings it to 180.
        EXPECT_EQ(r.m_uncappedScore, c.out.m_uncappedScore);
        EXPECT_EQ(r.m_finalScore, c.out.m_finalScore);
    }
}

TEST(Score, StatisticsAddEachGameInOrder) {
    PlayerRecord p;
    addGameToStatistics(p, 100, 165);
    EXPECT_EQ(p.gameCount, 1);
    EXPECT_EQ(p.cumulativeScore, 100);
    EXPECT_EQ(p.cumulativeMax, 165);
    EXPECT_EQ(p.bestGame, 100);
    EXPECT_EQ(p.averageScore, 100);
    addGameToStatistics(p, 51, 180);
    EXPECT_EQ(p.gameCount, 2);
    EXPECT_EQ(p.cumulativeScore, 151);
    EXPECT_EQ(p.cumulativeMax, 345);
    // The second game scored 51, so the best game must stay at 100 while the totals go on growing.
    EXPECT_EQ(p.bestGame, 100);
    EXPECT_EQ(p.averageScore, 76) << "(151 + 1) / 2, rounded with the new game count";
    addGameToStatistics(p, 0, 150);
    EXPECT_EQ(p.gameCount, 3);
    EXPECT_EQ(p.cumulativeMax, 495);
    EXPECT_EQ(p.averageScore, 50) << "(151 + 1) / 3";

    // A player without games has a maximum of 0, and the percentage must be 0 and not a division
    // by zero.
    EXPECT_EQ(percentOfMax(0, 0), 0);
    // 151 of 345 is 43.77 percent, which rounds to 44.
    EXPECT_EQ(percentOfMax(151, 345), 44);
    EXPECT_EQ(percentOfMax(180, 180), 100);
    EXPECT_EQ(percentOfMax(1, 200), 1) << "halves round up";
}

// ---- The judge and the results panel on the view

using testing::startGame;
using testing::strokePoint;
using testing::ViewHarness;

void drawModelStrokes(ViewHarness& v, int model, int count) {
    const ModelRecord& r = v->snapshot().models.m_models[model];
    for (int i = 1; i <= count; ++i) {
        // Clicks only choose the kind of stroke; the view places each one where the drawing has
        // got to. The copy therefore fits the model because the codes come in the model's own
        // order.
        v->OnLButtonDown(strokePoint(*v, r.codes[i]));
    }
    // The drawing must have been empty before the call, or the count is too high. In a helper such
    // as this, a failed ASSERT leaves the helper but not the test that called it.
    ASSERT_EQ(v->snapshot().drawing.record.count(), count);
}

// The results panel is checked by the colour of each row and not by its text, so the tests see
// which lines are present and where, but not their wording.
enum class Ink { None, Yellow, Cyan };

// Which text colour shows in a row of the results panel (the text is smoothed).
Ink rowInk(const CVellumioView& v, int row) {
    const Rect& a = v.snapshot().layout.m_resultsArea;
    // The panel is divided into 19 rows of equal height. The division drops a remainder, so a few
    // pixels at the bottom may belong to no row.
    const int h = (a.bottom - a.top) / 19;
    int yellow = 0;
    int cyan = 0;
    for (int y = a.top + row * h; y < a.top + (row + 1) * h; ++y) {
        for (int x = a.left; x < a.right; ++x) {
            const Rgb c = v.surface().pixel(x, y);
            // Each comparison adds 0 or 1. The limits are wide because smoothed letters have
            // blended edges, and pixels too far from the pure colour are not counted.
            yellow += redOf(c) > 180 && greenOf(c) > 180 && blueOf(c) < 80;
            cyan += redOf(c) < 80 && greenOf(c) > 180 && blueOf(c) > 180;
        }
    }
    // A row needs more than ten pixels of its colour and none of the other to count as that colour
    // here.
    if (yellow > 10 && cyan == 0) {
        return Ink::Yellow;
    }
    if (cyan > 10 && yellow == 0) {
        return Ink::Cyan;
    }
    // None is reported only when neither colour has a single pixel in the row, so a faint leftover
    // of an old line does not pass as blank.
    return yellow + cyan == 0 ? Ink::None : Ink::Yellow;
}

std::vector<Ink> panelInk(const CVellumioView& v) {
    std::vector<Ink> rows;
    // Rows go from top to bottom, so the position in the list is the row number used in the
    // expected lists.
    for (int row = 0; row < 19; ++row) {
        rows.push_back(rowInk(v, row));
    }
    return rows;
}

// One-letter names let an expected panel be written as a strip of 19 marks, in which the small o
// stands out as a blank row.
constexpr Ink Y = Ink::Yellow;
constexpr Ink C = Ink::Cyan;
constexpr Ink o = Ink::None;

TEST(JudgeGame, PerfectFastCopyWithUndoneClicksFillsEveryRow) {
    ViewHarness v;
    startGame(v, 1);  // Double Diamonds: 24 strokes, value 110, 180 seconds, max 165
    drawModelStrokes(v, 1, 24);
    // A repaint paints the model again over the working lists; the judge reads the drawing's own.
    v.paint();
    // Sixty ticks against a standard time of 180 give a quotient of 300. The bonus of 200 percent
    // is cut to the raw score, 110.
    for (int i = 0; i < 60; ++i) {
        v->OnTimer(ClockTimer);
    }
    // Sets the number of undone strokes directly, which leaves the 24 drawn strokes as they are.
    // The effect is three points off the score.
    ViewAccess::session(*v).backspaceCount = 3;
    // Sorting first gives the roster a key other than Unsorted, so the check below shows that
    // judging a game resets it.
    v->SortRoster(SortKey::BestFirst);
    v->OnKeyDown(vk::End);

    EXPECT_EQ(v->snapshot().judging.m_matchCount, 24);
    EXPECT_EQ(v->snapshot().judging.m_judgedStrokes, 24);
    EXPECT_EQ(v->snapshot().judging.m_timeUsed, 60);
    EXPECT_EQ(v->snapshot().judging.m_correctness, 100);
    EXPECT_EQ(v->snapshot().judging.m_rawScore, 110);
    EXPECT_EQ(v->snapshot().judging.m_timeAdjustment, 110);
    // 110 raw plus 110 bonus less 3 backspaces is 217, which is above the model's maximum. The
    // final score is therefore 165, and that capped score is what enters the player's statistics.
    EXPECT_EQ(v->snapshot().judging.m_uncappedScore, 217);
    EXPECT_EQ(v->snapshot().judging.m_maxScoreAllowed, 165);
    EXPECT_EQ(v->snapshot().judging.m_finalScore, 165);
    EXPECT_EQ(v->snapshot().roster.sortKey, SortKey::Unsorted);
    const PlayerRecord& p = v->snapshot().roster.players[v->snapshot().roster.currentPlayer];
    EXPECT_EQ(p.gameCount, 1);
    EXPECT_EQ(p.cumulativeScore, 165);
    EXPECT_EQ(p.cumulativeMax, 165);
    EXPECT_EQ(p.bestGame, 165);
    EXPECT_EQ(p.averageScore, 165);
    EXPECT_EQ(v->snapshot().judging.m_percentOfMax, 100);
    // Bonus, backspace and maximum lines all shown: the last line falls on row 18.
    EXPECT_EQ(panelInk(*v),
              (std::vector<Ink>{Y, o, Y, Y, Y, o, Y, Y, Y, Y, Y, Y, Y, o, Y, Y, Y, Y, Y}));
}

TEST(JudgeGame, LinesWhoseConditionFailsLetTheRestMoveUp) {
    ViewHarness v;
    startGame(v, 1);
    // Half of the 24 strokes are drawn, all in their right places. The ratio 12 / 24 squared gives
    // 25 percent.
    drawModelStrokes(v, 1, 12);
    for (int i = 0; i < 100; ++i) {
        v->OnTimer(ClockTimer);
    }
    v->OnKeyDown(vk::End);
    EXPECT_EQ(v->snapshot().judging.m_matchCount, 12);
    EXPECT_EQ(v->snapshot().judging.m_judgedStrokes, 24);
    EXPECT_EQ(v->snapshot().judging.m_correctness, 25);
    // 25 percent of 110 is 27.5, cut down to 27. The time of 100 seconds is under the standard
    // 180, but there is no bonus below 88 percent.
    EXPECT_EQ(v->snapshot().judging.m_finalScore, 27);
    // 27 of 165 is 16.4 percent, rounded to 16.
    EXPECT_EQ(v->snapshot().judging.m_percentOfMax, 16);
    EXPECT_EQ(panelInk(*v),
              (std::vector<Ink>{Y, o, Y, Y, Y, o, Y, Y, Y, Y, o, Y, Y, Y, Y, Y, o, o, o}));

    // A repaint between games shows the same results again.
    const std::vector<Ink> shown = panelInk(*v);
    v.paint();
    EXPECT_EQ(panelInk(*v), shown);
    EXPECT_EQ(v->snapshot().judging.m_finalScore, 27);
}

TEST(JudgeGame, EmptyDrawingStillCountsAsAGame) {
    ViewHarness v;
    startGame(v, 20);
    v->OnKeyDown(vk::End);
    EXPECT_EQ(v->snapshot().judging.m_matchCount, 0);
    // With no strokes drawn, the model's 72 are judged, so the ratio is 0 / 72 and never 0 / 0.
    EXPECT_EQ(v->snapshot().judging.m_judgedStrokes, 72);
    // No tick has come, and the time used is raised from 0 to 1.
    EXPECT_EQ(v->snapshot().judging.m_timeUsed, 1);
    EXPECT_EQ(v->snapshot().judging.m_finalScore, 0);
    const PlayerRecord& p = v->snapshot().roster.players[v->snapshot().roster.currentPlayer];
    EXPECT_EQ(p.gameCount, 1);
    // The game adds its full maximum of 240 although it scored 0, so an empty game lowers the
    // player's percentage.
    EXPECT_EQ(p.cumulativeMax, 240);
    EXPECT_EQ(v->snapshot().judging.m_percentOfMax, 0);
}

TEST(JudgeGame, WithoutASignedInPlayerOnlyTheScoreIsKept) {
    ViewHarness v;
    startGame(v, 1);
    drawModelStrokes(v, 1, 24);
    // A copy and not a reference, so that it keeps the numbers from before judging even if the
    // record is changed.
    const PlayerRecord before = v->snapshot().roster.players[v->snapshot().roster.currentPlayer];
    // -1 lies just below the valid roster positions, and kRosterCapacity, used further down, just
    // above them. Both must keep the judge from touching any player's record.
    ViewAccess::roster(*v).currentPlayer = -1;
    v->JudgeGame();
    // The score does not depend on a player. A perfect copy with no ticks counts one second, so
    // the bonus doubles 110 to 220 and the cap brings it to 165.
    EXPECT_EQ(v->snapshot().judging.m_finalScore, 165);
    EXPECT_EQ(v->snapshot().roster.sortKey, SortKey::Unsorted);
    ViewAccess::roster(*v).currentPlayer = 0;
    EXPECT_EQ(v->snapshot().roster.players[0].gameCount, before.gameCount);
    ViewAccess::roster(*v).currentPlayer = kRosterCapacity;
    v->JudgeGame();
    EXPECT_EQ(v->snapshot().roster.players[0].gameCount, before.gameCount);
}

TEST(ResultsPanel, ShowsOnlyWhatTheModeKnows) {
    ViewHarness v;
    const PixelImage registration = v->surface().snapshot();
    // Called directly while Registration is shown, where there is no results panel. It must leave
    // the picture as it was, pixel for pixel.
    v->PaintResults();
    EXPECT_TRUE(registration == v->surface().image()) << "nothing outside the Play Screen";

    v->OnKeyDown('A');
    v->OnKeyDown('N');
    v->OnKeyDown(vk::Return);
    ASSERT_EQ(v->snapshot().session.screenMode, ScreenMode::BetweenGames);
    // Signed in but with no game judged yet, the panel shows two lines, the first yellow and the
    // second cyan.
    EXPECT_EQ(panelInk(*v),
              (std::vector<Ink>{Y, C, o, o, o, o, o, o, o, o, o, o, o, o, o, o, o, o, o}));

    v->OnKeyDown(vk::Space);
    ASSERT_EQ(v->snapshot().session.screenMode, ScreenMode::GameInProgress);
    // Starting a game adds rows 2 to 4 and leaves the rest blank, since there is nothing to report
    // until the game is judged.
    EXPECT_EQ(panelInk(*v),
              (std::vector<Ink>{Y, C, Y, Y, Y, o, o, o, o, o, o, o, o, o, o, o, o, o, o}));
}

}  // namespace
}  // namespace vellumio
