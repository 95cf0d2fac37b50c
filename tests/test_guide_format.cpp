// The guide formatter on small texts with a measure of one unit per character.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "presentation/guide_format.h"

namespace vellumio {
namespace {

// The measure handed to the formatter. A width in these tests is therefore a number of characters,
// trailing space included.
int charCount(std::string_view s) {
    return int(s.size());
}

GuideFormat format(const std::string& text, int linesPerPage = 10, int width = 40) {
    // The end marker goes in as a source line of its own after the text, since the formatter stops
    // there.
    return formatGuidePages({text, std::string(kGuideEndMarker)}, linesPerPage, width, charCount);
}

// The lines of a page up to its last drawn line.
std::vector<std::string> shown(const GuideFormat& f, int page) {
    const GuidePage& p = f.pages.at(std::size_t(page));
    // lastLine is an index, so the end of the range lies one past it.
    return {p.lines.begin(), p.lines.begin() + p.lastLine + 1};
}

using Lines = std::vector<std::string>;

TEST(GuideFormat, MarkersEndLinesAndParagraphs) {
    struct Case {
        const char* text;
        Lines page;
    };
    const Case cases[] = {
        {"aa bb .. cc ...", {"aa bb ", "", "cc "}},
        {"aa bb ,, cc ...", {"aa bb ", "cc "}},
        {"aa bb ,, .. cc ...", {"aa bb ", "", "", "cc "}},
        {"aa   bb ...", {"aa bb "}},
        {"aa ,, ::item ...", {"aa ", "  item "}},
        {"aa .. [Head ing .. body ...", {"aa ", "", "[Head ing ", "", "body "}},
    };
    for (const Case& c : cases) {
        const GuideFormat f = format(c.text);
        EXPECT_EQ(shown(f, 0), c.page) << c.text;
        // One closed page gives 2, because the limit is one more than the number of closed pages.
        EXPECT_EQ(f.pageLimit, 2) << c.text;
    }
}

TEST(GuideFormat, WrapsWhereTheLineWouldReachTheWidth) {
    // "aa bb " measures 6: it fits below 7 but not below 6.
    EXPECT_EQ(shown(format("aa bb cc ...", 10, 7), 0), (Lines{"aa bb ", "cc "}));
    EXPECT_EQ(shown(format("aa bb cc ...", 10, 6), 0), (Lines{"aa ", "bb ", "cc "}));
}

// The long word measures 13 with its space, past the width of 8. It is neither cut nor dropped,
// and the words around it get lines of their own.
TEST(GuideFormat, OverWideWordStandsOnItsOwnLine) {
    EXPECT_EQ(shown(format("aa verylongword bb ...", 10, 8), 0),
              (Lines{"aa ", "verylongword ", "bb "}));
}

TEST(GuideFormat, HeadingOnTheLastThreeLinesMovesToTheNextPage) {
    // Ten lines a page: a heading may start on line 6 but not on line 7.
    const GuideFormat stays = format("a0 ,, a1 ,, a2 ,, a3 ,, a4 .. [Head .. b ...");
    EXPECT_EQ(stays.pages[0].lines[6], "[Head ");
    EXPECT_EQ(stays.pageLimit, 2);

    const GuideFormat moves = format("a0 ,, a1 ,, a2 ,, a3 ,, a4 ,, a5 .. [Head .. b ...");
    EXPECT_EQ(moves.pages[0].lastLine, 7);
    EXPECT_EQ(moves.pages[0].lines[6], "");
    EXPECT_EQ(shown(moves, 1), (Lines{"[Head ", "", "b "}));
    EXPECT_EQ(moves.pageLimit, 3);
}

TEST(GuideFormat, HeadingMovedWithoutParagraphEndStartsItsLineAfresh) {
    const GuideFormat f = format("a0 ,, a1 ,, a2 ,, a3 ,, a4 ,, a5 ,, a6 ,, tail [Head ...");
    EXPECT_EQ(f.pages[0].lines[7], "tail ");
    EXPECT_EQ(f.pages[1].lines[0], "[Head ");
}

TEST(GuideFormat, ParagraphEndOnTheLastLineFillsThePage) {
    std::string text;
    for (int i = 0; i < 24; ++i) {
        text += "x" + std::to_string(i) + " ,, ";
    }
    text += "last .. next words ...";
    const GuideFormat f = format(text, 25);
    EXPECT_EQ(f.pages[0].lastLine, 24);
    EXPECT_EQ(f.pages[0].lines[24], "last ");
    EXPECT_EQ(shown(f, 1), (Lines{"next words "}));
    EXPECT_EQ(f.pageLimit, 3);
}

TEST(GuideFormat, OnlyClosedPagesCount) {
    EXPECT_EQ(format("one two").pageLimit, 1);
    const GuideFormat f = format("one ... two ...");
    EXPECT_EQ(f.pageLimit, 3);
    EXPECT_EQ(shown(f, 1), (Lines{"two "}));
    // The page after the last closed one must exist and be empty.
    EXPECT_EQ(f.pages[2].lines[0], "");
}

TEST(GuideFormat, StopsAtTheEndMarker) {
    const GuideFormat f =
        formatGuidePages({"aa ...", std::string(kGuideEndMarker), "bb ..."}, 10, 40, charCount);
    EXPECT_EQ(f.pageLimit, 2);
    EXPECT_EQ(f.pages[1].lines[0], "");
}

TEST(GuideFormat, StoreGrowsForLongTexts) {
    std::string text;
    for (int i = 0; i < 45; ++i) {
        text += "page" + std::to_string(i) + " ... ";
    }
    const GuideFormat f = format(text, 4);
    EXPECT_EQ(f.pageLimit, 46);
    // Stops the test before index 44 is read from a store that is too short.
    ASSERT_GE(f.pages.size(), 46u);
    EXPECT_EQ(f.pages[44].lines[0], "page44 ");
    for (const GuidePage& page : f.pages) {
        EXPECT_EQ(page.lines.size(), 4u);
    }
}

TEST(GuideFormat, SourceSplitsIntoLinesWithoutCarriageReturns) {
    EXPECT_EQ(splitGuideSource("a b\r\nc\n\nd"), (Lines{"a b", "c", "", "d"}));
}

}  // namespace
}  // namespace vellumio
