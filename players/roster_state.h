// The player roster and the Registration Screen's rectangles.
#pragma once

#include <cstdint>
#include <string>

#include "platform/geometry.h"

namespace vellumio {

constexpr int kRosterCapacity = 100;

// The roster's sort keys, by the heading that sorts by them; the numbers are the keys' own, which
// the driver prints. Unsorted: the order is no sort order (a player was added or a game judged).
enum class SortKey : std::int16_t {
    Unsorted = 0,
    ByName = 1,
    BestFirst = 2,
    BestLast = 3,
    ByCumulative = 4,
    ByAverage = 5,
    ByPercent = 6,
};
constexpr int kMaxRowRects = 90;

struct PlayerRecord {
    int cumulativeScore = 0;
    int cumulativeMax = 0;
    int gameCount = 0;
    int bestGame = 0;
    int averageScore = 0;
    char name[13] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', '\0'};
    bool clockOff = false;
};

// The Registration Screen's rectangles and page size, as layoutRegistration() gives them; its
// members carry the names of the view's fields, which hold the layout of the last paint as it is.
struct RegistrationLayout {
    Rect m_titleRect;
    Rect m_registrationInstructionRect;
    Rect m_nameBoxRect;
    Rect m_nameFrameRect;
    Rect m_promptRect;
    Rect m_headingRects[6] = {};
    int m_firstRowTop = 0;
    // At least 1, at most the rows m_rowRects has room for.
    int m_rowsPerPage = 1;
};

struct RosterState : RegistrationLayout {
    // Slots 0..99 hold players; slot 100 is cleared with them but never used; the spare serves
    // swapPlayers().
    PlayerRecord m_roster[kRosterCapacity + 1];
    PlayerRecord m_spareRecord;
    std::int16_t m_playerCount = 0;
    SortKey m_sortKey = SortKey::Unsorted;
    // The player signed in (or clicked in the list), and whether the name was found there.
    int m_currentPlayer = -1;
    bool m_nameMatched = false;
    int m_firstVisibleRow = 0;

    Size m_titleCharSize;
    Size m_instructionCharSize;
    Rect m_rowRects[kMaxRowRects] = {};
    int m_rowsLaidOut = 0;
    std::string m_namePrompt = "<<< Type up to 12 letters and/or numbers";
};

}  // namespace vellumio
