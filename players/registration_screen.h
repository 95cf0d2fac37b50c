// The Registration Screen as its last paint laid it out: the rectangles, the W sizes they were
// laid out by, the rows of the roster's page and the prompt. Only its own operations change them;
// the painter, the row and heading clicks and paging read them.
#pragma once

#include <algorithm>
#include <string>

#include "platform/geometry.h"
#include "players/registration_layout.h"

namespace vellumio {

// The Registration Screen's layout as it stands, for reading: the rectangles and page size as
// layoutRegistration() gives them.
struct RegistrationScreenSnapshot : RegistrationLayout {
    Size m_titleCharSize;
    Size m_instructionCharSize;
    // The rows of the page last painted; those past m_rowsLaidOut are left from earlier pages.
    Rect m_rowRects[kMaxRowRects] = {};
    int m_rowsLaidOut = 0;
    std::string m_namePrompt = "<<< Type up to 12 letters and/or numbers";
};

class RegistrationScreen {
public:
    const RegistrationScreenSnapshot& snapshot() const { return m_state; }

    // The screen laid out for the client and the fonts' W sizes; the rows stay as they were.
    void layOut(const RegistrationMetrics& metrics) {
        static_cast<RegistrationLayout&>(m_state) = layoutRegistration(metrics);
        m_state.m_titleCharSize = metrics.titleChar;
        m_state.m_instructionCharSize = metrics.instructionChar;
    }
    // The rows of the page for the players from its first row on: a row for each, at most a page
    // of them, across the client and one row-font W high less the bottom pixel row.
    void layOutRows(int players, int clientWidth, int rowHeight) {
        m_state.m_rowsLaidOut =
            std::clamp(players, 0, std::min(m_state.m_rowsPerPage, kMaxRowRects));
        for (int r = 0; r < m_state.m_rowsLaidOut; ++r) {
            m_state.m_rowRects[r] = rosterRowRect(m_state, r, clientWidth, rowHeight);
        }
    }

private:
    RegistrationScreenSnapshot m_state;
};

}  // namespace vellumio
