// The model catalogue's records and the model area's painting.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "models/catalogue.h"
#include "strokes/stroke_kinds.h"
#include "tests/support/printers.h"
#include "tests/support/view_access.h"
#include "tests/support/view_harness.h"

namespace vellumio {
namespace {

// Loads the model records and checks them first as plain data, then through a view that selects
// and paints them. A record is one run of parallel codes and points: entry 0 gives the start, the
// strokes follow, and the box, value and name entries close it. The data tests read a freshly
// loaded catalogue, while the painting tests start a view, steer it by writing its session, layout
// or model state directly, and compare pixels and snapshots. Selection must come before painting,
// because selecting sets the current model's facts and stroke copy.
struct Catalogue {
    // The initialiser of count runs before this body although count is declared further down, so
    // the number the loader stores is not reset to 0.
    Catalogue() { loadModelCatalogue(records, count); }
    ModelRecord records[kModelSlots];
    int count = 0;
};

// A record stores where a stroke starts, not where it ends; the end is the start plus the fixed
// offset of the stroke's kind. The chain, closure and open figure checks depend on this sum.
Point strokeEnd(const ModelRecord& r, int n) {
    return r.points[n] + kindEndOffset(r.codes[n]);
}

// Slots from kBuiltInModelCount up must be zero in both codes and points, so leftover data cannot
// pass for a stroke or a marker.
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

// Compares each built-in record with its source table and with the rules that hold between its
// entries. With n strokes, the strokes are entries 1 to n, the box is entry n + 1, value and
// standard time are entry n + 2, and maximum score and name index are entry n + 3.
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
        // Two independent scans must agree: one counts strokes, the other looks for the box
        // marker. The later checks index from both n and k, so a mismatch ends the test here.
        ASSERT_EQ(k - 1, n) << "marker scan and stroke count disagree";
        largest = std::max(largest, n);

        EXPECT_EQ(r.codes[0], 0);
        EXPECT_EQ(r.points[0], src.start);
        // Entry 0 is not a stroke but repeats the start of the first one, so the figure's starting
        // point can be read without looking at any stroke.
        EXPECT_EQ(r.points[1], r.points[0]);

        const Point box = r.points[k];
        EXPECT_EQ(box, (Point{src.box.width, src.box.height}));
        // Both far edges count as inside, because box holds the largest offsets and not a pixel
        // count: in a box 256 wide, x may run from 0 to 256.
        auto inBox = [&](Point p) { return 0 <= p.x && p.x <= box.x && 0 <= p.y && p.y <= box.y; };
        // Keyed by kind and start point, which together fix a stroke, so a failed insert means the
        // same stroke occurs twice in the figure.
        std::set<std::pair<int, std::pair<int, int>>> seen;
        EXPECT_EQ(std::vector<int>(r.codes + 1, r.codes + 1 + n),
                  std::vector<int>(src.codes.begin(), src.codes.end()));
        for (int i = 1; i <= n; ++i) {
            EXPECT_GE(r.codes[i], 1);
            EXPECT_LE(r.codes[i], 64);
            // The last stroke has no successor: entry n + 1 holds the box size, which must not be
            // read as a start point.
            if (i < n) {
                EXPECT_EQ(r.points[i + 1], strokeEnd(r, i)) << "chain broken after entry " << i;
            }
            EXPECT_TRUE(inBox(r.points[i])) << "entry " << i;
            EXPECT_TRUE(seen.insert({r.codes[i], {r.points[i].x, r.points[i].y}}).second)
                << "entry " << i << " repeats an earlier one";
        }
        const Point end = strokeEnd(r, n);
        EXPECT_TRUE(inBox(end)) << "end (" << end.x << ", " << end.y << ")";

