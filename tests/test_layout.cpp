// Layout: size classes, region rectangles, the size check, fonts that meet their cell heights.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <QFontInfo>
#include <QFontMetrics>

#include "platform/font.h"
#include "platform/qt_text.h"
#include "platform/view_transform.h"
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
// in: a tile beside another window plays at the size the whole screen would give, and a screen
// below every designed layout plays the smallest one, scaled down.
TEST(Layout, FirstGameAreaComesFromTheWindowOrElseTheWholeScreen) {
    struct Case {
        std::optional<Size> requested;
        Size client, screen, want;
    };
    const Case cases[] = {
        {Size{1024, 740}, {795, 980}, {1600, 950}, {1024, 740}},  // asked for: taken as it is
        {Size{1000, 670}, {1600, 950}, {1600, 950}, {1000, 670}},
        {Size{2560, 1400}, {1280, 990}, {1280, 990}, {2560, 967}},  // past its edge: the fit
        {Size{2000, 3000}, {1280, 990}, {1280, 990}, {2000, 967}},
        {Size{1600, 1300}, {1280, 990}, {1280, 990}, {1600, 1140}},
        {std::nullopt, {1600, 950}, {1600, 950}, {1600, 950}},     // the whole screen
        {std::nullopt, {1024, 740}, {1600, 950}, {1024, 740}},     // the window's own
        {std::nullopt, {1920, 1030}, {1920, 1030}, {1680, 1030}},  // wide: class 11's widest
        // A tile too narrow or too low: the screen's layout at its lowest height (class 9's
        // 941, class 11's 1001), which a panel of a few rows leaves room for.
        {std::nullopt, {795, 980}, {1600, 950}, {1600, 941}},
        {std::nullopt, {1600, 480}, {1600, 950}, {1600, 941}},
        {std::nullopt, {999, 2000}, {1920, 1030}, {1680, 1001}},
        {std::nullopt, {795, 580}, {800, 570}, {1024, 711}},  // a screen too small: class 1
        {std::nullopt, {1024, 700}, {1024, 700}, {1024, 711}},
    };
    for (const Case& c : cases) {
        const Size got = firstGameArea(c.requested, c.client, c.screen);
        EXPECT_EQ(got, c.want) << c.client.width << "x" << c.client.height << " on "
                               << c.screen.width << "x" << c.screen.height;
    }
}

// The screens players have, each less the game's menu bar (19 pixels) and a typical panel (28):
// the layout chosen, its Icon side, and how much of the client the game then covers. No Icon
// line strays further from its Icon than in the designed classes (class 6 has 16 pixels on the
// frames' outer edge), and no region passes the area's right edge by more than class 8's 2.
TEST(Layout, EveryCommonScreenGetsAWholeDesignedLayout) {
    struct Case {
        int screenW, screenH, sizeClass, iconSize;
        double covered;  // the share of the client the game is shown on
    };
    const Case cases[] = {
        {1024, 600, 1, 56, 0.777},   {1024, 768, 1, 56, 1.0},     {1280, 720, 6, 54, 1.0},
        {1280, 800, 5, 56, 1.0},     {1280, 1024, 3, 70, 1.0},    {1366, 768, 7, 58, 0.996},
        {1440, 900, 10, 66, 1.0},    {1536, 864, 2, 62, 0.75},    {1600, 900, 10, 66, 1.0},
        {1680, 1050, 11, 74, 1.0},   {1920, 1080, 11, 74, 0.875}, {1920, 1200, 8, 82, 0.833},
        {2560, 1080, 11, 74, 0.656}, {2560, 1440, 8, 82, 0.625},  {3440, 1440, 8, 82, 0.465},
        {3840, 2160, 8, 82, 0.417},
    };
    int designedWorst = 0;
    for (const Size designed : {Size{1024, 711}, Size{1152, 801}, Size{1280, 961}, Size{1280, 901},
                                Size{1280, 711}, Size{1280, 671}, Size{1360, 711}, Size{1600, 1141},
                                Size{1600, 941}, Size{1600, 841}, Size{1680, 1001}}) {
        designedWorst = std::max(
            designedWorst, iconLinePixelsOutside(layoutValuesFor(designed.width, designed.height)));
    }
    EXPECT_EQ(designedWorst, 16);
    for (const Case& c : cases) {
        const Size client{c.screenW, c.screenH - 19 - 28};
        const Size area = firstGameArea(std::nullopt, client, client);
        const LayoutValues v = layoutValuesFor(area.width, area.height);
        const std::string at = std::to_string(c.screenW) + "x" + std::to_string(c.screenH);
        EXPECT_EQ(v.m_sizeClass, c.sizeClass) << at;
        EXPECT_EQ(v.m_iconSize, c.iconSize) << at;
        EXPECT_LE(iconLinePixelsOutside(v), designedWorst) << at;
        EXPECT_LE(iconPanelRight(v), area.width + 2) << at;
        const Rect shown = ViewTransform(area, client).shown();
        const double covered =
            double(shown.width()) * shown.height() / (double(client.width) * client.height);
        EXPECT_NEAR(covered, c.covered, 0.0005) << at;
    }
}

