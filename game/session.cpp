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
    if (m_screenMode == ScreenMode::Practice || !m_hasCurrentModel) {
        PaintShowButton();
        return;
    }
    DrawClockFrames();
    DrawClockSwitch();
    if (m_screenMode == ScreenMode::BetweenGames) {
        m_surface.fillRect(m_showTopRect, m_grayBrush);
    }
    PaintShowButton();
}

void CVellumioView::RecoverPlayScreen() {
    RepaintPlayScreen();
    PaintModeInstructions();
    if (m_hasCurrentModel) {
        PaintCurrentModel();
    }
}

void CVellumioView::StartPlayerSession() {
    if (m_nameLength == 0) {
        ShowMessage("Please select a name from the list or type one in and then press Enter.");
        return;
    }
    SignInPlayer();
    m_screenMode = ScreenMode::BetweenGames;
    BuildSessionOrder();
    m_sessionPos = -1;
    m_surface.fillRectAround(m_clientRect, {m_drawArea, m_modelArea}, m_grayBrush);
    m_surface.fillRect(m_drawArea, m_drawAreaBrush);
    m_surface.fillRect(m_modelArea, m_tanBrush);
    m_instructionsShown = true;
    PaintPlayInstructions();
    PaintIconPanel();
    ResetDrawing();
    DrawStartDot();
    PaintResults();
    m_showState = ShowState::ShowOff;
    PaintShowButton();
}

void CVellumioView::StartNextGame() {
    ClearKindCounts();
    m_backspaceCount = 0;
    ResetDrawing();
    if (m_instructionsShown) {
        m_instructionsShown = false;
    }
    if (m_sessionPos + 2 > m_modelCount) {
        ReturnToRegistration();
        return;
    }
    m_screenMode = ScreenMode::GameInProgress;
    m_hasCurrentModel = true;
    m_showState = ShowState::ShowUnavailable;
    RepaintPlayScreen();
    ++m_sessionPos;
    m_clocks.resetElapsed();
    SelectGameModel();
    PaintCurrentModel();
    m_strokeDrawn = false;
    m_record.clear();
    PaintResults();
    if (m_host.startTimer(ClockTimer, kClockPeriodMs)) {
        m_clocks.start(m_standardTime);
        PaintClocks();
    } else {
        m_clocks.stop();
    }
}

void CVellumioView::FinishGame() {
    m_host.stopTimer(ClockTimer);
    m_clocks.stop();
    JudgeGame();
    m_screenMode = ScreenMode::BetweenGames;
    m_surface.fillRect(m_showTopRect, m_grayBrush);
    PaintClocks();
    PaintResults();
    ShowSessionMessage();
    m_showState = ShowState::ShowOff;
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
    m_screenMode = ScreenMode::Registration;
    m_hasCurrentModel = false;
    PaintRegistrationScreen();
    ClearKindCounts();
}

void CVellumioView::StartPracticeSession() {
    m_screenMode = ScreenMode::Practice;
    m_strokeDrawn = false;
    m_surface.fillRect(m_clientRect, m_grayBrush);
    m_surface.fillRect(m_drawArea, m_drawAreaBrush);
    m_surface.fillRect(m_resultsArea, m_maroonBrush);
    m_surface.fillRect(m_modelArea, m_tanBrush);
    m_instructionsShown = true;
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
    m_instructionsShown = false;
    m_strokeDrawn = false;
    ClearKindCounts();
    m_backspaceCount = 0;
    DrawStartDot();
}

void CVellumioView::OpenGuide() {
    switch (m_screenMode) {
        case ScreenMode::Registration:
            m_screenMode = ScreenMode::GuideFromRegistration;
            break;
        case ScreenMode::BetweenGames:
            m_screenMode = ScreenMode::GuideBetweenGames;
            break;
        case ScreenMode::GameInProgress:
            m_screenMode = ScreenMode::GuideDuringGame;
            break;
        case ScreenMode::Practice:
            m_screenMode = ScreenMode::GuideFromPractice;
            break;
        default:
            return;
    }
    m_guide.openAtFirstPage();
    PaintGuidePage();
}

void CVellumioView::CloseGuide() {
    switch (m_screenMode) {
        case ScreenMode::GuideFromRegistration:
            m_screenMode = ScreenMode::Registration;
            PaintRegistrationScreen();
            return;
        case ScreenMode::GuideBetweenGames:
            m_screenMode = ScreenMode::BetweenGames;
            break;
        case ScreenMode::GuideDuringGame:
            m_screenMode = ScreenMode::GameInProgress;
            break;
        case ScreenMode::GuideFromPractice:
            m_screenMode = ScreenMode::Practice;
            break;
        default:
            return;
    }
    RepaintPlayMode();
}

}  // namespace vellumio