        // The values below are read from these two entries by position, so the markers are
        // asserted first.
        ASSERT_EQ(r.codes[k + 1], ValueMarker);
        ASSERT_EQ(r.codes[k + 2], NameMarker);
        const int value = r.points[k + 1].x;
        const int standardTime = r.points[k + 1].y;
        const int maxScore = r.points[k + 2].x;
        EXPECT_EQ(value, src.value);
        EXPECT_EQ(standardTime, src.standardTime);
        EXPECT_EQ(value % 10, 0);
        // Value is a multiple of 10, so the integer division loses nothing: 120 gives 360 / 2 =
        // 180.
        EXPECT_EQ(maxScore, value * 3 / 2);
        EXPECT_EQ(r.points[k + 2].y, m) << "name index";
        EXPECT_GE(value, 100);
        EXPECT_LE(value, 160);
        EXPECT_GE(standardTime, 180);
        EXPECT_LE(standardTime, 360);

        const std::string name = ModelNames[m];
        // A figure is open when its last stroke does not end where the first began. The trailing
        // asterisk in the name must say the same, in both directions.
        const bool open = end != r.points[0];
        EXPECT_EQ(open, name.back() == '*') << "end (" << end.x << ", " << end.y << ")";
        for (int i = k + 3; i < kModelRecordSize; ++i) {
            ASSERT_EQ(r.codes[i], 0) << "entry " << i << " should be free";
        }
    }
    EXPECT_EQ(largest, 72);
}

// Pins the end points of the open figures. The count of names with an asterisk equals the number
// of rows here, so another open model fails the test until it gets a row.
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

// A record filled with strokes has no marker to stop at. The search must then give -1, and the
// count must end at the last entry; entry 0 is left out, hence 399.
TEST(ModelCatalogue, MarkerScanStopsAtTheRecordEnd) {
    ModelRecord full;
    for (int i = 0; i < kModelRecordSize; ++i) {
        full.codes[i] = 49;
    }
    EXPECT_EQ(findBoxEntry(full), -1);
    EXPECT_EQ(countModelStrokes(full), 399) << "entries 1..399 at most";
}

// ---- Model painting

using testing::iconHalfPoint;
using testing::startGame;
using testing::ViewHarness;

PixelImage areaImage(const CVellumioView& v, const Rect& r) {
    return v.surface().image().copy(r.left, r.top, r.width(), r.height());
}

// Everything of the player's drawing that model painting must leave alone.
struct DrawingSeen {
    // Both constructors read the state into members of this object, so a DrawingSeen taken before
    // a paint can be compared with one taken after it.
    explicit DrawingSeen(const CVellumioView& v) : DrawingSeen(v.snapshot().drawing) {}
    explicit DrawingSeen(const DrawingSnapshot& d)
        : clickCount(d.record.count()),
          strokeDrawn(d.strokeDrawn),
          penPos(d.pen.position()),
          startPoint(d.pen.startPoint()),
          drawBox(d.drawBox) {
        // Runs through kMaxRecords inclusive and not just to the click count, so a stray write
        // into a slot not yet in use also makes two copies differ.
        for (int i = 0; i <= kMaxRecords; ++i) {
            clicks.push_back({d.record.click(i).x, d.record.click(i).y});
            codes.push_back(d.record.strokeCode(i));
            starts.push_back(d.record.strokeStart(i));
        }
        for (int k = 0; k < DrawingRecord::kKindSlots; ++k) {
            kinds.push_back(d.record.kindCount(k));
        }
    }
    // The defaulted comparison covers each member, so a field added below is compared without
    // further code, provided the constructor fills it.
    bool operator==(const DrawingSeen&) const = default;
    int clickCount;
    int strokeDrawn;
    Point penPos;
    Point startPoint;
    Rect drawBox;
    std::vector<Point> clicks;
    std::vector<int> codes;
    std::vector<Point> starts;
    std::vector<int> kinds;
};