// The web page plays one of the listed areas only: the largest Icons that fit, then the larger
// area; where none fits, the largest Icons once scaled down to fit.
TEST(Layout, TheListedAreaAClientPlaysAt) {
    struct Case {
        Size client, want;
    };
    const Case cases[] = {
        {{1366, 657}, {1300, 720}},    // a 1366x768 window less its bars: class 7 at 0.91
        {{1366, 744}, {1300, 720}},    // the same without the browser's bar: class 7 fits
        {{1280, 776}, {1200, 720}},    // class 5 over class 1: the same Icons, more area
        {{1920, 1056}, {1650, 1010}},  // class 11 over class 9 and class 12 at 1920
        {{2560, 1416}, {2560, 1400}}, {{1024, 740}, {1024, 740}},
        {{1023, 740}, {1000, 670}},  // class 12 at its smallest still fits
        {{800, 600}, {1200, 905}},   // none fits: class 4's Icons shown at 46 pixels
    };
    for (const Case& c : cases) {
        EXPECT_EQ(largestListedArea(c.client), c.want) << c.client.width << "x" << c.client.height;
    }
}

// Larger Icons win; among equal sides, the larger area. Class 12 plays only where its Icons hold
// their lines and its panel lies inside the area, which designed classes always beat.
TEST(Layout, TheLargestDesignedAreaInsideTheClient) {
    struct Case {
        Size client;
        std::optional<Size> want;
    };
    const Case cases[] = {
        {{1366, 749}, Size{1360, 749}},    // class 7, not class 12's A = 50
        {{1600, 960}, Size{1600, 960}},    // class 9 over class 4: the same A, more area
        {{1152, 800}, Size{1024, 800}},    // class 2 needs 801
        {{1280, 1024}, Size{1280, 1024}},  // class 3
        {{1000, 711}, Size{1000, 711}},
        {{1024, 710}, std::nullopt},  // class 12 at A = 47 is no whole layout
        {{999, 2000}, std::nullopt},
        {{1280, 670}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(largestDesignedArea(c.client), c.want)
            << c.client.width << "x" << c.client.height;
    }
    // The Icons of class 12 hold their lines from some side below 62 on.
    for (int a = kSmallestWholeIconSize; a <= 140; ++a) {
        EXPECT_EQ(iconLinePixelsOutside(layoutValuesFor(1700, 15 * a - 7)), 0) << a;
    }
    EXPECT_EQ(iconLinePixelsOutside(layoutValuesFor(1366, 749)), 48);
}

// Every cell height the size classes ask for comes out as the largest that does not exceed it.
TEST(Fonts, CellHeightIsTheLargestThatFits) {
    for (const char* face : {"Arial", "Arial Bold", "MS Sans Serif", "Microsoft Sans Serif"}) {
        for (int height : {10, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34, 36, 40, 48}) {
            const Font f = Font::byCellHeight(face, height);
            EXPECT_LE(f.cellHeight(), height) << face << " " << height;
            QFont bigger = qfontOf(f);
            bigger.setPixelSize(qfontOf(f).pixelSize() + 1);
            EXPECT_GT(QFontMetrics(bigger).height(), height) << face << " " << height;
            EXPECT_EQ(QFontInfo(qfontOf(f)).family().toStdString(), "Liberation Sans") << face;
        }
    }
    EXPECT_TRUE(qfontOf(Font::byCellHeight("Arial Bold", 24)).bold());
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
    EXPECT_EQ(h->snapshot().layout.m_sizeClass, 1);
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
    const LayoutSnapshot& layout = h->snapshot().layout;
    const int face = layout.m_clockFaceRects[0].width();
    EXPECT_LT(layout.m_clockFont.textExtent("123456").width, face);
    EXPECT_GE(layout.m_clockFont.averageCharWidth(), 12);
}

}  // namespace
}  // namespace vellumio
