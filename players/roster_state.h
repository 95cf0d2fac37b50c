// The player roster and the Registration Screen's rectangles.
#pragma once

#include <cstdint>
#include <string>

#include "platform/geometry.h"

namespace vellumio {

constexpr int kRosterCapacity = 100;
constexpr int kMaxRowRects = 90;

struct PlayerRecord {
    int cumulativeScore = 0;
    int cumulativeMax = 0;
    int gameCount = 0;
    int bestGame = 0;
    int averageScore = 0;
    char name[13] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', '\0'};
    std::uint8_t clockOff = 0;
};

struct RosterState {
    // Slots 0..99 hold players; slot 100 is cleared with them but never used; the spare serves
    // SwapPlayers.
    PlayerRecord m_roster[kRosterCapacity + 1];
    PlayerRecord m_spareRecord;
    std::int16_t m_playerCount = 0;
    std::int16_t m_sortKey = 0;

    Size m_titleCharSize;
    Size m_instructionCharSize;
    Rect m_titleRect;
    Rect m_registrationInstructionRect;
    Rect m_nameBoxRect;
    Rect m_nameFrameRect;
    Rect m_promptRect;
    Rect m_headingRects[6] = {};
    Rect m_rowRects[kMaxRowRects] = {};
    int m_rowsLaidOut = 0;
    std::string m_namePrompt = "<<< Type up to 12 letters and/or numbers";
};

}  // namespace vellumio