TEST(ModelPainting, PaintingTwiceGivesTheSamePixelsAndLeavesTheDrawingAlone) {
    ViewHarness v;
    startGame(v, 20);
    // A green stroke, a red one and another green one.
    const Point halves[] = {iconHalfPoint(*v, 0, 0, true), iconHalfPoint(*v, 1, 3, false),
                            iconHalfPoint(*v, 3, 5, true)};
    for (Point p : halves) {
        ASSERT_NE(p.x, -1);
        v->OnLButtonDown(p);
    }
    // Makes sure the three clicks were recorded; with an empty drawing the comparisons below would
    // prove little.
    ASSERT_EQ(v->snapshot().drawing.record.count(), 3);
    const DrawingSeen before(*v);
    const PixelImage drawingArea = areaImage(*v, v->snapshot().layout.m_drawArea);

    const std::string name = v->snapshot().models.m_modelName;
    const int standardTime = v->snapshot().models.m_standardTime;
    v->PaintCurrentModel();
    // Taken after the first repaint and compared with the whole surface after the second, so a
    // change outside the model area fails too.
    const PixelImage first = v->surface().snapshot();
    v->PaintCurrentModel();
    EXPECT_TRUE(first == v->surface().image());
    EXPECT_TRUE(DrawingSeen(*v) == before);
    EXPECT_TRUE(drawingArea == areaImage(*v, v->snapshot().layout.m_drawArea));
    // Painting only reads: the model on display stays as its game chose it.
    EXPECT_EQ(v->snapshot().models.m_modelName, name);
    EXPECT_EQ(v->snapshot().models.m_standardTime, standardTime);

    // The drawing is judged from what it was before the model was painted again.
    v->OnKeyDown(vk::End);
    EXPECT_EQ(v->snapshot().judging.m_judgedStrokes, 72);
}

TEST(ModelPainting, EveryModelSitsCentredAndEndsWhereItsRecordSays) {
    ViewHarness v;
    startGame(v, 0);
    const Rect area = v->snapshot().layout.m_modelArea;
    const Rect caption = v->snapshot().layout.m_modelCaptionRect;
    for (int m = 0; m < kBuiltInModelCount; ++m) {
        SCOPED_TRACE(ModelNames[m]);
        // Replaces the entry at the current session position, which makes SelectGameModel pick
        // model m without playing through the order.
        ViewAccess::session(*v).sessionOrder[ViewAccess::session(*v).sessionPos] = m;
        v->SelectGameModel();
        v->PaintCurrentModel();
        const ModelRecord& r = v->snapshot().models.m_models[m];
        const int n = countModelStrokes(r);
        const Point box = r.points[n + 1];
        // Half the spare space goes before the box, rounded down. In an area {197, 4, 612, 363}, a
        // box of 256 by 128 leaves 159 columns and 231 rows, so the origin is (197 + 79, 4 + 115)
        // = (276, 119).
        const Point origin{(area.right - area.left - box.x) / 2 + area.left,
                           (area.bottom - area.top - box.y) / 2 + area.top};
        ASSERT_EQ(modelOrigin(area, box), origin);

        EXPECT_EQ(v->snapshot().models.m_modelName, ModelNames[m]);
        EXPECT_EQ(v->snapshot().models.m_modelValue, kModelSources[m].value);
        EXPECT_EQ(v->snapshot().models.m_standardTime, kModelSources[m].standardTime);
        EXPECT_EQ(v->snapshot().models.m_modelMaxScore, kModelSources[m].maxScore);
        // The copy keeps record coordinates and the origin is added separately, so the points must
        // match the record unshifted.
        EXPECT_EQ(v->snapshot().models.m_modelCopy.points[0], r.points[0]);
        for (int i = 1; i <= n; ++i) {
            ASSERT_EQ(v->snapshot().models.m_modelCopy.codes[i], r.codes[i]);
            ASSERT_EQ(v->snapshot().models.m_modelCopy.points[i], r.points[i])
                << "copy keeps the model's frame";
        }

        // The last pixel painted is the end of the last stroke, in that stroke's colour.
        const Point end = origin + r.points[n] + kindEndOffset(r.codes[n]);
        const Rgb last = isGreenKind(r.codes[n]) ? kPalette.greenStroke : kPalette.redStroke;
        EXPECT_EQ(v->surface().pixel(end.x, end.y), last);
        if (ModelNames[m][std::string(ModelNames[m]).size() - 1] != '*') {
            EXPECT_EQ(end, origin + r.points[0]);
        }
        int strokePixels = 0;
        // Stops at the top of the caption strip, so the rows of the caption are neither counted
        // nor checked.
        for (int y = area.top; y < caption.top; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                const Rgb c = v->surface().pixel(x, y);
                if (c == kPalette.greenStroke || c == kPalette.redStroke) {
                    ++strokePixels;
                    ASSERT_TRUE(origin.x <= x && x <= origin.x + box.x && origin.y <= y &&
                                y <= origin.y + box.y)
                        << "stroke pixel (" << x << ", " << y << ") outside the box";
                }
            }
        }
        // A lower bound of eight and a half pixels a stroke, so that a figure painted only in part
        // fails: 72 strokes need more than 612 pixels.
        EXPECT_GT(strokePixels, 17 * n / 2);
    }
}

