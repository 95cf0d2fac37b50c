// Title bar, clocks, clock switch, Show button, message line, guide pages and the abbreviated
// instructions, read back from the painted surface; the results panel's labels and the message
// line's texts measured against their boxes at every size class.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstring>
#include <ctime>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/qt_text.h"
#include "presentation/guide_format.h"
#include "presentation/title_bar.h"
#include "tests/support/view_access.h"
#include "tests/support/view_harness.h"

namespace vellumio {
namespace {

using testing::ViewHarness;

// These are compared by exact equality with what the surface returns, so a blended edge pixel
// matches none of them. The rgb() values carry an opaque alpha byte, which is why pixels read from
// a PixelImage snapshot are ORed with 0xFF000000 before a comparison. Several tests also use kGray
// as a filler, to show later which pixels a paint call touched.
constexpr Rgb kBlack = rgb(0, 0, 0);
constexpr Rgb kRed = rgb(255, 0, 0);
constexpr Rgb kWhite = rgb(255, 255, 255);
constexpr Rgb kGray = rgb(192, 192, 192);
constexpr Rgb kPurple = rgb(192, 0, 192);
constexpr Rgb kTeal = rgb(0, 116, 128);

// Right and bottom are exclusive, so {x, top, x + 1, bottom} counts a single column and a full
// match equals width times height. An empty or inverted rectangle gives 0.
int countPixels(const Surface& s, const Rect& r, Rgb colour) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            n += s.pixel(x, y) == colour ? 1 : 0;
        }
    }
    return n;
}

// Nothing is clamped: a rectangle narrower or lower than 2 * d comes out inverted, and countPixels
// then finds nothing in it.
Rect inset(const Rect& r, int d) {
    return {r.left + d, r.top + d, r.right - d, r.bottom - d};
}

// The name field is 12 characters padded with spaces and gets no terminator here: "ANN" is stored
// as ANN and nine spaces. The name passed in must be at most 12 characters long.
void setName(CVellumioView& v, const char* name) {
    std::memset(ViewAccess::nameBox(v).name, ' ', 12);
    std::memcpy(ViewAccess::nameBox(v).name, name, std::strlen(name));
}

// A struct tm with the fields the caption reads: years since 1900, months from 0, days of the week
// from Sunday.
std::tm brokenDownTime(int year, int mon, int mday, int hour, int min, int sec, int wday) {
    // The fields not set below stay zero. Nothing normalises the result, as mktime would, so
    // out-of-range months, days and weekdays reach the formatter exactly as the case table gives
    // them.
    std::tm t{};
    t.tm_year = year;
    t.tm_mon = mon;
    t.tm_mday = mday;
    t.tm_hour = hour;
    t.tm_min = min;
    t.tm_sec = sec;
    t.tm_wday = wday;
    return t;
}

TEST(Caption, NameWithoutTrailingSpacesThenLabelDateAndVersion) {
    const std::string label =
        "Vellumio " + std::string(kProductNotice) + " -- DATE -- Version J630";
    // The buffers are full 12-character fields. Trailing spaces go but inner ones stay ("AL B"), a
    // blank name takes its comma and two spaces with it, and a name that fills the field has
    // nothing to trim.
    struct Case {
        const char* nameBuffer;
        std::string caption;
    };
    const Case cases[] = {
        {"ANN         ", "ANN,  " + label},          {"            ", label},
        {"BOB         ", "BOB,  " + label},          {"AL B        ", "AL B,  " + label},
        {"ABCDEFGHIJKL", "ABCDEFGHIJKL,  " + label},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(composeCaption(c.nameBuffer, "DATE"), c.caption) << c.nameBuffer;
    }
}

