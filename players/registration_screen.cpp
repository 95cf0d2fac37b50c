// The Registration Screen: title, roster table a page at a time, name box, prompt, instructions.
#include "game/view.h"
#include "players/registration_layout.h"

namespace vellumio {

void CVellumioView::PaintRegistrationScreen() {
    const LayoutSnapshot& l = layout();
    const Size client{l.m_clientRect.width(), l.m_clientRect.height()};
    // Covers the whole client area, so it has to come before all other drawing.
    m_surface.fillRect(l.m_clientRect, kPalette.tan);

    RegistrationMetrics metrics;
    metrics.client = client;
    metrics.titleChar = l.m_titleFont.textExtent("W");
    metrics.instructionChar = l.m_instructionFont.textExtent("W");
    metrics.rowChar = l.m_rowCharSize;
    metrics.headingHeight = l.m_headingFontHeight;
    // Measured with the same font and text as the drawing below, so that the block laid out for
    // the instructions fits them.
    metrics.instructionTextHeight = Surface::measureWrappedText(
        l.m_instructionFont, instructionTextWidth(client, metrics.instructionChar),
        kRegistrationInstructions);
    const RosterSnapshot& roster = m_roster.snapshot();
    m_registration.layOut(metrics);
    // Passes the number of players from the first visible one to the last: 25 players with row 20
    // on top leave 5. Both layout calls come before any rectangle is read from the screen's
    // snapshot.
    m_registration.layOutRows(roster.playerCount - roster.firstVisibleRow, client.width,
                              l.m_rowCharSize.height);
    const RegistrationScreenSnapshot& screen = registrationScreen();

    m_surface.drawText(l.m_titleFont, screen.m_titleRect, kRegistrationTitle, kPalette.black,
                       Align::Centre);

    const Rect& ir = screen.m_registrationInstructionRect;
    m_surface.drawWrappedText(l.m_instructionFont, ir, kRegistrationInstructions, kPalette.black);
    // The first corner is repeated at the end to close the frame, which stands 4 pixels out at the
    // sides and 2 above and below.
    m_surface.drawPolyline({{ir.left - 4, ir.top - 2},
                            {ir.right + 4, ir.top - 2},
                            {ir.right + 4, ir.bottom + 2},
                            {ir.left - 4, ir.bottom + 2},
                            {ir.left - 4, ir.top - 2}},
                           Pen{kPalette.red, 2});

    PaintNameBox();

    for (int k = 0; k < 6; ++k) {
        m_surface.drawText(l.m_headingFont, screen.m_headingRects[k], kHeadingTexts[k],
                           kPalette.black, k == 0 ? Align::Left : Align::Right);
    }
    // The heading in use is drawn a second time over its black text, so this must follow the loop.
    // Blue marks BestLast, red the other keys; -1 leaves all six black.
    if (const int active = activeHeading(roster.sortKey); active >= 0) {
        m_surface.drawText(l.m_headingFont, screen.m_headingRects[active], kHeadingTexts[active],
                           roster.sortKey == SortKey::BestLast ? kPalette.blue : kPalette.red,
                           active == 0 ? Align::Left : Align::Right);
    }

    // Takes the same two widths that went into the layout's metrics, which keeps the cells in line
    // with their headings.
    const RosterColumns columns = rosterColumns(client.width, l.m_rowCharSize.width);
    for (int r = 0; r < screen.m_rowsLaidOut; ++r) {
        const Rect& row = screen.m_rowRects[r];
        // r counts from the top of the page, so the first visible row is added to find the player.
        const RosterRowTexts texts = rosterRowTexts(roster.players[roster.firstVisibleRow + r]);
        for (int c = 0; c < 6; ++c) {
            const Rect cell{columns.x[c], row.top, columns.x[c + 1], row.bottom};
            m_surface.drawText(l.m_rowFont, cell, texts.cells[c], kPalette.black,
                               c == 0 ? Align::Left : Align::Right);
        }
    }

    m_surface.fillRect(screen.m_promptRect, kPalette.tan);
    m_surface.drawText(l.m_promptFont, screen.m_promptRect, screen.m_namePrompt, kPalette.black,
                       Align::Left);
}

// Uses the rectangles of the last layout, so the screen must have been laid out before. The white
// box is drawn first, since it would cover the name.
void CVellumioView::PaintNameBox() {
    const RegistrationScreenSnapshot& screen = registrationScreen();
    m_surface.drawRect(screen.m_nameFrameRect, Pen{kPalette.blue, 2}, kPalette.white);
    m_surface.drawText(layout().m_nameFont, screen.m_nameBoxRect, m_nameBox.name(), kPalette.black,
                       Align::Left);
}

}  // namespace vellumio
