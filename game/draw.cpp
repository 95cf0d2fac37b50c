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
        if (m_rosterKeeper != nullptr) {
            m_rosterKeeper->restore(*this);
        }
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
    PaintModeInstructions();
    if (m_screenMode == GameInProgress) {
        PaintCurrentModel();
    } else if (m_screenMode == BetweenGames && m_hasCurrentModel == 1) {
        PaintCurrentModel();
        ShowSessionMessage();
    }
}

void CVellumioView::PaintModeInstructions() {
    if (m_instructionsShown != 1) {
        return;
    }
    if (m_screenMode == BetweenGames || m_screenMode == GameInProgress) {
        PaintPlayInstructions();
    } else if (m_screenMode == Practice) {
        PaintPracticeInstructions();
    }
}

}  // namespace vellumio