// The caption's date and time is composed without the C library's formatter; in the C locale it
// reads as that formatter's "%a %b %e %H:%M:%S %Y", for every day, month and width of field.
TEST(Caption, DateTimeAsTheCLocaleFormatsIt) {
    struct Case {
        int year, mon, mday, hour, min, sec, wday;
    };
    // Years count from 1900, so 126 is 2026, while -1900, -1899 and 8100 give the years 0, 1 and
    // 10000 to vary the width of the last field. The last three rows hold a month of -1 or 12, a
    // weekday of 7 or -1, a day of -3 and an hour of -1, for which the expected text is whatever
    // strftime itself prints.
    const Case cases[] = {
        {126, 11, 18, 19, 43, 4, 5},  {124, 0, 1, 0, 0, 0, 0},       {99, 1, 9, 9, 9, 9, 1},
        {100, 2, 10, 10, 10, 10, 2},  {-1900, 3, 31, 23, 59, 60, 3}, {-1899, 4, 5, 1, 2, 3, 4},
        {8100, 5, 29, 12, 30, 45, 6}, {125, 6, 7, 7, 7, 7, 0},       {125, 7, 8, 8, 8, 8, 1},
        {125, 8, 19, 18, 28, 38, 2},  {125, 9, 20, 20, 20, 20, 3},   {125, 10, 30, 21, 22, 23, 4},
        {125, 11, 3, 0, 5, 59, 5},    {125, -1, 3, 1, 1, 1, 7},      {125, 12, 3, 1, 1, 1, -1},
        {125, 4, -3, -1, 0, 0, 3},
    };
    // setlocale returns a pointer to storage that a later call may overwrite, so the name is
    // copied before the locale changes. The locale belongs to the whole process, hence the
    // restoring call after the loop.
    const std::string before = std::setlocale(LC_TIME, nullptr);
    std::setlocale(LC_TIME, "C");
    for (const Case& c : cases) {
        const std::tm t = brokenDownTime(c.year, c.mon, c.mday, c.hour, c.min, c.sec, c.wday);
        char formatted[64] = {};
        // strftime returns 0 when the text does not fit and leaves the buffer's contents
        // unspecified, so the length has to be checked before the text is compared.
        ASSERT_GT(std::strftime(formatted, sizeof formatted, "%a %b %e %H:%M:%S %Y", &t), 0u);
        EXPECT_EQ(cLocaleDateTime(t).view(), formatted);
    }
    std::setlocale(LC_TIME, before.c_str());
    // This runs under the restored locale and against a literal, so the expected text does not
    // come from strftime.
    EXPECT_EQ(cLocaleDateTime(brokenDownTime(126, 11, 18, 19, 43, 4, 5)).view(),
              "Fri Dec 18 19:43:04 2026");
}

TEST(Caption, TitleBarCarriesTheHostsLocalTime) {
    ViewHarness h;
    // Month 2 is March because months count from 0. The day is padded with a space to two columns,
    // which is why the text searched for below has two spaces before the 5.
    h.host.fixedTime = brokenDownTime(124, 2, 5, 14, 7, 9, 2);
    setName(*h, "ANN");
    h->PaintTitleBar();
    const std::string caption = h.host.caption();
    // rfind with a start position of 0 can match only at the very beginning, which makes it a
    // prefix test.
    EXPECT_EQ(caption.rfind("ANN,  Vellumio ", 0), 0u) << caption;
    EXPECT_NE(caption.find(" -- Tue Mar  5 14:07:09 2024 -- "), std::string::npos) << caption;
    // " -- Version J630" is 16 characters long, so this compares the tail of the caption.
    EXPECT_EQ(caption.substr(caption.size() - 16), " -- Version J630");
    EXPECT_EQ(h->ComposeCaption(), caption);
}

TEST(Clocks, CountdownInBlackAndElapsedInRedWithDividers) {
    ViewHarness h;
    CVellumioView& v = *h;
    // PaintClocks leaves the faces alone unless the mode and the model flag allow it, so both are
    // set before the two values. The values are shown as six digits with leading zeros: 90 becomes
    // "000090".
    ViewAccess::session(v).screenMode = ScreenMode::GameInProgress;
    ViewAccess::session(v).hasCurrentModel = true;
    ViewAccess::clocks(v).shownCountdown = 90;
    ViewAccess::clocks(v).shownElapsed = 7;
    v.PaintClocks();
    EXPECT_EQ(v.snapshot().clocks.texts[0], "000090");
    EXPECT_EQ(v.snapshot().clocks.texts[1], "000007");

    // One digit cell is a sixth of the width of a six-digit text. The five dividers are counted
    // from the right edge of the face: with a pitch of 10 they would stand 10, 20, 30, 40 and 50
    // pixels to the left of it.
    const int pitch = v.snapshot().layout.m_clockFont.textExtent("000090").width / 6;
    ASSERT_GT(pitch, 0);
    const Rgb lineColours[2] = {kBlack, kRed};
    const Rgb otherColours[2] = {kRed, kBlack};
    for (int i = 0; i < 2; ++i) {
        const Rect& face = v.snapshot().layout.m_clockFaceRects[i];
        for (int k = 1; k <= 5; ++k) {
            const int x = face.right - pitch * k;
            EXPECT_EQ(countPixels(v.surface(), {x, face.top, x + 1, face.bottom}, lineColours[i]),
                      face.height())
                << "clock " << i << " line " << k;
            // White directly to the right of the line shows that the divider is one pixel wide.
            EXPECT_EQ(v.surface().pixel(x + 1, face.top), kWhite);
        }
        // Digits: ink of the clock's own colour, none of the other's.
        EXPECT_GT(countPixels(v.surface(), face, lineColours[i]), 5 * face.height() + 20);
        EXPECT_EQ(countPixels(v.surface(), face, otherColours[i]), 0) << "clock " << i;
    }
}

