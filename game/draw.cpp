// Repaint requests: the first paint lays the screen out; later ones repaint the current mode.
#include "game/view.h"

namespace vellumio {

// Each paint sets the title bar and client size first, then takes one of two paths: the first
// paint lays out the screen and loads the roster, and later paints redraw whatever the session's
// mode calls for.
void CVellumioView::OnDraw(Size clientSize) {
    if (m_exiting) {
        return;
    }
    PaintTitleBar();
    m_layout.setClient(clientSize);
    // Returning here skips the first-paint work too, so a later paint with an accepted size can
    // still do it.
    if (!CheckClientSize()) {
        return;
    }
    if (!layout().m_firstPaintDone) {
        m_surface.reset(clientSize.width, clientSize.height);
        ComputeLayout();
        // The roster is emptied before the keeper restores into it; without a keeper it stays
        // empty.
        EmptyRoster();
        if (m_rosterKeeper != nullptr) {
            m_rosterKeeper->restore(m_roster);
        }
        PlaySoundCue(SoundCue::Greeting);
        PaintRegistrationScreen();
        return;
    }
    if (m_session.snapshot().screenMode == ScreenMode::Registration) {
        PaintRegistrationScreen();
    } else if (isGuideMode(m_session.snapshot().screenMode)) {
        PaintGuidePage();
    } else {
        RepaintPlayMode();
    }
}

// The whole screen goes down first, because the instructions, model and message are painted on top
// of it.
void CVellumioView::RepaintPlayMode() {
    RepaintPlayScreen();
    PaintModeInstructions();
    if (m_session.snapshot().screenMode == ScreenMode::GameInProgress) {
        PaintCurrentModel();
    } else if (m_session.snapshot().screenMode == ScreenMode::BetweenGames &&
               m_session.snapshot().hasCurrentModel) {
        PaintCurrentModel();
        ShowSessionMessage();
    }
}

void CVellumioView::PaintModeInstructions() {
    if (!m_session.snapshot().instructionsShown) {
        return;
    }
    if (m_session.snapshot().screenMode == ScreenMode::BetweenGames ||
        m_session.snapshot().screenMode == ScreenMode::GameInProgress) {
        PaintPlayInstructions();
    } else if (m_session.snapshot().screenMode == ScreenMode::Practice) {
        PaintPracticeInstructions();
    }
}

}  // namespace vellumio
