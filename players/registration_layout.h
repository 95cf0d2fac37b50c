// The Registration Screen's geometry and texts, from the client size and the fonts' W sizes.
#pragma once

#include <string>

#include "platform/geometry.h"
#include "players/roster_state.h"

namespace vellumio {

inline constexpr const char* kRegistrationTitle = "Vellumio Registration";
inline constexpr const char* kRegistrationInstructions =
    "To play, type a name or click on one displayed above and press Enter. To erase "
    "the name in the blue box, press Delete. To see more history, press Page "
    "Down or Page Up. To Sort by Name or Cumulative or Average or Best Game, "
    "click on the appropriate heading. "
    "For a practice session, press Home. "
    "To view the instructions, press F1. To Exit, press Alt and F4. ";

// Headings in their fixed order: Player Name, Cumulative, #Games, Average, Best, %Of Max.
inline constexpr const char* kHeadingTexts[6] = {"Player Name", "Cumulative", " #Games",
                                                 " Average",    "    Best",   " %Of Max."};
// The table column (left to right) under each heading: %Of Max. stands before Average and Best.
inline constexpr int kHeadingColumn[6] = {0, 1, 2, 4, 5, 3};

// The seven column edges x0 .. x6 of the roster table, left to right: Player Name, Cumulative,
// #Games, %Of Max., Average, Best.
struct RosterColumns {
    int x[7] = {};
};
RosterColumns rosterColumns(int clientWidth, int rowCharWidth);

// Which heading shows the key in colour, or -1 for none.
int activeHeading(SortKey sortKey);

// The most rows a page of the roster shows.
constexpr int kMaxRowRects = 90;

// The Registration Screen's rectangles and page size, as layoutRegistration() gives them; its
// members carry the names of the screen's snapshot fields, which hold the layout of the last
// paint as it is.
struct RegistrationLayout {
    Rect m_titleRect;
    Rect m_registrationInstructionRect;
    Rect m_nameBoxRect;
    Rect m_nameFrameRect;
    Rect m_promptRect;
    Rect m_headingRects[6] = {};
    int m_firstRowTop = 0;
    // At least 1, at most kMaxRowRects.
    int m_rowsPerPage = 1;
};

struct RegistrationMetrics {
    Size client;
    Size titleChar;        // W in the title font
    Size instructionChar;  // W in the instruction font
    Size rowChar;          // W in the row font
    int headingHeight = 0;
    // The instructions word-wrapped to instructionTextWidth(); the block fits it.
    int instructionTextHeight = 0;
};

int instructionTextWidth(Size client, Size instructionChar);

RegistrationLayout layoutRegistration(const RegistrationMetrics& m);

// Row r of the page: the full client width, one row-font W high less the bottom pixel row.
Rect rosterRowRect(const RegistrationLayout& layout, int r, int clientWidth, int rowHeight);

// The six cells of a roster row in column order, formatted as shown.
struct RosterRowTexts {
    std::string cells[6];
};
RosterRowTexts rosterRowTexts(const PlayerRecord& p);

}  // namespace vellumio
