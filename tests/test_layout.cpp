// Layout: size classes, region rectangles, the size check, fonts that meet their cell heights.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>

#include "platform/font.h"
#include "presentation/layout.h"
#include "tests/support/view_harness.h"

namespace vellumio {
namespace {

using testing::ViewHarness;

TEST(Layout, SizeClassBoundaries) {
    struct Case {
        int w, h, sizeClass;
    };
    // Sizes one pixel apart pin the bounds: at width 1153 a height of 671 gives class 6 and 670
    // gives 12, and at width 1280 a height of 961 gives 3 and 960 gives 4. Class 12 also takes
    // 1681x1050, one column past class 11.
    const Case cases[] = {
        {1024, 740, 1},   {1000, 711, 1},  {1024, 710, 12}, {1024, 700, 12}, {1025, 801, 2},
        {1153, 671, 6},   {1153, 670, 12}, {1280, 961, 3},  {1280, 960, 4},  {1280, 900, 5},
        {1360, 711, 7},   {1600, 1170, 8}, {1600, 1140, 9}, {1400, 900, 10}, {1680, 1050, 11},
        {1681, 1050, 12}, {1000, 670, 12},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(layoutValuesFor(c.w, c.h).m_sizeClass, c.sizeClass) << c.w << "x" << c.h;
    }
}

TEST(Layout, WorkedExample1024x740) {
    const LayoutValues v = layoutValuesFor(1024, 740);
    EXPECT_EQ(v.m_iconSize, 56);
    EXPECT_EQ(v.m_iconGap, 8);
    EXPECT_EQ(v.m_iconRowStep, 1);
    EXPECT_EQ(v.m_iconPanelLeft, 624);
    const LayoutRects r = layoutRectsFor(v, 1024, 740);
    // Rectangles read left, top, right, bottom. A face lies 6 inside the left and top of its clock
    // or switch and 4 inside the right and bottom: 624 + 6 = 630 and 777 - 4 = 773. The three show
    // sections split the button's 180 rows into 60 each. These numbers have to change together.
    const std::pair<Rect, Rect> expected[] = {
        {r.m_drawArea, {5, 367, 612, 735}},
        {r.m_modelArea, {197, 4, 612, 363}},
        {r.m_modelCaptionRect, {199, 345, 612, 361}},
        {r.m_resultsArea, {624, 367, 1015, 735}},
        {r.m_clockRects[0], {624, 331, 777, 365}},
        {r.m_clockRects[1], {783, 331, 936, 365}},
        {r.m_switchRect, {942, 331, 1015, 365}},
        {r.m_clockFaceRects[0], {630, 337, 773, 361}},
        {r.m_clockFaceRects[1], {789, 337, 932, 361}},
        {r.m_switchFaceRect, {948, 337, 1011, 361}},
        {r.m_showTopRect, {5, 4, 189, 87}},
        {r.m_showButtonRect, {5, 91, 189, 271}},
        {r.m_showSectionRects[0], {56, 91, 189, 151}},
        {r.m_showSectionRects[1], {56, 151, 189, 211}},
        {r.m_showSectionRects[2], {56, 211, 189, 271}},
        {r.m_messageLineRect, {12, 714, 1024, 738}},
        {r.m_instructionRect, {13, 375, 604, 735}},
        {r.m_strokeLimitRect, {7, 369, 610, 733}},
    };
    for (const auto& [got, want] : expected) {
        EXPECT_EQ(got, want);
    }
}

TEST(Layout, WorkedExample1000x670) {
    // The smallest playable size, since 999 columns or 669 rows end the program at the first
    // paint.
    const LayoutValues v = layoutValuesFor(1000, 670);
    EXPECT_EQ(v.m_sizeClass, 12);
    EXPECT_EQ(v.m_iconSize, 45);
    EXPECT_EQ(v.m_iconGap, 6);
    EXPECT_EQ(v.m_iconRowStep, 0);
    EXPECT_EQ(v.m_iconPanelLeft, 682);
    const LayoutRects r = layoutRectsFor(v, 1000, 670);
    EXPECT_EQ(r.m_drawArea, (Rect{5, 295, 673, 665}));
    EXPECT_EQ(r.m_modelArea, (Rect{342, 3, 673, 292}));
    EXPECT_EQ(r.m_resultsArea, (Rect{682, 295, 964, 665}));
    EXPECT_EQ(r.m_clockRects[0], (Rect{682, 267, 791, 293}));
    EXPECT_EQ(r.m_clockRects[1], (Rect{797, 267, 906, 293}));
    EXPECT_EQ(r.m_switchRect, (Rect{912, 267, 964, 293}));
    EXPECT_EQ(r.m_showButtonRect, (Rect{5, 73, 336, 217}));
}

TEST(Layout, LargeSizesMayReachPastTheRightEdge) {
    const LayoutValues v = layoutValuesFor(1600, 1170);
    // layoutValuesFor lets the panel end 2 past the width of 1600. It is fittingClientHeight that
    // lowers the height to prevent this.
    EXPECT_EQ(iconPanelRight(v), 1602);
}

// Wide screens of common sizes would put Icons past the right edge: the window takes the tallest
// height at which the whole panel is inside, and sizes that fit keep their height.
TEST(Layout, FittingClientHeightKeepsTheIconPanelInside) {
    struct Case {
        int w, h, fitted;
    };
    const Case cases[] = {
        {1024, 740, 740},  {1000, 670, 670},  {1280, 1024, 1024}, {1366, 740, 740},
        {2560, 1410, 967}, {1920, 1050, 967}, {1600, 1170, 1140},
    };
    for (const Case& c : cases) {
        const int h = fittingClientHeight(c.w, c.h);
        EXPECT_EQ(h, c.fitted) << c.w << "x" << c.h;
        EXPECT_LE(iconPanelRight(layoutValuesFor(c.w, h)), c.w) << c.w << "x" << c.h;
        // A lowered height must be the tallest that fits, so one more row has to cross the edge:
        // 1920 wide fits at 967 and not at 968. A height that was kept has no such bound to test.
        if (h < c.h) {
            EXPECT_GT(iconPanelRight(layoutValuesFor(c.w, h + 1)), c.w) << c.w << "x" << c.h;
        }
    }
}

// The game area is fixed at the first paint and never taken from a window too small to play
// in: a tile beside another window plays at the size the whole screen would give.
TEST(Layout, FirstGameAreaComesFromTheWindowOrElseTheWholeScreen) {
    struct Case {
        std::optional<Size> requested;
        Size client, screen, want;
    };
    // A client under 1000 wide or 670 high gives way to the screen, and the fit then applies to
    // the size chosen: 999x2000 takes the screen's 1920x1030, which becomes 1920x967. A requested
    // size skips both steps, so 3000x2000 stays.
    const Case cases[] = {
        {Size{1024, 740}, {795, 980}, {1600, 950}, {1024, 740}},  // asked for: taken as it is
        {Size{3000, 2000}, {1280, 990}, {1280, 990}, {3000, 2000}},
        {std::nullopt, {1600, 950}, {1600, 950}, {1600, 950}},    // the whole screen
        {std::nullopt, {1000, 670}, {1600, 950}, {1000, 670}},    // just big enough
        {std::nullopt, {1920, 1030}, {1920, 1030}, {1920, 967}},  // wide: the fit applies
        {std::nullopt, {795, 980}, {1600, 950}, {1600, 950}},     // a tile too narrow
        {std::nullopt, {1600, 480}, {1600, 950}, {1600, 950}},    // a tile too low
        {std::nullopt, {999, 2000}, {1920, 1030}, {1920, 967}},
        {std::nullopt, {795, 580}, {800, 570}, {800, 570}},  // a screen too small: abort
    };
    for (const Case& c : cases) {
        const Size got = firstGameArea(c.requested, c.client, c.screen);
        EXPECT_EQ(got, c.want) << c.client.width << "x" << c.client.height << " on "
                               << c.screen.width << "x" << c.screen.height;
    }
}

// Every cell height the size classes ask for comes out as the largest that does not exceed it.
TEST(Fonts, CellHeightIsTheLargestThatFits) {
    for (const char* face : {"Arial", "Arial Bold", "MS Sans Serif", "Microsoft Sans Serif"}) {
        for (int height : {10, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34, 36, 40, 48}) {
            const Font f = Font::byCellHeight(face, height);
            EXPECT_LE(f.cellHeight(), height) << face << " " << height;
            // The same font one pixel size up has to exceed the height, otherwise the chosen one
            // was not the largest.
            QFont bigger = f.qfont();
            bigger.setPixelSize(f.qfont().pixelSize() + 1);
            EXPECT_GT(QFontMetrics(bigger).height(), height) << face << " " << height;
            // QFontInfo tells which font is really in use, not which was asked for. Liberation
            // Sans must therefore be available where the test runs.
            EXPECT_EQ(QFontInfo(f.qfont()).family().toStdString(), "Liberation Sans") << face;
        }
    }
    // All four names lead to the same family, so "Bold" in the face name has to survive as a
    // weight.
    EXPECT_TRUE(Font::byCellHeight("Arial Bold", 24).qfont().bold());
}

TEST(FirstPaint, TooSmallClientAbortsWithMessageThenExitZero) {
    // Each size misses by one pixel in one direction only, so the two limits are tested apart.
    for (Size size : {Size{999, 740}, Size{1024, 669}}) {
        ViewHarness h(size);
        ASSERT_EQ(h.host.messages().size(), 1u);
        EXPECT_EQ(h.host.messages()[0],
                  "Program Abort: This game needs a minimum screen width of 1024 and a minimum "
                  "screen height of 720.");
        EXPECT_EQ(h.host.exitStatus(), 0);
    }
}

TEST(FirstPaint, LaterChangeOfSizeEndsAtOnceWithoutMessage) {
    ViewHarness h;
    EXPECT_FALSE(h.host.exitStatus().has_value());
    EXPECT_EQ(h->m_sizeClass, 1);
    // The harness has already painted once at the first size, so one more row is a later change.
    h.view->OnDraw({1024, 741});
    EXPECT_TRUE(h.host.messages().empty());
    EXPECT_EQ(h.host.exitStatus(), 0);
}

TEST(FirstPaint, StartsTheGreetingWithoutWaiting) {
    ViewHarness h;
    bool greeted = false;
    for (const HostEvent& e : h.host.events) {
        if (e.kind == HostEvent::Sound && e.id == 101) {
            // The flag of a sound event stands for waiting, so the greeting must come with it
            // unset. If the sound came twice, the last event would decide.
            greeted = !e.flag;
        }
    }
    EXPECT_TRUE(greeted);
}

TEST(FirstPaint, ClockFontIsOneStepNarrowerThanTheFirstToFillTheFace) {
    ViewHarness h;
    const int face = h->m_clockFaceRects[0].width();
    // The face is 143 wide at 1024x740, and six digits must stay strictly narrower. The next check
    // sets a lower limit, so a font far too small fails as well.
    EXPECT_LT(h->m_clockFont.textExtent("123456").width, face);
    EXPECT_GE(h->m_clockFont.averageCharWidth(), 12);
}

}  // namespace
}  // namespace vellumio
