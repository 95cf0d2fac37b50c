// An Icon click's work: a game's drawing clicked out and back over the 32 Icons, one click at a
// time, and started afresh after the last round.
#include "bench/icon_click_work.h"

#include "strokes/icon_panel_geometry.h"
#include "tests/support/view_access.h"

namespace vellumio::bench {

IconClickWork::IconClickWork() {
    m_game.signIn("BENCH");
    m_game.startGame();
    for (int round = 0; round < 6; ++round) {
        for (int row = 0; row < kIconRows; ++row) {
            for (int column = 0; column < kIconColumns; ++column) {
                m_clicks.push_back(m_game.iconHalfPoint(row, column, true));
                m_clicks.push_back(m_game.iconHalfPoint(row, column, false));
            }
        }
    }
}

bool IconClickWork::click() {
    CVellumioView& v = m_game.view();
    v.OnLButtonDown(m_clicks[m_next]);
    return v.snapshot().drawing.record.count() == int(++m_next);
}

void IconClickWork::afterClick() {
    if (m_next < m_clicks.size()) {
        return;
    }
    CVellumioView& v = m_game.view();
    m_next = 0;
    v.ClearKindCounts();
    v.ResetDrawing();
    ViewAccess::drawing(v).strokeDrawn = false;
    v.RepaintPlayScreen();
    v.DrawStartDot();
}

}  // namespace vellumio::bench