TEST(Clocks, PaintOnlyInAGameOrBetweenGamesOfASession) {
    ViewHarness h;
    CVellumioView& v = *h;
    struct Case {
        ScreenMode mode;
        bool hasCurrentModel;
        bool painted;
    };
    // The model flag decides between the two BetweenGames rows. GuideDuringGame stays unpainted
    // although a model exists, so the flag alone is not enough.
    const Case cases[] = {
        {ScreenMode::Registration, false, false}, {ScreenMode::Practice, false, false},
        {ScreenMode::BetweenGames, false, false}, {ScreenMode::GuideDuringGame, true, false},
        {ScreenMode::BetweenGames, true, true},   {ScreenMode::GameInProgress, true, true},
    };
    // The value grows by one for each case, from 101 to 106, so a text left over from the previous
    // case cannot pass for the current one.
    int shown = 100;
    const LayoutSnapshot& layout = v.snapshot().layout;
    for (const Case& c : cases) {
        ViewAccess::session(v).screenMode = c.mode;
        ViewAccess::session(v).hasCurrentModel = c.hasCurrentModel;
        ViewAccess::clocks(v).shownCountdown = ++shown;
        // The faces are greyed first, so a white corner can only come from this call. The text is
        // checked in either case: it follows the countdown even when nothing is painted.
        v.surface().fillRect(layout.m_clockFaceRects[0], kGray);
        v.surface().fillRect(layout.m_clockFaceRects[1], kGray);
        v.PaintClocks();
        const Rect& face = layout.m_clockFaceRects[0];
        EXPECT_EQ(v.surface().pixel(face.left, face.top) == kWhite, c.painted) << c.mode;
        EXPECT_EQ(v.snapshot().clocks.texts[0], "000" + std::to_string(shown)) << c.mode;
    }
}

TEST(Clocks, FramesAndSwitchFollowThePlayersSetting) {
    ViewHarness h;
    CVellumioView& v = *h;
    v.DrawClockFrames();
    const LayoutSnapshot& layout = v.snapshot().layout;
    // Halfway down the left side, one pixel in, the sample lies on the frame's vertical edge and
    // away from its corners.
    const int midY = (layout.m_clockRects[0].top + layout.m_clockRects[0].bottom) / 2;
    EXPECT_EQ(v.surface().pixel(layout.m_clockRects[0].left + 1, midY), kBlack);
    EXPECT_EQ(v.surface().pixel(layout.m_clockRects[1].left + 1, midY), kRed);

    // Draws the bitmap into the same rectangle of a separate surface of equal size and compares
    // only that rectangle. Both sides go through drawBitmap's scaling, so the match can be exact.
    auto switchShows = [&](const PixelImage& bitmap) {
        Surface expected;
        expected.reset(v.surface().width(), v.surface().height());
        expected.drawBitmap(bitmap, layout.m_switchRect);
        for (int y = layout.m_switchRect.top; y < layout.m_switchRect.bottom; ++y) {
            for (int x = layout.m_switchRect.left; x < layout.m_switchRect.right; ++x) {
                if (v.surface().pixel(x, y) != expected.pixel(x, y)) {
                    return false;
                }
            }
        }
        return true;
    };
    const PixelImage& off = layout.m_switchBitmaps[0].image();
    const PixelImage& on = layout.m_switchBitmaps[1].image();
    ASSERT_FALSE(off.isNull());
    struct Case {
        int player, clockOff;
        const PixelImage* shown;
    };
    // With no current player (-1) the switch shows on, and clockOff in that row goes unused.
    // Player 0's flag is still 0 from the second row when player 3 is tried, so the off bitmap
    // there proves that the current player's own flag is read.
    const Case cases[] = {{0, 1, &off}, {0, 0, &on}, {-1, 1, &on}, {3, 1, &off}};
    for (const Case& c : cases) {
        ViewAccess::roster(v).currentPlayer = c.player;
        // A player of -1 is no index into the roster, so the flag is written only for a real one.
        if (c.player >= 0) {
            ViewAccess::roster(v).players[c.player].clockOff = std::uint8_t(c.clockOff);
        }
        v.DrawClockSwitch();
        EXPECT_TRUE(switchShows(*c.shown)) << c.player << " " << c.clockOff;
    }
}

