// The Registration Screen's geometry and texts, from the client size and the fonts' W sizes.
#include "players/registration_layout.h"

#include <algorithm>
#include <cstdio>

#include "players/player_statistics.h"
#include "players/roster.h"

namespace vellumio {

namespace {

// The value right-aligned in a field of the given width.
std::string formatLong(int width, long value) {
    char text[32];
    // The width is a minimum: a shorter value gets spaces on its left, a longer one keeps all its
    // digits.
    std::snprintf(text, sizeof text, "%*li", width, value);
    return text;
}

}  // namespace

RosterColumns rosterColumns(int clientWidth, int rowCharWidth) {
    const int w = clientWidth;
    // A font too wide for one character per client width would leave no column count.
    const int n = std::max(1, w / std::max(1, rowCharWidth));
    // Fields are 12, 10, 6 and three times 7 characters wide, each multiplied before dividing so
    // that little is lost to truncation. A width of 640 with characters of 10 gives n = 64 and
    // fields of 120, 100, 60 and 70; the 150 left over is halved, and the edges run from 75 to
    // 565.
    const int name = (12 * w) / n;
    const int cumulative = (10 * w) / n;
    const int games = (6 * w) / n;
    const int seven = (7 * w) / n;
    RosterColumns c;
    c.x[0] = (w - name - cumulative - games - 3 * seven) / 2;
    c.x[1] = c.x[0] + name;
    c.x[2] = c.x[1] + cumulative;
    c.x[3] = c.x[2] + games;
    c.x[4] = c.x[3] + seven;
    c.x[5] = c.x[4] + seven;
    c.x[6] = c.x[5] + seven;
    return c;
}

// The result indexes kHeadingTexts, not the table's columns. Both orders by best game share
// heading 4.
int activeHeading(SortKey sortKey) {
    switch (sortKey) {
        case SortKey::ByName:
            return 0;
        case SortKey::BestFirst:
        case SortKey::BestLast:
            return 4;
        case SortKey::ByCumulative:
            return 1;
        case SortKey::ByAverage:
            return 3;
        case SortKey::ByPercent:
            return 5;
        case SortKey::Unsorted:
            break;
    }
    return -1;
}

// Must stay equal to the width of m_registrationInstructionRect, or the measured height would
// belong to other line breaks.
int instructionTextWidth(Size client, Size instructionChar) {
    return client.width - 2 * instructionChar.width;
}

// Title and headings are placed down from the top, instructions and name box up from the bottom,
// and the rows get what is left between.
RegistrationLayout layoutRegistration(const RegistrationMetrics& m) {
    const int w = m.client.width;
    const int h = m.client.height;
    const int wT = m.titleChar.width;
    const int hT = m.titleChar.height;
    const int wI = m.instructionChar.width;
    const int hI = m.instructionChar.height;
    const int hR = m.rowChar.height;
    RegistrationLayout l;

    l.m_titleRect = {0, hT / 3, w, hT / 3 + hT};

    const int instructionBottom = h - hI / 2;
    l.m_registrationInstructionRect = {wI, instructionBottom - 3 * hI, w - wI, instructionBottom};
    if (m.instructionTextHeight != 3 * hI) {
        // Only the top moves, so the block grows upwards from a fixed bottom edge. The name box
        // hangs on this top and has to be placed after it.
        l.m_registrationInstructionRect.top = instructionBottom - m.instructionTextHeight;
    }

    l.m_nameBoxRect.bottom = l.m_registrationInstructionRect.top - hI / 2;
    l.m_nameBoxRect.top = l.m_nameBoxRect.bottom - hT - hI / 2;
    l.m_nameBoxRect.left = l.m_registrationInstructionRect.left;
    l.m_nameBoxRect.right = l.m_nameBoxRect.left + 13 * wT;
    l.m_nameFrameRect = l.m_nameBoxRect.grown(4, 2);

    l.m_promptRect = {l.m_nameBoxRect.right + wT, l.m_nameBoxRect.top, w, l.m_nameBoxRect.bottom};

    const RosterColumns columns = rosterColumns(w, m.rowChar.width);
    const int headingTop = l.m_titleRect.bottom + hR;
    for (int k = 0; k < 6; ++k) {
        // Goes from heading order to column order: Average is heading 3 but stands over column 4,
        // between x[4] and x[5].
        const int c = kHeadingColumn[k];
        l.m_headingRects[k] = {columns.x[c], headingTop, columns.x[c + 1],
                               headingTop + m.headingHeight};
    }

    l.m_firstRowTop = headingTop + m.headingHeight + hR / 2;
    // Paging divides by the rows per page, and m_rowRects holds no more than kMaxRowRects.
    const int rows =
        hR > 0 ? (l.m_registrationInstructionRect.top - 2 * hT - l.m_firstRowTop) / hR : 1;
    // A small window can leave no room at all, or less than none; the page still has one row then.
    l.m_rowsPerPage = std::clamp(rows, 1, kMaxRowRects);
    return l;
}

Rect rosterRowRect(const RegistrationLayout& layout, int r, int clientWidth, int rowHeight) {
    const int top = layout.m_firstRowTop + r * rowHeight;
    return {0, top, clientWidth, top + rowHeight - 1};
}

RosterRowTexts rosterRowTexts(const PlayerRecord& p) {
    RosterRowTexts t;
    t.cells[0] = p.name;
    t.cells[1] = formatLong(9, p.cumulativeScore);
    t.cells[2] = formatLong(7, p.gameCount);
    // Without any maximum the cell is a bare "0", not padded like the others.
    t.cells[3] = p.cumulativeMax < 1
                     ? std::string("0")
                     : formatLong(7, percentOfMax(p.cumulativeScore, p.cumulativeMax));
    t.cells[4] = formatLong(7, p.averageScore);
    t.cells[5] = formatLong(7, p.bestGame);
    return t;
}

}  // namespace vellumio