TEST(ModelPainting, OddLeftoverSpacePutsTheBoxNearerTheTopLeft) {
    ViewHarness v;
    startGame(v, 29);
    // The strip is emptied to keep the caption out of the images compared below.
    ViewAccess::layout(*v).m_modelCaptionRect = {0, 0, 0, 0};
    auto paintIn = [&](Rect area) {
        ViewAccess::layout(*v).m_modelArea = area;
        v->PaintCurrentModel();
        // Copies the same 300 by 320 pixels whatever area was painted, so the images have equal
        // size and differ only if the figure moved.
        return areaImage(*v, {100, 10, 400, 330});
    };
    // Twins is 256 by 128: 44 or 45 columns and 192 or 193 rows to spare put 22 and 96 before it.
    const Point box{256, 128};
    EXPECT_EQ(modelOrigin({100, 10, 400, 330}, box), (Point{100 + 22, 10 + 96}));
    EXPECT_EQ(modelOrigin({100, 10, 401, 331}, box), (Point{100 + 22, 10 + 96}));
    EXPECT_EQ(modelOrigin({100, 10, 402, 332}, box), (Point{100 + 23, 10 + 97}));
    const PixelImage even = paintIn({100, 10, 400, 330});
    const PixelImage odd = paintIn({100, 10, 401, 331});
    EXPECT_TRUE(even == odd);
    // Two more columns and rows do move the figure by one pixel each way (46 / 2 = 23, 194 / 2 =
    // 97), which shows that the comparison notices a shift.
    EXPECT_FALSE(even == paintIn({100, 10, 402, 332}));
}

TEST(ModelPainting, CaptionIsTheNameInDarkBlueOnTheStrip) {
    ViewHarness v;
    startGame(v, 29);
    const LayoutSnapshot& layout = v->snapshot().layout;
    const Rect strip = layout.m_modelCaptionRect;
    int blue = 0;
    for (int y = layout.m_modelArea.top; y < layout.m_modelArea.bottom; ++y) {
        for (int x = layout.m_modelArea.left; x < layout.m_modelArea.right; ++x) {
            // The text is smoothed: count the pixels where blue dominates the tan background.
            const Rgb c = v->surface().pixel(x, y);
            if (blueOf(c) > redOf(c) + 60 && blueOf(c) > greenOf(c) + 60) {
                ++blue;
                ASSERT_TRUE(strip.left <= x && x < strip.right && strip.top <= y &&
                            y < strip.bottom);
            }
        }
    }
    // Without this, a caption that was never painted would pass, since the loop checks only blue
    // pixels it finds.
    EXPECT_GT(blue, 20);
}

