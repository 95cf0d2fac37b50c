// The Registration Screen: title, roster table a page at a time, name box, prompt, instructions.
#include "game/view.h"
#include "players/registration_layout.h"

namespace vellumio {

namespace {

// What the screen is laid out by: the client, and the W of each font it shows.
RegistrationMetrics registrationMetrics(const LayoutSnapshot& l, Size client) {
    RegistrationMetrics metrics;
    metrics.client = client;
    metrics.titleChar = l.m_titleFont.textExtent("W");
    metrics.instructionChar = l.m_instructionFont.textExtent("W");
    metrics.rowChar = l.m_rowCharSize;
    metrics.headingHeight = l.m_headingFontHeight;
    metrics.instructionTextHeight = Surface::measureWrappedText(
        l.m_instructionFont, instructionTextWidth(client, metrics.instructionChar),
        kRegistrationInstructions);
    return metrics;
}

}  // namespace

void CVellumioView::PaintRegistrationScreen() {
    const LayoutSnapshot& l = layout();
    const Size client{l.m_clientRect.width(), l.m_clientRect.height()};
    m_surface.fillRect(l.m_clientRect, kPalette.tan);

    const RegistrationMetrics metrics = registrationMetrics(l, client);
    m_titleCharSize = metrics.titleChar;
    m_instructionCharSize = metrics.instructionChar;
    static_cast<RegistrationLayout&>(*this) = layoutRegistration(metrics);

    m_surface.drawText(l.m_titleFont, m_titleRect, kRegistrationTitle, kPalette.black,
                       Align::Centre);

    const Rect& ir = m_registrationInstructionRect;
    m_surface.drawWrappedText(l.m_instructionFont, ir, kRegistrationInstructions, kPalette.black);
    m_surface.drawPolyline({{ir.left - 4, ir.top - 2},
                            {ir.right + 4, ir.top - 2},
                            {ir.right + 4, ir.bottom + 2},
                            {ir.left - 4, ir.bottom + 2},
                            {ir.left - 4, ir.top - 2}},
                           Pen{kPalette.red, 2});

    PaintNameBox();

    const RosterSnapshot& roster = m_roster.snapshot();
    for (int k = 0; k < 6; ++k) {
        m_surface.drawText(l.m_headingFont, m_headingRects[k], kHeadingTexts[k], kPalette.black,
                           k == 0 ? Align::Left : Align::Right);
    }
    if (const int active = activeHeading(roster.sortKey); active >= 0) {
        m_surface.drawText(l.m_headingFont, m_headingRects[active], kHeadingTexts[active],
                           roster.sortKey == SortKey::BestLast ? kPalette.blue : kPalette.red,
                           active == 0 ? Align::Left : Align::Right);
    }

    const RosterColumns columns = rosterColumns(client.width, l.m_rowCharSize.width);
    const int rowHeight = l.m_rowCharSize.height;
    int r = 0;
    for (; r < m_rowsPerPage && roster.firstVisibleRow + r < roster.playerCount; ++r) {
        const PlayerRecord& p = roster.players[roster.firstVisibleRow + r];
        const Rect row = rosterRowRect(*this, r, client.width, rowHeight);
        const RosterRowTexts texts = rosterRowTexts(p);
        for (int c = 0; c < 6; ++c) {
            const Rect cell{columns.x[c], row.top, columns.x[c + 1], row.bottom};
            m_surface.drawText(l.m_rowFont, cell, texts.cells[c], kPalette.black,
                               c == 0 ? Align::Left : Align::Right);
        }
        m_rowRects[r] = row;
    }
    m_rowsLaidOut = r;

    m_surface.fillRect(m_promptRect, kPalette.tan);
    m_surface.drawText(l.m_promptFont, m_promptRect, m_namePrompt, kPalette.black, Align::Left);
}

void CVellumioView::PaintNameBox() {
    m_surface.drawRect(m_nameFrameRect, Pen{kPalette.blue, 2}, kPalette.white);
    m_surface.drawText(layout().m_nameFont, m_nameBoxRect, m_nameBox.name(), kPalette.black,
                       Align::Left);
}

}  // namespace vellumio
