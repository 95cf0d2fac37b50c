// Repaint requests: the first paint lays the screen out; later ones repaint the current mode.
#include "game/view.h"

namespace vellumio {

void CVellumioView::OnDraw(Size clientSize) {
    if (m_exiting) {
        return;
    }
    PaintTitleBar();
    m_clientRect = {0, 0, clientSize.width, clientSize.height};
    if (!CheckClientSize()) {
        return;
    }
    if (m_firstPaintDone == 0) {
        m_surface.reset(clientSize.width, clientSize.height);
        ComputeLayout();
        EmptyRoster();
        PlaySoundCue(101);
        PaintRegistrationScreen();
        return;
    }
    if (m_screenMode == Registration) {
        PaintRegistrationScreen();
    } else if (isGuideMode(m_screenMode)) {
        PaintGuidePage();
    } else {
        RepaintPlayMode();
    }
}

void CVellumioView::RepaintPlayMode() {
    RepaintPlayScreen();
    switch (m_screenMode) {
        case BetweenGames:
            if (m_instructionsShown == 1) {
                PaintPlayInstructions();
            }
            if (m_hasCurrentModel == 1) {
                PaintCurrentModel();
                ShowSessionMessage();
            }
            break;
        case GameInProgress:
            if (m_instructionsShown == 1) {
                PaintPlayInstructions();
            }
            PaintCurrentModel();
            break;
        case Practice:
            if (m_instructionsShown == 1) {
                PaintPracticeInstructions();
            }
            break;
        default:
            break;
    }
}

}  // namespace vellumio