// A Show takes its model from sessionOrder at showIndex and puts value and time into the displayed
// name. The game's own facts are kept apart in m_gameModel and must survive it.
TEST(ModelPainting, ShowCaptionGivesValueAndStandardTime) {
    ViewHarness v;
    startGame(v, 0);
    ViewAccess::session(*v).sessionOrder[0] = 29;
    ViewAccess::session(*v).showIndex = 0;
    const ModelFacts game = v->snapshot().models.m_gameModel;
    v->SelectShowModel();
    EXPECT_EQ(v->snapshot().models.m_modelName,
              "Twins:    Value=120 points;    Standard Time=210 seconds.");
    EXPECT_EQ(v->snapshot().models.m_modelValue, 120);
    EXPECT_EQ(v->snapshot().models.m_standardTime, 210);
    EXPECT_EQ(v->snapshot().models.m_modelMaxScore, 180);
    EXPECT_EQ(v->snapshot().models.m_modelCopy.codes[1], 4);
    EXPECT_EQ(v->snapshot().models.m_gameModel.name, game.name)
        << "a Show leaves the game's model alone";
    EXPECT_EQ(v->snapshot().models.m_gameModel.standardTime, game.standardTime);

    v->PaintShowModel();
    v->ClearModelArea();
    const PixelImage area = areaImage(*v, v->snapshot().layout.m_modelArea);
    // A plain image of the area's size. The comparison is exact, so any remaining stroke or
    // caption pixel fails it.
    PixelImage tan(area.width(), area.height());
    tan.fill(rgb(255, 255, 220));
    EXPECT_TRUE(area == tan) << "clearing leaves the tan alone";
}

// Damages one record step by step. A fact whose entry is missing keeps its earlier value, while
// the facts and strokes that can still be read are taken from the record.
TEST(ModelPainting, MissingMarkersKeepWhatWasShownBefore) {
    ViewHarness v;
    startGame(v, 0);
    ModelRecord& twins = ViewAccess::models(*v).m_models[29];
    const int k = findBoxEntry(twins);
    ViewAccess::session(*v).sessionOrder[0] = 29;
    ViewAccess::session(*v).showIndex = 0;

    // This entry carries the maximum score as well as the name index, so the name becomes the
    // placeholder and the score stays at the 7 set below. Value and time sit in the entry before
    // it and still load.
    twins.codes[k + 2] = 0;  // no name entry
    ViewAccess::models(*v).m_modelMaxScore = 7;
    v->SelectShowModel();
    EXPECT_EQ(v->snapshot().models.m_modelName, "????");
    EXPECT_EQ(v->snapshot().models.m_modelMaxScore, 7);
    EXPECT_EQ(v->snapshot().models.m_modelValue, 120);

    // With both entries gone, a game selection falls back on the facts in m_gameModel, here given
    // distinct numbers so that a mix-up between fields would show.
    ViewAccess::models(*v).m_gameModel = {"Earlier", 5, 6, 7};
    twins.codes[k + 1] = 0;  // no value entry either
    v->SelectGameModel();
    EXPECT_EQ(v->snapshot().models.m_modelName, "Earlier");
    EXPECT_EQ(v->snapshot().models.m_modelValue, 5);
    EXPECT_EQ(v->snapshot().models.m_standardTime, 6);
    EXPECT_EQ(v->snapshot().models.m_modelMaxScore, 7);
    EXPECT_EQ(v->snapshot().models.m_modelCopy.codes[32], 26)
        << "the strokes are painted all the same";
}

// In Practice mode PaintCurrentModel must leave the model area's pixels as they are, whereas a
// Show selected and painted in the same mode must change them.
TEST(ModelPainting, PracticeShowsNoCurrentModelButAShow) {
    ViewHarness v;
    v->OnKeyDown(vk::Home);
    ASSERT_EQ(v->snapshot().session.screenMode, ScreenMode::Practice);
    const LayoutSnapshot& layout = v->snapshot().layout;
    const PixelImage before = areaImage(*v, layout.m_modelArea);
    v->PaintCurrentModel();
    EXPECT_TRUE(before == areaImage(*v, layout.m_modelArea));
    ViewAccess::session(*v).sessionOrder[0] = 3;
    ViewAccess::session(*v).showIndex = 0;
    v->SelectShowModel();
    v->PaintShowModel();
    EXPECT_FALSE(before == areaImage(*v, layout.m_modelArea));
    EXPECT_EQ(v->snapshot().models.m_modelName,
              "Drillbit:    Value=120 points;    Standard Time=210 seconds.");
}

}  // namespace
}  // namespace vellumio
