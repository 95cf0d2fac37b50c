// The drawing matcher, the score and the results panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "judging/matcher.h"
#include "judging/score.h"
#include "models/catalogue.h"
#include "strokes/stroke_kinds.h"

namespace vellumio {
namespace {

using Items = std::vector<StrokeItem>;

struct Catalogue {
    Catalogue() { loadModelCatalogue(records, count); }
    Items strokes(int m) const {
        Items items;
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
    Items drawing{{0, origin}};
    Point pen = origin;
    for (std::size_t i = 0; i < model.size(); ++i) {
        const int code = model[(first + i) % model.size()].code;
        drawing.push_back({code, pen});
        pen = pen + kindEndOffset(code);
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
        const MatchResult r = matchDrawing(c.drawing, c.model);
        EXPECT_EQ(r.matchCount, c.matchCount) << c.rule;
        EXPECT_EQ(r.judgedStrokes, c.judgedStrokes) << c.rule;
    }
}

TEST(DrawingMatcher, CopyOfAClosedFigureMatchesWhereverItBeginsAndLies) {
    Catalogue cat;
    for (int m = 0; m < kBuiltInModelCount; ++m) {
        if (std::string(ModelNames[m]).back() == '*') {
            continue;
        }
        const Items model = cat.strokes(m);
        const int n = int(model.size());
        for (int first = 0; first < n; ++first) {
            const Point origin = model[first].start + Point{300 + 7 * first, 250 - 3 * m};
            const MatchResult r = matchDrawing(drawnCopy(model, origin, first), model);
            ASSERT_EQ(r.matchCount, n) << ModelNames[m] << " begun at stroke " << first;
            ASSERT_EQ(r.judgedStrokes, n) << ModelNames[m] << " begun at stroke " << first;
        }
    }
}

TEST(DrawingMatcher, RetracedStrokeCountsTwiceInTheJudgedStrokes) {
    Catalogue cat;
    const Items model = cat.strokes(29);  // Twins
    Items drawing = drawnCopy(model, {400, 500}, 0);
    // Retrace the last stroke in green, then cover it back in red.
    const StrokeItem last = drawing.back();
    const Point end = last.start + kindEndOffset(last.code);
    drawing.push_back({partnerKind(last.code), end});
    drawing.push_back(last);
    const MatchResult r = matchDrawing(drawing, model);
    EXPECT_EQ(r.matchCount, int(model.size()));
    EXPECT_EQ(r.judgedStrokes, int(model.size()) + 2);
}

TEST(DrawingMatcher, LargestDrawingAgainstNineCirclesOverrunsNothing) {
    // Four copies of "9 Circles" (36 strokes of each of its eight kinds) and 112 strokes of other
    // kinds: 400 strokes, and 252 pairs for each kind against its 9 model strokes.
    Catalogue cat;
    const Items model = cat.strokes(20);
    ASSERT_EQ(model.size(), 72u);
    Items drawing;
    for (int copy = 0; copy < 4; ++copy) {
        const Items c = drawnCopy(model, model[0].start + Point{1000 * copy, 40}, 0);
        drawing.insert(drawing.end(), c.begin() + 1, c.end());
    }
    for (int code = 49; code <= 52; ++code) {
        for (int i = 0; i < 28; ++i) {
            drawing.push_back({code, {20 * i, 3 * code}});
        }
    }
    ASSERT_EQ(drawing.size(), 400u);
    const MatchResult r = matchDrawing(drawing, model);
    EXPECT_EQ(r.pairCount, 2016);
    EXPECT_EQ(r.judgedStrokes, 400);
    // Each copy's translation gets 72 votes and none can get more; the leftmost copy's comes
    // first.
    EXPECT_EQ(r.matchCount, 72);
}

TEST(Score, WorkedFiguresGiveEveryResultField) {
    struct Case {
        const char* what;
        ScoreInput in;
        ScoreResult out;
    };
    auto model = [](int elapsed, int backspaces, int m, int j, int value, int standardTime) {
        return ScoreInput{elapsed, backspaces,   m, j, true, value, standardTime,
                          true,    value * 3 / 2};
    };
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
        SCOPED_TRACE(c.what);
        EXPECT_EQ(r.timeUsed, c.out.timeUsed);
        EXPECT_EQ(r.scoreValue, c.out.scoreValue);
        EXPECT_EQ(r.scoreStandardTime, c.out.scoreStandardTime);
        EXPECT_EQ(r.maxScoreAllowed, c.out.maxScoreAllowed);
        EXPECT_EQ(r.correctness, c.out.correctness);
        EXPECT_EQ(r.rawScore, c.out.rawScore);
        EXPECT_EQ(r.timeAdjustment, c.out.timeAdjustment);
        EXPECT_EQ(r.uncappedScore, c.out.uncappedScore);
        EXPECT_EQ(r.finalScore, c.out.finalScore);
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
    EXPECT_EQ(p.bestGame, 100);
    EXPECT_EQ(p.averageScore, 76) << "(151 + 1) / 2, rounded with the new game count";
    addGameToStatistics(p, 0, 150);
    EXPECT_EQ(p.gameCount, 3);
    EXPECT_EQ(p.cumulativeMax, 495);
    EXPECT_EQ(p.averageScore, 50) << "(151 + 1) / 3";

    EXPECT_EQ(percentOfMax(0, 0), 0);
    EXPECT_EQ(percentOfMax(151, 345), 44);
    EXPECT_EQ(percentOfMax(180, 180), 100);
    EXPECT_EQ(percentOfMax(1, 200), 1) << "halves round up";
}

}  // namespace
}  // namespace vellumio