TEST(ShowButton, BandsLineUpWithTheSectionsAndTheActiveWordIsDark) {
    ViewHarness h;
    CVellumioView& v = *h;
    const Rgb bands[3] = {rgb(51, 204, 255), rgb(255, 255, 51), rgb(255, 102, 102)};
    // The section whose word is black in each state; -1 for none.
    const int activeSection[4] = {2, 0, 1, -1};
    for (int state = 0; state < 4; ++state) {
        ViewAccess::session(v).showState = ShowState(state);
        v.PaintShowButton();
        const Rect& button = v.snapshot().layout.m_showButtonRect;
        // Three heights along the left border, kept 6 rows clear of the first and last row: bottom
        // is exclusive, so bottom - 7 lies 6 rows above the last one.
        for (int y : {button.top + 6, (button.top + button.bottom) / 2, button.bottom - 7}) {
            EXPECT_EQ(v.surface().pixel(button.left + 4, y), rgb(255, 204, 255)) << state;
        }
        for (int s = 0; s < 3; ++s) {
            // The inset steps past the section's edge. Its four corner pixels must have the band's
            // plain colour, which ties the painted band to the section's rectangle and not just to
            // its middle.
            const Rect band = inset(v.snapshot().layout.m_showSectionRects[s], 5);
            for (Point p :
                 {Point{band.left, band.top}, Point{band.right - 1, band.top},
                  Point{band.left, band.bottom - 1}, Point{band.right - 1, band.bottom - 1}}) {
                EXPECT_EQ(v.surface().pixel(p.x, p.y), bands[s]) << state << " band " << s;
            }
            EXPECT_EQ(countPixels(v.surface(), band, kBlack) > 0, activeSection[state] == s)
                << state << " band " << s;
        }
    }
}

TEST(MessageLine, PurpleTextOverWhatIsAlreadyThere) {
    ViewHarness h;
    CVellumioView& v = *h;
    const Rect& strip = v.snapshot().layout.m_messageLineRect;
    // A known background is needed to see that painting the line does not erase: the pixel near
    // the right end must still be this grey after the text is drawn.
    v.surface().fillRect(strip, kGray);
    ViewAccess::session(v).message =
        "To play again, press the Space bar. To return to Registration, press the End key.";
    v.PaintMessageLine();
    // Copied before the second message is painted, as the comparison below needs the first
    // message's pixels.
    const PixelImage first = v.surface().snapshot();
    EXPECT_GT(countPixels(v.surface(), strip, kPurple), 50);
    EXPECT_EQ(v.surface().pixel(strip.right - 2, strip.top + 1), kGray);

    ViewAccess::session(v).message =
        "Done. Press the Space bar or the End key to return to Registration.";
    v.PaintMessageLine();
    int kept = 0;
    int firstPurple = 0;
    for (int y = strip.top; y < strip.bottom; ++y) {
        for (int x = strip.left; x < strip.right; ++x) {
            if ((first.pixel(x, y) | 0xFF000000u) == kPurple) {
                ++firstPurple;
                kept += v.surface().pixel(x, y) == kPurple ? 1 : 0;
            }
        }
    }
    // Each purple pixel of the first message must survive the second, and the total must grow. A
    // paint call that cleared the strip first would lose pixels where the two texts differ.
    EXPECT_EQ(kept, firstPurple);
    EXPECT_GT(countPixels(v.surface(), strip, kPurple), firstPurple);
}

// Every label the results panel can show, the optional lines included: the panel's font must fit
// them all, so that it is the same from game to game.
constexpr std::string_view kResultsLabels[] = {
    "Model Name:",        "Problem Value/Max:",  "Standard Time:", "Correctness Factor:",
    "Raw Score:",         "Time Used:",          "Time Bonus:",    "Time Penalty:",
    "Backspace Penalty:", "Max. Score Allowed:", "Final Score:",   "Cumulative Score/Max:",
    "Percent Of Max:",    "Number Of Games:",    "Average Score:", "Best Game:",
};

// Gives 0 for an empty list. Comparing the widest text with a box is enough to show that the
// others fit too.
int widest(const Font& f, std::span<const std::string_view> texts) {
    int w = 0;
    for (std::string_view t : texts) {
        w = std::max(w, f.textExtent(t).width);
    }
    return w;
}

// The font one pixel size above `font` if its cell height is at most `ceiling`, or a null font.
Font nextLargerFont(const Font& font, int ceiling) {
    // A null result means that height already stops the font from growing, so the callers skip
    // their width check. Otherwise the larger font must be too wide for its box, which proves that
    // the font in use is the largest that fits.
    Font g = Font::byPixelSize("Arial", qfontOf(font).pixelSize() + 1);
    return g.cellHeight() <= ceiling ? g : Font();
}

// A window size and the layout size class expected for it.
struct TextFitCase {
    Size size;
    int sizeClass;
};

