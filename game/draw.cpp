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
        FormatGuide();
        EmptyRoster();
        PlaySoundCue(101);
        PaintRegistrationScreen();
        return;
    }
    switch (m_screenMode) {
        case Registration:
            PaintRegistrationScreen();
            break;
        case BetweenGames:
            RepaintPlayScreen();
            if (m_instructionsShown == 1) {
                PaintPlayInstructions();
            }
            if (m_hasCurrentModel == 1) {
                PaintCurrentModel();
                ShowSessionMessage();
            }
            break;
        case GameInProgress:
            RepaintPlayScreen();
            if (m_instructionsShown == 1) {
                PaintPlayInstructions();
            }
            PaintCurrentModel();
            break;
        case Practice:
            RepaintPlayScreen();
            if (m_instructionsShown == 1) {
                PaintPracticeInstructions();
            }
            break;
        default:
            PaintGuidePage();
            break;
    }
}

}  // namespace vellumio
