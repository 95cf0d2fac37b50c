// The session's mode changes, deal and Show.
#include "game/play_session.h"

#include "game/session_order.h"

namespace vellumio {

void PlaySession::deal() {
    buildSessionOrder(m_state.randomState, m_state.modelCount, m_state.sessionOrder,
                      m_state.orderPool);
}

// Deals a fresh order of models for the session, starting from the random state kept in m_state.
void PlaySession::beginSession() {
    m_state.screenMode = ScreenMode::BetweenGames;
    deal();
    // One before the first place in the order, since no model has been played yet.
    m_state.sessionPos = -1;
}

void PlaySession::beginGame() {
    m_state.screenMode = ScreenMode::GameInProgress;
    m_state.hasCurrentModel = true;
    // While a game is in progress no Show can start; ClickShowButton refuses it in this state.
    m_state.showState = ShowState::ShowUnavailable;
}

void PlaySession::endSession() {
    m_state.screenMode = ScreenMode::Registration;
    m_state.hasCurrentModel = false;
}

// Each mode has a guide mode of its own, so the mode itself records where closeGuide must return
// and no extra field is needed. With the guide already open, nothing changes and the result is
// false.
bool PlaySession::openGuide() {
    switch (m_state.screenMode) {
        case ScreenMode::Registration:
            m_state.screenMode = ScreenMode::GuideFromRegistration;
            return true;
        case ScreenMode::BetweenGames:
            m_state.screenMode = ScreenMode::GuideBetweenGames;
            return true;
        case ScreenMode::GameInProgress:
            m_state.screenMode = ScreenMode::GuideDuringGame;
            return true;
        case ScreenMode::Practice:
            m_state.screenMode = ScreenMode::GuideFromPractice;
            return true;
        default:
            return false;
    }
}

// Reverses openGuide pair by pair; outside the guide the mode is left alone.
void PlaySession::closeGuide() {
    switch (m_state.screenMode) {
        case ScreenMode::GuideFromRegistration:
            m_state.screenMode = ScreenMode::Registration;
            break;
        case ScreenMode::GuideBetweenGames:
            m_state.screenMode = ScreenMode::BetweenGames;
            break;
        case ScreenMode::GuideDuringGame:
            m_state.screenMode = ScreenMode::GameInProgress;
            break;
        case ScreenMode::GuideFromPractice:
            m_state.screenMode = ScreenMode::Practice;
            break;
        default:
            break;
    }
}

// Starts from the first model. A change of speed during a Show goes through setShowState instead,
// which keeps the place.
void PlaySession::startShow(ShowState speed) {
    m_state.showIndex = 0;
    m_state.showState = speed;
}

}  // namespace vellumio