void PrintTo(const TextFitCase& c, std::ostream* os) {
    *os << c.size.width << "x" << c.size.height << " (class " << c.sizeClass << ")";
}

// The leading :: is needed: inside this namespace a plain testing means vellumio::testing, which
// holds the harness, and not GoogleTest's namespace.
class TextAtSize : public ::testing::TestWithParam<TextFitCase> {};

// The results labels fit their cells and the session messages the drawing area, each in the
// largest font that does, no taller than the row or the message line's font.
TEST_P(TextAtSize, ResultsLabelsAndSessionMessagesFitTheirBoxes) {
    ViewHarness h(GetParam().size);
    CVellumioView& v = *h;
    const LayoutSnapshot& layout = v.snapshot().layout;
    EXPECT_EQ(layout.m_sizeClass, GetParam().sizeClass);
    // startGame is found through the namespace of its ViewHarness argument. Ending the game with
    // the End key leads to BetweenGames, and the results font is read after that.
    startGame(h, 1);
    v.OnKeyDown(vk::End);
    ASSERT_EQ(v.snapshot().session.screenMode, ScreenMode::BetweenGames);

    const Rect& area = layout.m_resultsArea;
    // The panel is divided into 19 rows, and labels get the left half of its width. An area 400
    // wide and 380 high gives rows of 20 and labels of up to 200. Integer division rounds both
    // down, so the limits are never looser than the true fractions.
    const int row = (area.bottom - area.top) / 19;
    const int labelWidth = (area.right - area.left) * 3 / 6;
    const Font& results = v.snapshot().judging.m_resultsFont;
    EXPECT_LE(results.cellHeight(), row);
    for (std::string_view label : kResultsLabels) {
        EXPECT_LE(results.textExtent(label).width, labelWidth) << label;
    }
    const Font larger = nextLargerFont(results, row);
    if (!larger.isNull()) {
        EXPECT_GT(widest(larger, kResultsLabels), labelWidth)
            << "a larger results font fits: pixel size " << qfontOf(larger).pixelSize();
    }

    // The line reaches the client's right edge; its text must stop at the drawing area's.
    const Rect& strip = layout.m_messageLineRect;
    // The part of the strip to the right of the drawing area. It must stay entirely grey for each
    // message, so text that runs too far is caught in the pixels as well as by the measured width
    // below.
    const Rect pastDrawArea{layout.m_drawArea.right, strip.top, strip.right, strip.bottom};
    const int room = layout.m_drawArea.right - strip.left;
    for (std::string_view message : kSessionMessages) {
        // Painting a message does not clear the strip, so without this fill the ink of earlier
        // messages would be counted again.
        v.surface().fillRect(strip, kGray);
        ViewAccess::session(v).message = std::string(message);
        v.PaintMessageLine();
        EXPECT_GT(countPixels(v.surface(), strip, kPurple), 50) << message;
        EXPECT_EQ(countPixels(v.surface(), pastDrawArea, kGray),
                  pastDrawArea.width() * pastDrawArea.height())
            << message;
    }
    const Font& line = layout.m_messageLineFont;
    // The message font has two height limits, the instruction font's cell and the strip itself,
    // besides the width of the drawing area.
    EXPECT_LE(line.cellHeight(), layout.m_instructionFont.cellHeight());
    EXPECT_LE(line.cellHeight(), strip.height());
    EXPECT_LE(widest(line, kSessionMessages), room);
    const Font largerLine = nextLargerFont(line, layout.m_instructionFont.cellHeight());
    if (!largerLine.isNull()) {
        EXPECT_GT(widest(largerLine, kSessionMessages), room)
            << "a larger message font fits: pixel size " << qfontOf(largerLine).pixelSize();
    }
}

