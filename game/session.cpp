// Session operations: moving between the screen modes, and the full repaint of the Play Screen.
#include "game/view.h"

namespace vellumio {

void CVellumioView::RepaintPlayScreen() {
    if (!isPlayMode(m_screenMode)) {
        return;
    }
    // The grey only where the three areas leave gaps: each pixel is written once.
    m_surface.fillRectAround(m_clientRect, {m_drawArea, m_resultsArea, m_modelArea}, m_grayBrush);
    m_surface.fillRect(m_drawArea, m_drawAreaBrush);
    m_surface.fillRect(m_resultsArea, m_maroonBrush);
    m_surface.fillRect(m_modelArea, m_tanBrush);
    // The panel comes before the replay: the replay finds each Icon half by its colour.
    PaintIconPanel();
    ReplayDrawing();
    PaintResults();
    if (isShowRunning(m_showState)) {
        StopShow();
        ClearModelArea();
    }
    if (m_screenMode == Practice || m_hasCurrentModel == 0) {
        PaintShowButton();
        return;
    }
    DrawClockFrames();
    DrawClockSwitch();
    if (m_screenMode == BetweenGames) {
        m_surface.fillRect(m_showTopRect, m_grayBrush);
    }
    PaintShowButton();
}

void CVellumioView::RecoverPlayScreen() {
    RepaintPlayScreen();
    PaintModeInstructions();
    if (m_hasCurrentModel == 1) {
        PaintCurrentModel();
    }
}

void CVellumioView::StartPlayerSession() {
    if (m_nameLength == 0) {
        ShowMessage("Please select a name from the list or type one in and then press Enter.");
        return;
    }
    SignInPlayer();
    m_screenMode = BetweenGames;
    BuildSessionOrder();
    m_sessionPos = -1;
    m_surface.fillRectAround(m_clientRect, {m_drawArea, m_modelArea}, m_grayBrush);
    m_surface.fillRect(m_drawArea, m_drawAreaBrush);
    m_surface.fillRect(m_modelArea, m_tanBrush);
    m_instructionsShown = 1;
    PaintPlayInstructions();
    PaintIconPanel();
    ResetDrawing();
    DrawStartDot();
    PaintResults();
    m_showState = ShowOff;
    PaintShowButton();
}

void CVellumioView::StartNextGame() {
    ClearKindCounts();
    m_backspaceCount = 0;
    ResetDrawing();
    if (m_instructionsShown == 1) {
        m_instructionsShown = 0;
    }
    if (m_sessionPos + 2 > m_modelCount) {
        ReturnToRegistration();
        return;
    }
    m_screenMode = GameInProgress;
    m_hasCurrentModel = 1;
    m_showState = ShowUnavailable;
    RepaintPlayScreen();
    ++m_sessionPos;
    m_elapsedSeconds = m_shownElapsed = 0;
    SelectGameModel();
    PaintCurrentModel();
    m_strokeDrawn = 0;
    m_record.clear();
    PaintResults();
    if (m_host.startTimer(ClockTimer, kClockPeriodMs)) {
        m_clockTimerRunning = 1;
        m_countdownSeconds = m_shownCountdown = m_standardTime;
        m_elapsedSeconds = m_shownElapsed = 0;
        PaintClocks();
    } else {
        m_clockTimerRunning = 0;
    }
}

void CVellumioView::FinishGame() {
    m_host.stopTimer(ClockTimer);
    m_clockTimerRunning = 0;
    JudgeGame();
    m_screenMode = BetweenGames;
    m_surface.fillRect(m_showTopRect, m_grayBrush);
    PaintClocks();
    PaintResults();
    ShowSessionMessage();
    m_showState = ShowOff;
    PaintShowButton();
    ClearKindCounts();
}

void CVellumioView::ShowSessionMessage() {
    if (m_sessionPos + 1 >= m_modelCount) {
        m_message = kSessionDoneMessage;
    } else {
        m_message = kPlayAgainMessage;
    }
    PaintMessageLine();
}

void CVellumioView::ReturnToRegistration() {
    m_screenMode = Registration;
    m_hasCurrentModel = 0;
    PaintRegistrationScreen();
    ClearKindCounts();
}

void CVellumioView::StartPracticeSession() {
    m_screenMode = Practice;
    m_strokeDrawn = 0;
    m_surface.fillRect(m_clientRect, m_grayBrush);
    m_surface.fillRect(m_drawArea, m_drawAreaBrush);
    m_surface.fillRect(m_resultsArea, m_maroonBrush);
    m_surface.fillRect(m_modelArea, m_tanBrush);
    m_instructionsShown = 1;
    PaintPracticeInstructions();
    PaintIconPanel();
    ResetDrawing();
    DrawStartDot();
    PaintShowButton();
    BuildSessionOrder();
}

void CVellumioView::ClearPractice() {
    m_surface.fillRect(m_drawArea, m_drawAreaBrush);
    m_surface.fillRect(m_resultsArea, m_maroonBrush);
    ResetDrawing();
    m_instructionsShown = 0;
    m_strokeDrawn = 0;
    ClearKindCounts();
    m_backspaceCount = 0;
    DrawStartDot();
}

void CVellumioView::OpenGuide() {
    switch (m_screenMode) {
        case Registration:
            m_screenMode = GuideFromRegistration;
            break;
        case BetweenGames:
            m_screenMode = GuideBetweenGames;
            break;
        case GameInProgress:
            m_screenMode = GuideDuringGame;
            break;
        case Practice:
            m_screenMode = GuideFromPractice;
            break;
        default:
            return;
    }
    m_guidePage = 1;
    PaintGuidePage();
}

void CVellumioView::CloseGuide() {
    switch (m_screenMode) {
        case GuideFromRegistration:
            m_screenMode = Registration;
            PaintRegistrationScreen();
            return;
        case GuideBetweenGames:
            m_screenMode = BetweenGames;
            break;
        case GuideDuringGame:
            m_screenMode = GameInProgress;
            break;
        case GuideFromPractice:
            m_screenMode = Practice;
            break;
        default:
            return;
    }
    RepaintPlayMode();
}

}  // namespace vellumio
