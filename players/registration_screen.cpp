// The Registration Screen: title, roster table a page at a time, name box, prompt, instructions.
#include "game/view.h"
#include "players/registration_layout.h"

namespace vellumio {

void CVellumioView::PaintRegistrationScreen() {
    const Size client{m_clientRect.width(), m_clientRect.height()};
    m_surface.fillRect(m_clientRect, m_tanBrush);

    m_titleCharSize = m_titleFont.textExtent("W");
    m_instructionCharSize = m_instructionFont.textExtent("W");
    RegistrationMetrics metrics;
    metrics.client = client;
    metrics.titleChar = m_titleCharSize;
    metrics.instructionChar = m_instructionCharSize;
    metrics.rowChar = m_rowCharSize;
    metrics.headingHeight = m_headingFontHeight;
    metrics.instructionTextHeight = Surface::measureWrappedText(
        m_instructionFont, instructionTextWidth(client, m_instructionCharSize),
        kRegistrationInstructions);
    static_cast<RegistrationLayout&>(*this) = layoutRegistration(metrics);

    m_surface.drawText(m_titleFont, m_titleRect, kRegistrationTitle, kPalette.black, Align::Centre);

    const Rect& ir = m_registrationInstructionRect;
    m_surface.drawWrappedText(m_instructionFont, ir, kRegistrationInstructions, kPalette.black);
    m_surface.drawPolyline({{ir.left - 4, ir.top - 2},
                            {ir.right + 4, ir.top - 2},
                            {ir.right + 4, ir.bottom + 2},
                            {ir.left - 4, ir.bottom + 2},
                            {ir.left - 4, ir.top - 2}},
                           m_redFramePen);

    PaintNameBox();

    const RosterSnapshot& roster = m_roster.snapshot();
    for (int k = 0; k < 6; ++k) {
        m_surface.drawText(m_headingFont, m_headingRects[k], kHeadingTexts[k], kPalette.black,
                           k == 0 ? Align::Left : Align::Right);
    }
    if (const int active = activeHeading(roster.sortKey); active >= 0) {
        m_surface.drawText(m_headingFont, m_headingRects[active], kHeadingTexts[active],
                           roster.sortKey == SortKey::BestLast ? kPalette.blue : kPalette.red,
                           active == 0 ? Align::Left : Align::Right);
    }

    const RosterColumns columns = rosterColumns(client.width, m_rowCharSize.width);
    const int rowHeight = m_rowCharSize.height;
    int r = 0;
    for (; r < m_rowsPerPage && roster.firstVisibleRow + r < roster.playerCount; ++r) {
        const PlayerRecord& p = roster.players[roster.firstVisibleRow + r];
        const Rect row = rosterRowRect(*this, r, client.width, rowHeight);
        const RosterRowTexts texts = rosterRowTexts(p);
        for (int c = 0; c < 6; ++c) {
            const Rect cell{columns.x[c], row.top, columns.x[c + 1], row.bottom};
            m_surface.drawText(m_rowFont, cell, texts.cells[c], kPalette.black,
                               c == 0 ? Align::Left : Align::Right);
        }
        m_rowRects[r] = row;
    }
    m_rowsLaidOut = r;

    m_surface.fillRect(m_promptRect, m_tanBrush);
    m_surface.drawText(m_promptFont, m_promptRect, m_namePrompt, kPalette.black, Align::Left);
}

void CVellumioView::PaintNameBox() {
    m_surface.drawRect(m_nameFrameRect, m_blueFramePen, m_whiteBrush);
    m_surface.drawText(m_nameFont, m_nameBoxRect, m_nameBox.name(), kPalette.black, Align::Left);
}

}  // namespace vellumio