// Class 12 takes the sizes that match no designed class, and small differences decide: 1024x711 is
// class 1 but 1024x700 is class 12, and 1680x1001 is class 11 but 1681x1050 is class 12. A change
// to the class limits must be matched here.
INSTANTIATE_TEST_SUITE_P(
    Sizes, TextAtSize,
    ::testing::Values(
        // A size inside each designed class: its widest and lowest.
        TextFitCase{{1024, 711}, 1}, TextFitCase{{1152, 801}, 2}, TextFitCase{{1280, 961}, 3},
        TextFitCase{{1280, 901}, 4}, TextFitCase{{1280, 711}, 5}, TextFitCase{{1280, 671}, 6},
        TextFitCase{{1360, 711}, 7}, TextFitCase{{1600, 1141}, 8}, TextFitCase{{1600, 941}, 9},
        TextFitCase{{1600, 841}, 10}, TextFitCase{{1680, 1001}, 11},
        // Common screens, with and without a menu bar, and the formula's sizes.
        TextFitCase{{1366, 749}, 12}, TextFitCase{{1366, 768}, 12}, TextFitCase{{1280, 1024}, 3},
        TextFitCase{{1000, 670}, 12}, TextFitCase{{1024, 740}, 1}, TextFitCase{{1360, 749}, 7},
        TextFitCase{{1600, 900}, 10}, TextFitCase{{1920, 967}, 12}, TextFitCase{{2560, 1400}, 12},
        TextFitCase{{3840, 2100}, 12}, TextFitCase{{1024, 700}, 12}, TextFitCase{{1153, 670}, 12},
        TextFitCase{{1440, 800}, 12}, TextFitCase{{1681, 1050}, 12}),
    [](const ::testing::TestParamInfo<TextFitCase>& param) {
        // GoogleTest requires unique test names made of letters, digits and underscores, so a size
        // may appear only once in the list above.
        return std::to_string(param.param.size.width) + "x" +
               std::to_string(param.param.size.height);
    });

// The ink of the guide page's footer: pixels below the text area that are not the page colour.
Rect footerInk(const CVellumioView& v) {
    const int w = v.surface().width();
    const int h = v.surface().height();
    // Starts inverted so that the first inked pixel sets all four sides: a single pixel at (10,
    // 20) gives {10, 20, 11, 21}. With no ink at all the rectangle stays inverted.
    Rect ink{w, h, -1, -1};
    // The search covers the bottom two guide margins of the surface.
    for (int y = h - 2 * v.snapshot().layout.m_guideMargin; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (v.surface().pixel(x, y) != kPalette.guidePage) {
                ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
                       std::max(ink.bottom, y + 1)};
            }
        }
    }
    return ink;
}

TEST(GuidePage, FooterNamesThePageCentredOnTheBottomEdge) {
    ViewHarness h;
    CVellumioView& v = *h;
    v.OnKeyDown(vk::F1);
    // pageLimit is one more than the number of the last page, so it must exceed 7 for page 7 to
    // exist.
    ASSERT_GT(v.snapshot().guide.pageLimit, 7);
    const PixelImage pageOne = v.surface().snapshot();
    // F1 opened page 1, so six presses lead to page 7.
    for (int page = 1; page < 7; ++page) {
        v.OnKeyDown(vk::Next);
    }
    ASSERT_EQ(v.snapshot().guide.page, 7);
    const Rect ink = footerInk(v);
    const int w = v.surface().width();
    // The tolerance of 2 allows for integer halving and for the blank space around the glyphs. The
    // width check below allows 3 for the same reason, as a text's extent is not exactly its ink.
    EXPECT_LE(std::abs((ink.left + ink.right) / 2 - w / 2), 2) << ink.left << ".." << ink.right;
    EXPECT_GE(ink.bottom, v.surface().height() - 6);
    EXPECT_NEAR(ink.width(), v.snapshot().layout.m_promptFont.textExtent("Page 7").width, 3);
    EXPECT_GT(countPixels(v.surface(), ink, kTeal), 20);
    EXPECT_EQ(countPixels(v.surface(), ink, kBlack), 0);
    bool differs = false;
    // The position and width checks would also pass for a footer that kept showing page 1's
    // number, so at least one pixel must differ from the first page's image.
    for (int y = ink.top; y < ink.bottom && !differs; ++y) {
        for (int x = ink.left; x < ink.right; ++x) {
            differs = differs || (pageOne.pixel(x, y) | 0xFF000000u) != v.surface().pixel(x, y);
        }
    }
    EXPECT_TRUE(differs) << "page 7's footer looks like page 1's";
}

class GuideAtSize : public ::testing::TestWithParam<Size> {};

