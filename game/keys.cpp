// Keyboard commands: one virtual-key code at a time, acted on by screen mode.
#include <cstring>

#include "game/paging.h"
#include "game/view.h"

namespace vellumio {

namespace {

bool isNameKey(int key) {
    return (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z');
}

}  // namespace

void CVellumioView::OnKeyDown(int key) {
    if (m_exiting) {
        return;
    }
    // During a show every key is ignored, the title bar included.
    if (isShowRunning(m_showState)) {
        return;
    }
    PaintTitleBar();
    const ScreenMode mode = m_screenMode;
    if (isGuideMode(mode)) {
        GuideKey(key);
        return;
    }
    switch (key) {
        case vk::Back:
            if ((mode == ScreenMode::GameInProgress || mode == ScreenMode::Practice) &&
                m_clickCount > 0) {
                UndoLastClick();
            }
            break;
        case vk::Return:
            if (mode == ScreenMode::Registration) {
                StartPlayerSession();
            }
            break;
        case vk::Space:
            SpaceKey();
            break;
        case vk::Prior:
        case vk::Next:
            if (mode == ScreenMode::Registration) {
                PageRoster(key == vk::Next);
            }
            break;
        case vk::End:
            if (mode == ScreenMode::BetweenGames || mode == ScreenMode::Practice) {
                ReturnToRegistration();
            } else if (mode == ScreenMode::GameInProgress) {
                FinishGame();
            }
            break;
        case vk::Home:
            if (mode == ScreenMode::Registration) {
                StartPracticeSession();
            }
            break;
        case vk::Insert:
            ShowInstructions();
            break;
        case vk::Delete:
            if (mode == ScreenMode::Registration) {
                ClearName();
            } else {
                HideInstructions();
            }
            break;
        case vk::F1:
            OpenGuide();
            break;
        default:
            if (isNameKey(key)) {
                TypeNameChar(char(key));
            }
            break;
    }
}

void CVellumioView::GuideKey(int key) {
    if (key == vk::Next) {
        m_guidePage = guidePageDown(m_guidePage, m_guidePageLimit);
        PaintGuidePage();
    } else if (key == vk::Prior) {
        m_guidePage = guidePageUp(m_guidePage, m_guidePageLimit);
        PaintGuidePage();
    } else if (key == vk::End) {
        CloseGuide();
    }
}

void CVellumioView::SpaceKey() {
    const ScreenMode mode = m_screenMode;
    if (mode == ScreenMode::Registration) {
        if (m_nameLength >= 1) {
            TypeNameChar(' ');
        } else {
            ShowMessage("Names must not start with a space!");
        }
    } else if (mode == ScreenMode::BetweenGames) {
        StartNextGame();
    } else if (mode == ScreenMode::Practice) {
        ClearPractice();
    }
}

void CVellumioView::PageRoster(bool down) {
    // A roster that fits one page does not page.
    if (m_rowsPerPage >= m_playerCount || m_rowsPerPage <= 0) {
        return;
    }
    m_firstVisibleRow = down ? rosterPageDown(m_firstVisibleRow, m_rowsPerPage, m_playerCount)
                             : rosterPageUp(m_firstVisibleRow, m_rowsPerPage, m_playerCount);
    PaintRegistrationScreen();
}

void CVellumioView::TypeNameChar(char c) {
    if (m_screenMode != ScreenMode::Registration) {
        return;
    }
    m_nameMatched = false;
    if (m_nameLength >= 12) {
        return;  // a 13th character is dropped without a sound
    }
    m_nameBuffer[m_nameLength] = c;
    PaintNameBox();
    ++m_nameLength;
    PaintTitleBar();
    PlaySoundCueAndWait(SoundCue::KeyClick);
}

void CVellumioView::ClearName() {
    std::memset(m_nameBuffer, ' ', 12);
    m_nameBuffer[12] = '\0';
    PaintNameBox();
    m_nameLength = 0;
    PaintTitleBar();
}

// Both repaint the whole Play Screen, which replays the drawing, so the drawing survives them.
void CVellumioView::ShowInstructions() {
    if (!m_instructionsShown && isPlayMode(m_screenMode)) {
        m_instructionsShown = true;
        RepaintPlayMode();
    }
}

void CVellumioView::HideInstructions() {
    if (m_instructionsShown && isPlayMode(m_screenMode)) {
        m_instructionsShown = false;
        RepaintPlayMode();
    }
}

}  // namespace vellumio
