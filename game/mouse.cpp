// Mouse commands: left-button presses, dispatched by screen mode to what was pressed, and the Show
// that the Show button and its timer run.
#include <algorithm>

#include "game/view.h"
#include "players/roster.h"

namespace vellumio {

namespace {

// Heading clicks are tried in this order; the Best heading appears twice so that it alternates
// between its two keys.
struct HeadingKey {
    // Index into m_headingRects. Heading 2 has no row in the table, so a press there sorts
    // nothing.
    int heading;
    SortKey key;
};
// ClickSortHeading skips the row whose key is already in force. With BestFirst active, a press on
// heading 4 passes over its first row and takes BestLast; the next press takes BestFirst again.
constexpr HeadingKey kHeadingKeys[] = {
    {0, SortKey::ByName},    {1, SortKey::ByCumulative}, {3, SortKey::ByAverage},
    {4, SortKey::BestFirst}, {4, SortKey::BestLast},     {5, SortKey::ByPercent},
};

}  // namespace

void CVellumioView::OnLButtonDown(Point p) {
    if (m_exiting) {
        return;
    }
    PaintTitleBar();
    switch (m_session.snapshot().screenMode) {
        case ScreenMode::Registration:
            if (!ClickSortHeading(p)) {
                ClickRosterRow(p);
            }
            break;
        case ScreenMode::BetweenGames:
            ClickShowButton(p);
            break;
        case ScreenMode::Practice:
            // While a Show runs in practice, the drawing takes no clicks.
            if (!ClickShowButton(p) && !isShowRunning(m_session.snapshot().showState)) {
                ClickDrawing(p);
            }
            break;
        case ScreenMode::GameInProgress:
            ClickDrawing(p);
            break;
        default:
            break;
    }
}

// Returns true only when the order changed. A press on the heading already sorted by matches no
// row, and the caller then tries the roster rows.
bool CVellumioView::ClickSortHeading(Point p) {
    for (const HeadingKey& h : kHeadingKeys) {
        if (registrationScreen().m_headingRects[h.heading].containsStrictly(p) &&
            h.key != m_roster.snapshot().sortKey) {
            SortRoster(h.key);
            PaintRegistrationScreen();
            return true;
        }
    }
    return false;
}

void CVellumioView::ClickRosterRow(Point p) {
    // The page may hold more rows than there are rectangles, so the smaller count bounds the index
    // into m_rowRects.
    const int rows = std::min(registrationScreen().m_rowsPerPage, kMaxRowRects);
    for (int i = 0; i < rows; ++i) {
        // Row on screen to place in the roster: with firstVisibleRow 20, the fourth rectangle (i =
        // 3) is player 23.
        const int index = m_roster.snapshot().firstVisibleRow + i;
        const Rect& r = registrationScreen().m_rowRects[i];
        // Rows that were not laid out on this page do not span the client width.
        if (index >= m_roster.snapshot().playerCount || r.left != layout().m_clientRect.left ||
            r.right != layout().m_clientRect.right) {
            return;
        }
        // The side edges count as part of the row but the top and bottom edges do not. A row from
        // y 100 to 120 takes 101 to 119, so a press on the line between two rows picks neither.
        if (r.left - 1 < p.x && p.x < r.right + 1 && r.top < p.y && p.y < r.bottom) {
            m_roster.choose(index);
            m_nameBox.take(m_roster.snapshot().players[index].name);
            PaintTitleBar();
            PaintRegistrationScreen();
            return;
        }
    }
}

// Returns true when the press is used up, so that practice does not also try it as a drawing
// click. An unavailable Show uses up every press, wherever it lands.
bool CVellumioView::ClickShowButton(Point p) {
    if (m_session.snapshot().showState == ShowState::ShowUnavailable) {
        return true;
    }
    const bool inFast = layout().m_showSectionRects[0].containsStrictly(p);
    const bool inSlow = layout().m_showSectionRects[1].containsStrictly(p);
    const bool inOff = layout().m_showSectionRects[2].containsStrictly(p);
    if (m_session.snapshot().showState == ShowState::ShowOff && (inFast || inSlow)) {
        m_session.startShow(inFast ? ShowState::ShowFast : ShowState::ShowSlow);
        PaintShowButton();
        // The first model is presented at once; otherwise the player would wait a whole timer
        // period for it.
        StepShow();
        m_host.startTimer(ShowTimer, inFast ? kShowFastPeriodMs : kShowSlowPeriodMs);
        return true;
    }
    if (isShowRunning(m_session.snapshot().showState) && inOff) {
        EndShow();
        m_session.rewindShow();
        return true;
    }
    if ((m_session.snapshot().showState == ShowState::ShowFast && inSlow) ||
        (m_session.snapshot().showState == ShowState::ShowSlow && inFast)) {
        // Only the speed changes. startShow is not called here because it would set the index back
        // to 0, and the Show has to go on from the model it had reached. Restarting the timer puts
        // the new period into effect.
        m_session.setShowState(inSlow ? ShowState::ShowSlow : ShowState::ShowFast);
        m_host.stopTimer(ShowTimer);
        if (m_host.startTimer(ShowTimer, inSlow ? kShowSlowPeriodMs : kShowFastPeriodMs)) {
            PaintShowButton();
        }
        return true;
    }
    return false;
}

// The drawing has first claim on a press, and the clock switch is tried only when RecordClick says
// it was not a drawing click. At the click limit, the message box comes first and the Play Screen
// is recovered after it closes.
void CVellumioView::ClickDrawing(Point p) {
    const ClickOutcome outcome = RecordClick(p);
    if (outcome == ClickOutcome::ClickLimitReached) {
        m_host.messageBox(m_session.snapshot().message);
        RecoverPlayScreen();
    } else if (outcome == ClickOutcome::NotADrawingClick) {
        ClickClockSwitch(p);
    }
}

void CVellumioView::ClickClockSwitch(Point p) {
    const int current = m_roster.snapshot().currentPlayer;
    // The switch acts only with a model current and a player chosen; the range test keeps an index
    // such as -1 from reaching the roster.
    if (layout().m_switchRect.containsStrictly(p) && m_session.snapshot().hasCurrentModel &&
        current >= 0 && current < kRosterCapacity) {
        m_roster.toggleCurrentClock();
        DrawClockSwitch();
        RosterChanged();
    }
}

// The model is selected and painted before the session steps on, so OnTimer finds the index
// already moved when it decides whether to go on.
void CVellumioView::StepShow() {
    SelectShowModel();
    PaintShowModel();
    m_session.stepShow();
}

// Ends the Show's state and timer without repainting the button or clearing the model area;
// EndShow adds those.
void CVellumioView::StopShow() {
    m_session.setShowState(ShowState::ShowOff);
    m_host.stopTimer(ShowTimer);
    if (m_session.snapshot().hasCurrentModel) {
        DisplayGameModel();
    }
}

void CVellumioView::EndShow() {
    StopShow();
    PaintShowButton();
    // The Show's last model is wiped before the current one is painted. With no current model the
    // area stays clear.
    ClearModelArea();
    if (m_session.snapshot().hasCurrentModel) {
        PaintCurrentModel();
    }
}

void CVellumioView::OnTimer(int id) {
    if (m_exiting) {
        return;
    }
    if (id == ClockTimer) {
        // The countdown may need its own repaint; the count up is painted on each tick.
        if (m_clocks.countDown()) {
            PaintClocks();
        }
        m_clocks.countUp();
        PaintClocks();
        if (m_roster.currentClockOff()) {
            return;  // the counters go on; the faces keep what they showed
        }
        // The faces were painted first, so each shows its counter as of one tick earlier.
        m_clocks.showCounters();
    } else if (id == ShowTimer) {
        // With 10 models, a tick at index 9 still steps and a tick at index 10 ends the Show.
        if (m_session.snapshot().showIndex + 1 <= m_session.snapshot().modelCount) {
            StepShow();
        } else {
            EndShow();
        }
    }
}

}  // namespace vellumio