TEST_P(GuideAtSize, SectionsInOrderAndEveryPageInsideTheScreen) {
    ViewHarness h(GetParam());
    CVellumioView& v = *h;
    // The first frame leaves the guide to be formatted when it is first shown.
    EXPECT_TRUE(v.snapshot().guide.formatPending);
    v.OnKeyDown(vk::F1);
    EXPECT_FALSE(v.snapshot().guide.formatPending);
    // pageLimit is one past the last page number, so a limit of 9 means 8 pages. The pages vector
    // may hold more entries than that, so this count bounds the loop.
    const int pages = v.snapshot().guide.pageLimit - 1;
    ASSERT_GE(pages, 2);
    EXPECT_LE(pages, kGuideStorePages);
    ASSERT_GE(int(v.snapshot().guide.pages.size()), pages);

    std::vector<std::string> headings;
    for (int p = 0; p < pages; ++p) {
        const GuidePage& page = v.snapshot().guide.pages[std::size_t(p)];
        // lastLine is the index of the last line used, not a count, hence the strict comparison
        // here and the inclusive loop below.
        ASSERT_LT(page.lastLine, v.snapshot().guide.linesPerPage);
        bool hasText = false;
        for (int i = 0; i <= page.lastLine; ++i) {
            const std::string& line = page.lines[std::size_t(i)];
            hasText = hasText || !line.empty();
            // A line that opens with a bracket is a section heading. The substring drops the first
            // and last characters: "[The Results]" has 13, and the 11 from index 1 are the name.
            if (!line.empty() && line.front() == '[') {
                headings.push_back(line.substr(1, line.size() - 2));
                // A heading may not be stranded at the foot of a page. With 40 lines per page the
                // last index allowed is 36, which leaves three lines below it.
                EXPECT_LE(i, v.snapshot().guide.linesPerPage - 4) << line;
            }
        }
        EXPECT_TRUE(hasText) << "page " << p + 1;

        // Nothing of the page may reach the right margin or run into the footer.
        if (p > 0) {
            v.OnKeyDown(vk::Next);
        }
        ASSERT_EQ(v.snapshot().guide.page, p + 1);
        const int w = v.surface().width();
        const int footerTop = v.surface().height() - v.snapshot().layout.m_promptFont.cellHeight();
        // Text starts one body font height from the left and is textWidth wide, so the right
        // margin begins at their sum. The rectangle ends above the footer line and must contain
        // nothing but page colour.
        const Rect margin{v.snapshot().layout.m_guideBodyFontHeight + v.snapshot().guide.textWidth,
                          0, w, footerTop};
        EXPECT_EQ(countPixels(v.surface(), margin, kPalette.guidePage),
                  margin.width() * margin.height())
            << "page " << p + 1;
    }
    const std::vector<std::string> sections = {
        "Introduction To Vellumio",
        "Permanent Records",
        "The Registration Screen",
        "The Title Bar",
        "Description And Events",
        "Definitions",
        "The Practice Session",
        "How To Draw",
        "The Results",
        "The Show Feature",
        "Numbers And Limits",
        "Errors And Warnings",
        "Minimum System Requirements",
    };
    // Comparing the whole list catches a heading that is lost, repeated, split across lines or out
    // of order.
    EXPECT_EQ(headings, sections);
    EXPECT_EQ(
        v.snapshot().guide.pages[0].lines[2].rfind("The object of this game is to draw figures", 0),
        0u);
}

INSTANTIATE_TEST_SUITE_P(Sizes, GuideAtSize,
                         ::testing::Values(Size{1024, 740}, Size{1280, 1024}, Size{1000, 670},
                                           Size{1600, 1170}));

// Asking for the paging without opening the guide formats it as opening it would, and nothing
// else; before the first paint there is nothing to format.
TEST(GuidePaging, FormattedOnFirstUseAsOpeningTheGuideWould) {
    // The false argument leaves the view without a first paint. The paging then reads as no pages:
    // a limit of 1, no lines per page and an empty store.
    ViewHarness unpainted({1024, 740}, 1, false);
    const GuidePaging none = unpainted->FormattedGuidePaging();
    EXPECT_EQ(none.pageLimit, 1);
    EXPECT_EQ(none.linesPerPage, 0);
    EXPECT_TRUE(unpainted->snapshot().guide.pages.empty());

    // Two views of the same size, one only asked for its paging and one opened with F1, so that
    // the two ways of formatting can be compared page by page.
    ViewHarness asked({1280, 1024});
    ViewHarness opened({1280, 1024});
    const GuidePaging paging = asked->FormattedGuidePaging();
    EXPECT_FALSE(asked->snapshot().guide.formatPending);
    // Still on the registration screen: asking for the paging must not open the guide.
    EXPECT_EQ(asked->snapshot().session.screenMode, ScreenMode::Registration);
    opened->OnKeyDown(vk::F1);
    EXPECT_GT(paging.pageLimit, 2);
    EXPECT_EQ(paging.pageLimit, opened->snapshot().guide.pageLimit);
    EXPECT_EQ(paging.linesPerPage, opened->snapshot().guide.linesPerPage);
    // An assertion and not an expectation, because the loop uses one vector's size to index both.
    ASSERT_EQ(asked->snapshot().guide.pages.size(), opened->snapshot().guide.pages.size());
    for (std::size_t p = 0; p < opened->snapshot().guide.pages.size(); ++p) {
        EXPECT_EQ(asked->snapshot().guide.pages[p].lines, opened->snapshot().guide.pages[p].lines)
            << "page " << p + 1;
        EXPECT_EQ(asked->snapshot().guide.pages[p].lastLine,
                  opened->snapshot().guide.pages[p].lastLine)
            << p + 1;
    }
}

