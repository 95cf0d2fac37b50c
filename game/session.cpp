// Session operations: moving between the screen modes, and the full repaint of the Play Screen.
#include "game/view.h"

namespace vellumio {

// Puts back the panels, the recorded drawing and the Show button from stored state, but not the
// instructions or the current model; RecoverPlayScreen paints those afterwards.
void CVellumioView::RepaintPlayScreen() {
    const LayoutSnapshot& l = layout();
    if (!isPlayMode(m_session.snapshot().screenMode)) {
        return;
    }
    // The grey only where the three areas leave gaps: each pixel is written once.
    m_surface.fillRectAround(l.m_clientRect, {l.m_drawArea, l.m_resultsArea, l.m_modelArea},
                             kPalette.playScreen);
    m_surface.fillRect(l.m_drawArea, kPalette.drawArea);
    m_surface.fillRect(l.m_resultsArea, kPalette.maroon);
    m_surface.fillRect(l.m_modelArea, kPalette.tan);
    // The panel comes before the replay: the replay finds each Icon half by its colour.
    PaintIconPanel();
    ReplayDrawing();
    PaintResults();
    // The fill above has wiped the Show's model, so a running Show is ended here, before
    // PaintShowButton paints the button.
    if (isShowRunning(m_session.snapshot().showState)) {
        StopShow();
        ClearModelArea();
    }
    if (m_session.snapshot().screenMode == ScreenMode::Practice ||
        !m_session.snapshot().hasCurrentModel) {
        PaintShowButton();
        return;
    }
    DrawClockFrames();
    DrawClockSwitch();
    if (m_session.snapshot().screenMode == ScreenMode::BetweenGames) {
        m_surface.fillRect(l.m_showTopRect, kPalette.playScreen);
    }
    PaintShowButton();
}

void CVellumioView::RecoverPlayScreen() {
    RepaintPlayScreen();
    PaintModeInstructions();
    if (m_session.snapshot().hasCurrentModel) {
        PaintCurrentModel();
    }
}

void CVellumioView::StartPlayerSession() {
    const LayoutSnapshot& l = layout();
    if (m_nameBox.empty()) {
        ShowMessage("Please select a name from the list or type one in and then press Enter.");
        return;
    }
    SignInPlayer();
    // Must precede PaintResults, which paints nothing unless the mode is BetweenGames or
    // GameInProgress.
    m_session.beginSession();
    // The results area is not among the exceptions, so it turns grey here and gets its maroon from
    // PaintResults below.
    m_surface.fillRectAround(l.m_clientRect, {l.m_drawArea, l.m_modelArea}, kPalette.playScreen);
    m_surface.fillRect(l.m_drawArea, kPalette.drawArea);
    m_surface.fillRect(l.m_modelArea, kPalette.tan);
    m_session.setInstructionsShown(true);
    PaintPlayInstructions();
    PaintIconPanel();
    ResetDrawing();
    DrawStartDot();
    PaintResults();
    m_session.setShowState(ShowState::ShowOff);
    PaintShowButton();
}

void CVellumioView::StartNextGame() {
    ClearKindCounts();
    m_session.clearUndos();
    ResetDrawing();
    m_session.setInstructionsShown(false);
    // With 50 models and sessionPos 48, 48 + 2 <= 50 holds and the last model, index 49, is dealt;
    // the next call finds 51 > 50 and ends the session.
    if (!m_session.gameLeft()) {
        ReturnToRegistration();
        return;
    }
    m_session.beginGame();
    RepaintPlayScreen();
    // SelectGameModel reads the model at sessionPos, so the step comes first. The repaint above
    // drew the results from the earlier m_gameModel; PaintResults below replaces them.
    m_session.dealNextModel();
    m_clocks.resetElapsed();
    SelectGameModel();
    PaintCurrentModel();
    m_drawing.clearStrokeDrawn();
    PaintResults();
    if (m_host.startTimer(ClockTimer, kClockPeriodMs)) {
        m_clocks.start(m_models.snapshot().m_standardTime);
        PaintClocks();
    } else {
        m_clocks.stop();
    }
}

// Call it once per game, because JudgeGame adds the score to the roster each time it runs.
// PaintResults has to follow the change of mode: during a game it lists only the model and a
// prompt, between games the score as well.
void CVellumioView::FinishGame() {
    m_host.stopTimer(ClockTimer);
    m_clocks.stop();
    JudgeGame();
    m_session.enter(ScreenMode::BetweenGames);
    m_surface.fillRect(layout().m_showTopRect, kPalette.playScreen);
    PaintClocks();
    PaintResults();
    ShowSessionMessage();
    m_session.setShowState(ShowState::ShowOff);
    PaintShowButton();
    // The undo count is kept until StartNextGame, as the results panel reads it for the Backspace
    // Penalty line at each repaint.
    ClearKindCounts();
}

void CVellumioView::ShowSessionMessage() {
    // lastGame is the exact opposite of gameLeft, so the done message appears just when
    // StartNextGame would end the session.
    m_session.setMessage(
        std::string(m_session.lastGame() ? kSessionDoneMessage : kPlayAgainMessage));
    PaintMessageLine();
}

void CVellumioView::ReturnToRegistration() {
    m_session.endSession();
    PaintRegistrationScreen();
    ClearKindCounts();
}

void CVellumioView::StartPracticeSession() {
    const LayoutSnapshot& l = layout();
    m_session.enter(ScreenMode::Practice);
    m_drawing.clearStrokeDrawn();
    m_surface.fillRect(l.m_clientRect, kPalette.playScreen);
    m_surface.fillRect(l.m_drawArea, kPalette.drawArea);
    // Filled directly, since PaintResults returns at once in Practice.
    m_surface.fillRect(l.m_resultsArea, kPalette.maroon);
    m_surface.fillRect(l.m_modelArea, kPalette.tan);
    m_session.setInstructionsShown(true);
    PaintPracticeInstructions();
    PaintIconPanel();
    ResetDrawing();
    DrawStartDot();
    PaintShowButton();
    BuildSessionOrder();
}

void CVellumioView::ClearPractice() {
    m_surface.fillRect(layout().m_drawArea, kPalette.drawArea);
    m_surface.fillRect(layout().m_resultsArea, kPalette.maroon);
    ResetDrawing();
    m_session.setInstructionsShown(false);
    m_drawing.clearStrokeDrawn();
    ClearKindCounts();
    m_session.clearUndos();
    // Drawn after the fill of the drawing area, which would cover it.
    DrawStartDot();
}

void CVellumioView::OpenGuide() {
    if (!m_session.openGuide()) {
        return;
    }
    m_guide.openAtFirstPage();
    PaintGuidePage();
}

void CVellumioView::CloseGuide() {
    if (!isGuideMode(m_session.snapshot().screenMode)) {
        return;
    }
    m_session.closeGuide();
    // closeGuide has restored the mode the guide was opened from, so this test picks the screen to
    // return to.
    if (m_session.snapshot().screenMode == ScreenMode::Registration) {
        PaintRegistrationScreen();
        return;
    }
    RepaintPlayMode();
}

}  // namespace vellumio
