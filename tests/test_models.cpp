// The model catalogue's records and the model area's painting.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "models/catalogue.h"
#include "strokes/stroke_kinds.h"

namespace vellumio {
namespace {

struct Catalogue {
    Catalogue() { loadModelCatalogue(records, count); }
    ModelRecord records[kModelSlots];
    int count = 0;
};

Point strokeEnd(const ModelRecord& r, int n) {
    return r.points[n] + kindEndOffset(r.codes[n]);
}

TEST(ModelCatalogue, FillsThirtyModelsAndLeavesTheOtherSlotsEmpty) {
    Catalogue cat;
    EXPECT_EQ(cat.count, 30);
    for (int m = kBuiltInModelCount; m < kModelSlots; ++m) {
        for (int i = 0; i < kModelRecordSize; ++i) {
            ASSERT_EQ(cat.records[m].codes[i], 0) << "slot " << m;
            ASSERT_EQ(cat.records[m].points[i], (Point{0, 0})) << "slot " << m;
        }
    }
}

TEST(ModelCatalogue, EveryRecordKeepsTheInvariantsOfAModel) {
    Catalogue cat;
    int largest = 0;
    for (int m = 0; m < kBuiltInModelCount; ++m) {
        SCOPED_TRACE(std::string("model ") + std::to_string(m) + " " + ModelNames[m]);
        const ModelRecord& r = cat.records[m];
        const ModelSource& src = kModelSources[m];
        const int n = countModelStrokes(r);
        const int k = findBoxEntry(r);
        ASSERT_EQ(n, int(src.codes.size()));
        ASSERT_EQ(k - 1, n) << "marker scan and stroke count disagree";
        largest = std::max(largest, n);

        EXPECT_EQ(r.codes[0], 0);
        EXPECT_EQ(r.points[0], src.start);
        EXPECT_EQ(r.points[1], r.points[0]);

        const Point box = r.points[k];
        EXPECT_EQ(box, (Point{src.box.width, src.box.height}));
        auto inBox = [&](Point p) { return 0 <= p.x && p.x <= box.x && 0 <= p.y && p.y <= box.y; };
        std::set<std::pair<int, std::pair<int, int>>> seen;
        for (int i = 1; i <= n; ++i) {
            EXPECT_GE(r.codes[i], 1);
            EXPECT_LE(r.codes[i], 64);
            EXPECT_EQ(r.codes[i], src.codes[i - 1]);
            if (i < n) {
                EXPECT_EQ(r.points[i + 1], strokeEnd(r, i)) << "chain broken after entry " << i;
            }
            EXPECT_TRUE(inBox(r.points[i])) << "entry " << i;
            EXPECT_TRUE(seen.insert({r.codes[i], {r.points[i].x, r.points[i].y}}).second)
                << "entry " << i << " repeats an earlier one";
        }
        const Point end = strokeEnd(r, n);
        EXPECT_TRUE(inBox(end)) << "end (" << end.x << ", " << end.y << ")";

        ASSERT_EQ(r.codes[k + 1], ValueMarker);
        ASSERT_EQ(r.codes[k + 2], NameMarker);
        const int value = r.points[k + 1].x;
        const int standardTime = r.points[k + 1].y;
        const int maxScore = r.points[k + 2].x;
        EXPECT_EQ(value, src.value);
        EXPECT_EQ(standardTime, src.standardTime);
        EXPECT_EQ(value % 10, 0);
        EXPECT_EQ(maxScore, value * 3 / 2);
        EXPECT_EQ(r.points[k + 2].y, m) << "name index";
        EXPECT_GE(value, 100);
        EXPECT_LE(value, 160);
        EXPECT_GE(standardTime, 180);
        EXPECT_LE(standardTime, 360);

        const std::string name = ModelNames[m];
        const bool open = end != r.points[0];
        EXPECT_EQ(open, name.back() == '*') << "end (" << end.x << ", " << end.y << ")";
        for (int i = k + 3; i < kModelRecordSize; ++i) {
            ASSERT_EQ(r.codes[i], 0) << "entry " << i << " should be free";
        }
    }
    EXPECT_EQ(largest, 72);
}

TEST(ModelCatalogue, OpenFiguresEndWhereTheirTableSays) {
    struct OpenFigure {
        int model;
        const char* name;
        Point end;
    };
    const OpenFigure cases[] = {
        {0, "Barrel*", {205, 19}},  {10, "Spiral*", {192, 96}}, {16, "Sales Chart*", {194, 0}},
        {19, "Puzzle*", {192, 64}}, {21, "Mine*", {80, 32}},    {27, "Chalice*", {252, 19}},
        {28, "Spade*", {92, 308}},
    };
    Catalogue cat;
    int openCount = 0;
    for (int m = 0; m < kBuiltInModelCount; ++m) {
        openCount += std::string(ModelNames[m]).back() == '*';
    }
    EXPECT_EQ(openCount, 7);
    for (const OpenFigure& c : cases) {
        const ModelRecord& r = cat.records[c.model];
        EXPECT_STREQ(ModelNames[c.model], c.name);
        EXPECT_EQ(strokeEnd(r, countModelStrokes(r)), c.end) << c.name;
    }
}

TEST(ModelCatalogue, MarkerScanStopsAtTheRecordEnd) {
    ModelRecord full;
    for (int i = 0; i < kModelRecordSize; ++i) {
        full.codes[i] = 49;
    }
    EXPECT_EQ(findBoxEntry(full), -1);
    EXPECT_EQ(countModelStrokes(full), 399) << "entries 1..399 at most";
}

}  // namespace
}  // namespace vellumio