// Whether the instruction box shows text exactly as the font draws it there.
bool boxShows(CVellumioView& v, const Font& font, const std::string& text) {
    // Draws the expected box on a separate surface of the same size and compares the box pixel by
    // pixel. The tests fill the real box with the same background first, since old text left in it
    // would count as a difference.
    Surface expected;
    expected.reset(v.surface().width(), v.surface().height());
    const LayoutSnapshot& layout = v.snapshot().layout;
    expected.fillRect(layout.m_instructionRect, kPalette.drawArea);
    expected.drawWrappedText(font, layout.m_instructionRect, text, rgb(96, 96, 96));
    const Rect& r = layout.m_instructionRect;
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            if (v.surface().pixel(x, y) != expected.pixel(x, y)) {
                return false;
            }
        }
    }
    return true;
}

TEST(Instructions, EachTextFallsBackToTheSmallFontOnlyWhenItOverflows) {
    ViewHarness h;
    CVellumioView& v = *h;
    const LayoutSnapshot& layout = v.snapshot().layout;
    const int width = layout.m_instructionRect.width();
    // The two measured heights steer the test. If the play text needed 300 pixels and the practice
    // text 250, a box of 250 would force the play text into the small font while the practice text
    // still just fitted in the normal one.
    const int playHeight = Surface::measureWrappedText(layout.m_abbrevFont, width,
                                                       v.snapshot().guide.playInstructions);
    const int practiceHeight = Surface::measureWrappedText(layout.m_abbrevFont, width,
                                                           v.snapshot().guide.practiceInstructions);
    // Without this order the shortened box could not separate the two texts, and the second half
    // of the test would prove nothing.
    ASSERT_LT(practiceHeight, playHeight);

    // At this size both texts fit in the normal font.
    ASSERT_LE(playHeight, layout.m_instructionRect.height());
    v.surface().fillRect(layout.m_instructionRect, kPalette.drawArea);
    v.PaintPlayInstructions();
    EXPECT_TRUE(boxShows(v, layout.m_abbrevFont, v.snapshot().guide.playInstructions));
    EXPECT_GT(countPixels(v.surface(), layout.m_instructionRect, rgb(96, 96, 96)), 100);

    // A box just tall enough for the practice text in the normal font.
    ViewAccess::layout(v).m_instructionRect.bottom = layout.m_instructionRect.top + practiceHeight;
    v.surface().fillRect(layout.m_instructionRect, kPalette.drawArea);
    v.PaintPlayInstructions();
    EXPECT_TRUE(boxShows(v, layout.m_abbrevSmallFont, v.snapshot().guide.playInstructions));
    v.surface().fillRect(layout.m_instructionRect, kPalette.drawArea);
    // The text exactly as tall as the box keeps the normal font, so the limit is inclusive. It
    // also shows that the choice is made for each text on its own.
    v.PaintPracticeInstructions();
    EXPECT_TRUE(boxShows(v, layout.m_abbrevFont, v.snapshot().guide.practiceInstructions));
}

TEST(Instructions, NewParagraphsStartOnALineOfTheirOwnIndented) {
    ViewHarness h;
    struct Case {
        const std::string& text;
        int paragraphs;
        const char* first;
        const char* last;
    };
    const Case cases[] = {
        {h->snapshot().guide.playInstructions, 6, "Make a copy of the model",
         "To exit the game at any time, press the Alt and F4 keys."},
        {h->snapshot().guide.practiceInstructions, 7,
         "How to PRACTICE for this game: \n    Read these",
         "To exit the game at any time, press the Alt and F4 keys."},
    };
    for (const Case& c : cases) {
        int breaks = 0;
        // Each line break must be followed by exactly four spaces and then something else. A break
        // at the very end fails the first check, as no indent follows it.
        for (std::size_t i = c.text.find('\n'); i != std::string::npos;
             i = c.text.find('\n', i + 1)) {
            EXPECT_EQ(c.text.compare(i + 1, 4, "    "), 0);
            EXPECT_NE(c.text[i + 5], ' ');
            ++breaks;
        }
        // Breaks separate paragraphs, so five breaks make six paragraphs.
        EXPECT_EQ(breaks + 1, c.paragraphs);
        EXPECT_EQ(c.text.rfind(c.first, 0), 0u);
        // Cuts as many characters from the end as the expected sentence has, so trailing spaces or
        // extra text after it would fail.
        EXPECT_EQ(c.text.substr(c.text.size() - std::strlen(c.last)), c.last);
    }
}

}  // namespace
}  // namespace vellumio
